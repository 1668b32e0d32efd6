/*
 * Turns a hero index into the current story and hero of the Plot record and copies that hero's
 * English name into the DataHero record. On start it also darkens the icons of heroes whose story
 * file is not in the data folder.
 */
#include "game/menus/LoadStoryMenu.h"

#include "engine/services/DataFolder.h"
#include "engine/ui/Graphics.h"
#include "game/data/DataHero.h"
#include "game/data/Plot.h"
#include "game/save/XmlFileSupport.h"

namespace game {

bool LoadStoryMenu::SearchXmlHero(const std::string& nameFile) const { return folder_.Exists(StoryFileName(nameFile)); }

void LoadStoryMenu::Start() {
  if (plot.nowHero) dataHero.Name_En = plot.nowHero->name_en;
  const char* tinted[] = {nullptr, "Sharper", "Enchantress"};
  // Entry 0 has no name to look up, so the loop starts at 1 and the first icon keeps its colour.
  for (std::size_t i = 1; i < 3 && i < iconsHeroes.size(); ++i)
    if (iconsHeroes[i] && !SearchXmlHero(tinted[i])) iconsHeroes[i]->color = kLockedIconTint;
}

void LoadStoryMenu::SetStory(int value) {
  switch (value) {
    case 0:
      plot.nowStory = plot.HeroStory_Knight;
      plot.nowHero = plot.Knight;
      break;
    case 1:
      plot.nowStory = plot.HeroStory_Sharper;
      plot.nowHero = plot.Sharper;
      break;
    case 2:
      plot.nowStory = plot.HeroStory_Enchantress;
      plot.nowHero = plot.Enchantress;
      break;
    case 3:
    case 4:
    case 5:
      plot.nowStory = nullptr;
      plot.nowHero = nullptr;
      break;
    default:
      break;
  }
  // Computed for every index: 3 to 5 make it true and leave Name_En at the previous name, while an
  // index outside 0 to 5 recomputes it from the hero already set.
  dataHero.IsSelectedNull = plot.nowHero == nullptr;
  if (plot.nowHero) dataHero.Name_En = plot.nowHero->name_en;
}

}  // namespace game
