// A card's dice slot: accepts a dropped die when the card's slot rule allows its value, parks
// the die on the card, frees its pool slot and raises the slot's event (the card's activation).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattlePointer.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class ActivationCards;
class DragDropForBattle;

class CellCards : public engine::Component, public engine::IDropHandler {
 public:
  static constexpr float kRefusalSeconds = 1.6f;

  bool isDisey = false;
  engine::Event<> Event;  // raised when a die is accepted
  engine::Ref<ActivationCards> card;
  // What the slot says when it refuses a die ("needs 1-5 odd"); empty says nothing.
  std::string refusalText;
  engine::Ref<engine::Text> refusalLabel;  // its band (the parent) is shown over the slot while it refuses

  // The drop handler; refused drops change nothing and never throw.
  void OnDrop(const BattlePointer& data);
  void OnDrop(engine::PointerEventData& data) override {
    OnDrop(BattlePointer{data.pointerId, data.position, data.delta, data.pointerDrag.Get()});
  }
  // Takes the die onto the card (the enemy's player plays dice through this too); false when
  // refused.
  bool AcceptDie(DragDropForBattle& die);
  // The slot rule: range, then value class (0 any, 1 even, 2 odd; other classes take nothing).
  static bool CheckDice(int value, int maxDice, int minDice, int type);
  void ClearIsDisey() { isDisey = false; }
  // Whether the slot is showing a refusal now (flashing, shaking, naming its rule).
  bool Refusing() const { return refusing_; }

 private:
  // The player's die did not fit: the slot flashes red, shakes and names its rule for a moment.
  void Refuse();
  engine::Routine RefusalRoutine();
  bool refusing_ = false;
};

}  // namespace game
