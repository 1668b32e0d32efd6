#include "game/autoplay/SpecialsBot.h"

#include <limits>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/Cards.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/CombinationCell.h"

namespace game {

namespace {

bool IsOdd(int v) { return v % 2 != 0; }

// What the first two dice make at tier 1 (higher is better): Poison 4 ticks 10 in all, Freeze and
// Fire 3 hold the enemy back, two dice of one parity only give dice back.
int PatternWorth(int a, int b) {
  if (a == b) return 4;
  if (!IsOdd(a) && IsOdd(b)) return 5;
  if (IsOdd(a) && !IsOdd(b)) return 3;
  return 1;
}

}  // namespace

SpecialsBot::SpecialsBot(const BattleWindowParts& parts, GameRecords& records) : parts_(parts), records_(records) {}

CombinationCard* SpecialsBot::Combination() const {
  engine::Node* card = parts_.cards ? parts_.cards->ObjDefaultCards() : nullptr;
  if (!card || card->DestroyRequested()) return nullptr;
  auto* combination = card->GetComponent<CombinationCard>();
  return combination && combination->IsActiveAndEnabled() ? combination : nullptr;
}

std::vector<DragDropForBattle*> SpecialsBot::FreeDice() const {
  std::vector<DragDropForBattle*> dice;
  if (!parts_.dicey) return dice;
  for (DragDropForBattle* die : parts_.dicey->Dice())
    if (die->Enabled() && die->isHero) dice.push_back(die);
  return dice;
}

bool SpecialsBot::Settled() const {
  const CombinationCard* card = Combination();
  return !card || !card->Casting();
}

bool SpecialsBot::DropOnCombination(CombinationCard& card, DragDropForBattle& die) {
  if (!card.combinationCell) return false;
  BattlePointer pointer{0, {}, {40.f, 60.f}, die.node()};
  engine::Ref<engine::Node> before = die.node()->Parent();
  die.OnBeginDrag(pointer);
  die.OnDrag(pointer);
  card.combinationCell->OnDrop(pointer);
  const bool accepted = die.node()->Parent() != before.Get();
  die.OnEndDrag(pointer);
  return accepted;
}

bool SpecialsBot::PlayFirst() {
  CombinationCard* card = Combination();
  if (!card || card->Casting() || card->CountActivCell() < 2) return false;
  for (DragDropForBattle* die : FreeDice())
    if (card->CellTakes(2, die->numberDicey) || card->CellTakes(3, die->numberDicey))
      return DropOnCombination(*card, *die);
  return false;
}

bool SpecialsBot::PlayLast() {
  CombinationCard* card = Combination();
  if (!card || card->Casting()) return false;
  const int filled = card->CountActivCell();
  DragDropForBattle* best = nullptr;
  int bestWorth = std::numeric_limits<int>::min();
  for (DragDropForBattle* die : FreeDice()) {
    const int v = die->numberDicey;
    bool takes = false;
    for (int cell = 0; cell < kCombinationCells && !takes; ++cell) takes = card->CellTakes(cell, v);
    if (!takes) continue;
    // The second die chooses the pattern; the first is best a large one (small dice suit the
    // table's cards).
    int worth = v;
    if (filled == 1 && card->fixedValues[0] != 0) worth = PatternWorth(card->fixedValues[0], v) * 10 + v;
    if (filled >= 2) worth = 100;
    if (worth > bestWorth) {
      bestWorth = worth;
      best = die;
    }
  }
  if (best) return DropOnCombination(*card, *best);
  if (card->OfferedTier() >= 1 && card->btnActivation && card->btnActivation->interactable) {
    card->BtnActivation();
    return true;
  }
  return false;
}

}  // namespace game
