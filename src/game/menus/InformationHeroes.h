// The hero information windows of the hero selection: the information button opens the
// shown hero's window (only for an open hero), fading its group in at 2 a second; a window's close
// control fades it out and hides it 0.7 s later.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class IDataFolder;
class Node;
}  // namespace engine

namespace game {

class DataHero;
class StandartAnimationGame;

class InformationHeroes : public engine::Component {
 public:
  static constexpr float kFadeSpeed = 2.f;
  static constexpr float kHideAfterSeconds = 0.7f;

  InformationHeroes(DataHero& dataHeroRecord, engine::IDataFolder& folder) : dataHero(dataHeroRecord), folder_(folder) {}

  DataHero& dataHero;
  engine::Ref<StandartAnimationGame> standartAnimation;
  engine::Ref<engine::Node> winInformationKnight;
  engine::Ref<engine::Node> winInformationTrickter;  // the Sharper's
  engine::Ref<engine::Node> winInformationWizard;    // the Enchantress's

  void OpenWindow();
  void CloseWindow(engine::Ref<engine::Node> window);
  bool SearchXmlHero(const std::string& nameFile) const;
  // The window OpenWindow would open now, or null.
  engine::Node* WindowForShownHero() const;

 private:
  engine::Routine HideLater(engine::Ref<engine::Node> window);
  engine::IDataFolder& folder_;
};

}  // namespace game
