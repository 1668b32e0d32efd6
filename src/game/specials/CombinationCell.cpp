/*
 * Takes a die released over the card and hands it to the tutorial's card if one is wired,
 * otherwise to the normal card.
 */
#include "game/specials/CombinationCell.h"

#include <exception>
#include <string>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/battle/DragDropForBattle.h"
#include "game/specials/CombinationCard.h"

namespace game {

void CombinationCell::OnDrop(const BattlePointer& data) {
  if (!data.pointerDrag || !IsActiveAndEnabled()) return;
  auto* die = data.pointerDrag->GetComponent<DragDropForBattle>();
  if (!die) return;
  try {
    // The cast gives null both for an unwired reference and for a component without the interface,
    // so either case falls through to the normal card.
    if (auto* tutorial = dynamic_cast<ICombinationCardTutorial*>(CombinationCardTutorial.Get())) {
      tutorial->ActivationCombination(*die);
      return;
    }
    if (combinationCard) combinationCard->ActivationCombination(*die);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("a die could not be put on the combination card: ") + e.what());
  }
}

}  // namespace game
