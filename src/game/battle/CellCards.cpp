/*
 * Handles a die dropped on a card's slot. OnDrop first offers the die to AcceptDie; if the slot's
 * rule turned it away, Refuse starts a timed routine that shakes and tints the slot. An accepted
 * die closes the slot through isDisey, passes its value to the card and raises Event.
 */
#include "game/battle/CellCards.h"

#include <cmath>
#include <exception>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "engine/services/Log.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ActivationCards.h"

namespace game {

// The maximum comes before the minimum, and both bounds are included. With a range of 1 to 5 and
// type 2, a 5 passes, a 4 fails as even and a 6 as too high.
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
  if (AcceptDie(*die)) return;
  // A die of the card's own side that the slot's rule turns away: say so at once.
  ActivationCards* activation = card.Get();
  // AcceptDie gives no reason, so other grounds are ruled out here: a taken slot, a busy card or
  // the other side's die shows no refusal.
  if (activation && !isDisey && !activation->IsBusy() && die->isHero == activation->IsHeroCard() &&
      !CheckDice(die->numberDicey, activation->maxDicey, activation->minDicey, static_cast<int>(activation->typeCell)))
    Refuse();
}

void CellCards::Refuse() {
  if (!IsActiveAndEnabled()) return;
  if (refusing_) StopAllRoutines();
  StartRoutine(RefusalRoutine(), "Cell.Refuse");
}

engine::Routine CellCards::RefusalRoutine() {
  refusing_ = true;
  engine::Node* self = node();
  auto* image = self->GetComponent<engine::Image>();
  const engine::Vec2 home = self->transform.position;
  const engine::Color tint = image ? image->color : engine::Color::White();
  engine::Ref<engine::Node> band = refusalLabel ? refusalLabel->node()->Parent() : nullptr;
  if (band && !refusalText.empty()) {
    refusalLabel->text = refusalText;
    band->SetActive(true);
  }
  float t = 0.f;
  while (t < kRefusalSeconds) {
    t += runtime().time.deltaTime;
    // Seven swings a second, with a reach of 12 that shrinks evenly to 0 at 0.45 s; at 0.225 s it
    // is 6.
    const float shake = t < 0.45f ? std::sin(t * 6.2832f * 7.f) * 12.f * (1.f - t / 0.45f) : 0.f;
    self->transform.position = home + engine::Vec2{shake, 0.f};
    const float flash = 0.5f + 0.5f * std::cos(t * 6.2832f * 2.f);  // two red flashes a second
    // A full flash leaves 40% of green and blue; with no flash the plain tint shows.
    if (image) image->color = engine::Color{tint.r, tint.g * (1.f - 0.6f * flash), tint.b * (1.f - 0.6f * flash), tint.a};
    co_await engine::NextFrame();
  }
  self->transform.position = home;
  if (image) image->color = tint;
  if (band) band->SetActive(false);
  refusing_ = false;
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
    // A die still in its entry movement would otherwise be pulled on toward its place in the dice
    // area.
    die.StopAllRoutines();
    die.node()->SetParent(target, false);
    die.node()->transform.position = {};
    activation->numberDice = die.numberDicey;
    if (die._dicey) die._dicey->FreeSlot(slot);
    activation->isDiceBlind = DragDropForBattle::MarkOn(die.Blind);
    die.node()->Destroy(1.f);
    // Set before the event, so a drop made during its handlers finds the slot taken. The card's
    // dice value is already in place for them.
    isDisey = true;
    Event.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("a die could not be put on a card: ") + e.what());
  }
  return true;
}

}  // namespace game
