// The drop target on the Sharper's combination card: a die released over the card is handed to
// the card (or to the tutorial's variant of the card when one is wired), which finds it a cell.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattlePointer.h"

namespace game {

class CombinationCard;
class DragDropForBattle;

// The tutorial's practice variant of the card takes dice in its own way.
class ICombinationCardTutorial {
 public:
  virtual ~ICombinationCardTutorial() = default;
  virtual void ActivationCombination(DragDropForBattle& die) = 0;
};

class CombinationCell : public engine::Component, public engine::IDropHandler {
 public:
  engine::Ref<CombinationCard> combinationCard;
  engine::Ref<engine::Component> CombinationCardTutorial;  // optional; implements ICombinationCardTutorial

  // Refused drops (not a die, no free cell that takes it) change nothing and never throw.
  void OnDrop(const BattlePointer& data);
  void OnDrop(engine::PointerEventData& data) override {
    OnDrop(BattlePointer{data.pointerId, data.position, data.delta, data.pointerDrag.Get()});
  }
};

}  // namespace game
