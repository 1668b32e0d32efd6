/*
 * Takes the die from a dropped node, notes it in nowDice and leaves the spell book to decide
 * whether it is spent.
 */
#include "game/specials/SpellBookCell.h"

#include "engine/core/Node.h"
#include "game/battle/DragDropForBattle.h"
#include "game/specials/SpellBook.h"

namespace game {

void SpellBookCell::OnDrop(const BattlePointer& data) {
  if (!data.pointerDrag || !IsActiveAndEnabled() || !spellBook) return;
  auto* die = data.pointerDrag->GetComponent<DragDropForBattle>();
  if (!die) return;
  nowDice = die;
  spellBook->ActivationSpell(*die);
}

}  // namespace game
