// The episode selection's texts: the centred door's "EPISODE n", its mode's name and
// description, per hero; refreshed after every frame while the door scroller runs, and again when
// the display language changes.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/Localization.h"

namespace engine {
class Text;
}

namespace game {

class DoorScroller;
class ModInformation;
class Plot;

// The mode of each episode of each hero: name entries and description entries (index = episode - 1).
struct EpisodeModes {
  std::array<std::string, 6> names;
  std::array<std::string, 6> descriptions;  // episode 1: empty
};
// The fixed tables of the Knight, the Sharper and the Enchantress; null for any other name.
const EpisodeModes* ModesOfHero(const std::string& heroNameEn);

class SetTextInLevelSelection : public engine::Component {
 public:
  SetTextInLevelSelection(Plot& plotRecord, engine::ILocalization& localization) : plot(plotRecord), localization_(localization) {}

  Plot& plot;
  int nowEpisode = -1;
  int oldEpisode = -1;
  engine::Ref<engine::Text> nameEpisode;
  engine::Ref<engine::Text> modName;
  engine::Ref<engine::Text> modDiscription;
  engine::Ref<DoorScroller> scrollCards;
  engine::Ref<ModInformation> modInformation;
  const EpisodeModes* modes = nullptr;

  // Name and description terms of an episode (1..6); empty when it has none.
  std::string NameTerm(int episode) const;
  std::string DescriptionTerm(int episode) const;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ShowName();
  void ShowDescription();
  engine::ILocalization& localization_;
  engine::ILocalization::ListenerId listener_ = 0;
};

}  // namespace game
