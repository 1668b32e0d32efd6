// The story side of the hero selection: the chosen hero index sets Plot.nowStory and
// Plot.nowHero, and the icons of heroes without a story file are shown dark.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class IDataFolder;
class Image;
}  // namespace engine

namespace game {

class Plot;
class DataHero;

class LoadStoryMenu : public engine::Component {
 public:
  static constexpr engine::Color kLockedIconTint{0.04f, 0.04f, 0.04f, 1.f};

  LoadStoryMenu(Plot& plotRecord, DataHero& dataHeroRecord, engine::IDataFolder& folder)
      : plot(plotRecord), dataHero(dataHeroRecord), folder_(folder) {}

  Plot& plot;
  DataHero& dataHero;
  std::vector<engine::Ref<engine::Image>> iconsHeroes;  // entry 1 the Sharper's, entry 2 the Enchantress's

  // 0 Knight, 1 Sharper, 2 Enchantress; 3 to 5 clear both; anything else leaves them.
  void SetStory(int value);
  // True when the hero's story file "/Story<nameFile>.xml" exists.
  bool SearchXmlHero(const std::string& nameFile) const;

 protected:
  void Start() override;

 private:
  engine::IDataFolder& folder_;
};

}  // namespace game
