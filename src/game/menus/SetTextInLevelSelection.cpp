/*
 * Keeps the episode's texts in step with the door scroller. LateUpdate turns the selected index
 * into an episode number from 1 and redraws on a change; the terms come from the hero's table that
 * Awake picks. A language change redraws the same episode through the listener.
 */
#include "game/menus/SetTextInLevelSelection.h"

#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"
#include "game/menus/DoorScroller.h"
#include "game/menus/ModInformation.h"

namespace game {

// The tables are function statics, built on the first call and kept until the program ends, so
// callers may hold the pointer.
const EpisodeModes* ModesOfHero(const std::string& hero) {
  static const EpisodeModes knight{{"Standart", "Curse Of Greed", "Worse Than a Curse", "Gain 1", "Midas", "Gain 2"},
                                   {"", "Curse Of Greed", "Worse Than a Curse", "Gain 1", "Midas", "Gain 2"}};
  static const EpisodeModes sharper{{"Standart", "Blind Luck", "Blind Play", "Gain 1", "Fragile Fate", "Gain 2"},
                                    {"", "Blind Luck", "Blind Play", "Gain 1", "Fragile Fate", "Gain 2"}};
  static const EpisodeModes enchantress{{"Standart", "Terrible Surprise", "Surprise", "Gain 1", "Feng Shui", "Gain 2"},
                                        {"", "Terrible Surprise", "Surprise", "Gain 1", "Feng Shui", "Gain 2"}};
  if (hero == "Knight") return &knight;
  if (hero == "Sharper") return &sharper;
  if (hero == "Enchantress") return &enchantress;
  return nullptr;
}

void SetTextInLevelSelection::Awake() {
  // With no hero, or one without a table, both terms come out empty: the mode's name and
  // description go blank while the episode number still shows.
  modes = plot.nowHero ? ModesOfHero(plot.nowHero->name_en) : nullptr;
  listener_ = localization_.AddLanguageListener([this](const std::string&) {
    ShowName();
    ShowDescription();
  });
}

void SetTextInLevelSelection::OnDestroy() {
  // 0 stands for no listener, so a second call removes nothing.
  if (listener_) localization_.RemoveLanguageListener(listener_);
  listener_ = 0;
}

std::string SetTextInLevelSelection::NameTerm(int episode) const {
  // Checked before the cast and the lookup: the Knight's episode 2 reads index 1 and gives
  // "Modes/Name_Curse Of Greed".
  if (!modes || episode < 1 || episode > 6) return {};
  return "Modes/Name_" + modes->names[static_cast<std::size_t>(episode - 1)];
}

std::string SetTextInLevelSelection::DescriptionTerm(int episode) const {
  if (!modes || episode < 1 || episode > 6) return {};
  const std::string& entry = modes->descriptions[static_cast<std::size_t>(episode - 1)];
  return entry.empty() ? std::string() : "Modes/Descr_" + entry;
}

void SetTextInLevelSelection::ShowName() {
  // nowEpisode is -1 until LateUpdate first sees the scroller enabled; a language change before
  // that draws nothing.
  if (nowEpisode < 1) return;
  if (nameEpisode) nameEpisode->text = localization_.Get("Menu/EPISODE") + " " + std::to_string(nowEpisode);
  if (modName) {
    const std::string term = NameTerm(nowEpisode);
    modName->text = term.empty() ? std::string() : localization_.Get(term);
  }
}

void SetTextInLevelSelection::ShowDescription() {
  if (nowEpisode < 1 || !modDiscription) return;
  const std::string term = DescriptionTerm(nowEpisode);
  modDiscription->text = term.empty() ? std::string() : localization_.Get(term);
}

void SetTextInLevelSelection::LateUpdate() {
  if (!scrollCards || !scrollCards->Enabled()) return;
  const int episode = scrollCards->selectedID + 1;
  if (episode != nowEpisode) {
    nowEpisode = episode;
    ShowName();
  }
  // oldEpisode marks the episode last described, so the description and the mode information are
  // renewed once per change.
  if (nowEpisode != oldEpisode) {
    oldEpisode = nowEpisode;
    ShowDescription();
    if (modInformation) modInformation->DinamicBtnModInformation(nowEpisode);
  }
}

}  // namespace game
