#include "game/battle/CellCards.h"

#include <exception>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ActivationCards.h"

namespace game {

bool CellCards::CheckDice(int value, int maxDice, int minDice, int type) {
  if (value > maxDice || value < minDice) return false;
  switch (type) {
    case 0: return true;
    case 1: return value % 2 == 0;
    case 2: return value % 2 != 0;
    default: return false;
  }
}

void CellCards::OnDrop(const BattlePointer& data) {
  if (!data.pointerDrag) return;
  auto* die = data.pointerDrag->GetComponent<DragDropForBattle>();
  if (!die) return;
  AcceptDie(*die);
}

bool CellCards::AcceptDie(DragDropForBattle& die) {
  ActivationCards* activation = card.Get();
  if (isDisey || !activation || activation->IsBusy() || !IsActiveAndEnabled()) return false;
  // Each side plays its own dice on its own cards: the enemy's cards are shown to be read.
  if (die.isHero != activation->IsHeroCard()) return false;
  if (!CheckDice(die.numberDicey, activation->maxDicey, activation->minDicey,
                 static_cast<int>(activation->typeCell)))
    return false;
  try {
    engine::Node* cardNode = activation->node();
    engine::Node* target = activation->IsDefaultCard() || !activation->rectCell ? cardNode : activation->rectCell.Get();
    const int slot = die.Slot();
    die.StopAllRoutines();
    die.node()->SetParent(target, false);
    die.node()->transform.position = {};
    activation->numberDice = die.numberDicey;
    if (die._dicey) die._dicey->FreeSlot(slot);
    activation->isDiceBlind = DragDropForBattle::MarkOn(die.Blind);
    die.node()->Destroy(1.f);
    isDisey = true;
    Event.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("a die could not be put on a card: ") + e.what());
  }
  return true;
}

}  // namespace game
