// The battle window, built in code: the controller and counters on the window itself, the enemy
// at the top, the scrolling card table in the middle, the dice row, the hero's bars, the
// End-of-turn and table-flip buttons, the enemy-turn panel and the three end panels. The window
// is built inactive; activating it opens the battle.
#pragma once

#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Node;
}

namespace game {

class AccessObjects;
class AttackEnemy;
class Battle;
class Cards;
class Dicey;
class LookTableCards;
class ParametersEffects;
class ScrollCards;
class UICounter;

struct BattleWindowParts {
  engine::Node* window = nullptr;
  Battle* battle = nullptr;
  UICounter* uiCounter = nullptr;
  ParametersEffects* effects = nullptr;
  Dicey* dicey = nullptr;
  Cards* cards = nullptr;
  ScrollCards* scrollCards = nullptr;
  LookTableCards* lookTable = nullptr;
  AttackEnemy* attackEnemy = nullptr;
};

// Builds the window under `parent` (inactive). The card templates come from
// records.dataCards and the default card from records.dataHero.defaultCard; a card whose
// actions do not bind throws CardBindingError naming it. `access`, when given, learns the
// battle and the table.
BattleWindowParts BuildBattleWindow(engine::Node& parent, const BattleEnv& env, AccessObjects* access = nullptr);

}  // namespace game
