// The drop cell of the spell book: a die released over the book is cast into it (spent for the
// spell of its value, when that spell exists and a slot is free).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattlePointer.h"

namespace game {

class SpellBook;
class DragDropForBattle;

class SpellBookCell : public engine::Component, public engine::IDropHandler {
 public:
  engine::Ref<SpellBook> spellBook;
  std::string activationCard = "spellbook_drop";  // the drop sound
  engine::Ref<DragDropForBattle> nowDice;         // the die just dropped

  DragDropForBattle* NowDice() const { return nowDice.Get(); }
  void OnDrop(const BattlePointer& data);
  void OnDrop(engine::PointerEventData& data) override {
    OnDrop(BattlePointer{data.pointerId, data.position, data.delta, data.pointerDrag.Get()});
  }
};

}  // namespace game
