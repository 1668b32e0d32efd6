// The directory on the main window object (tag "WinMainMenu"): how cards and rooms reach the
// windows of the scene without a global look-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class Battle;
class BattleCardDescription;
class Cards;

class AccessObjects : public engine::Component {
 public:
  static constexpr const char* kTag = "WinMainMenu";
  engine::Ref<Battle> battle;
  engine::Ref<Cards> cards;
  engine::Ref<BattleCardDescription> cardDescriptions;  // opened by a tap on a table card
  engine::Ref<engine::Node> Sharper_TutorialForDefaultCard;  // the combination practice board
};

}  // namespace game
