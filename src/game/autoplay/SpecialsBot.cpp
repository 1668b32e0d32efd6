/*
 * Plays the hero's special default card, which may carry a combination card or a spell book, one
 * move per call. The battle bot calls PlayFirst before its ordinary drops and PlayLast once those
 * find nothing, so leftover dice reach the special. Both try the book before the combination, and
 * true tells the caller to count a move and wait. The card, its slots and the dice are looked up
 * afresh on each call, so nothing found is kept between moves. Settled must hold before either is
 * called.
 */
#include "game/autoplay/SpecialsBot.h"

#include <limits>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/Cards.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/CombinationCell.h"
#include "game/specials/SpellBook.h"
#include "game/specials/SpellBookCell.h"
#include "game/specials/WinSetCardForSpellBookSlot.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/CellCards.h"
#include "game/core/GameContext.h"

namespace game {

namespace {

bool IsOdd(int v) { return v % 2 != 0; }

// What the first two dice make at tier 1 (higher is better): Poison 4 ticks 10 in all, Freeze and
// Fire 3 hold the enemy back, two dice of one parity only give dice back.
int PatternWorth(int a, int b) {
  // Equality is tested before parity, so 2 and 2 give 4, not 1. Order matters for mixed dice: 2
  // then 5 gives 5, but 5 then 2 gives 3.
  if (a == b) return 4;
  if (!IsOdd(a) && IsOdd(b)) return 5;
  if (IsOdd(a) && !IsOdd(b)) return 3;
  return 1;
}

}  // namespace

SpecialsBot::SpecialsBot(const BattleWindowParts& parts, GameRecords& records) : parts_(parts), records_(records) {}

// Null when the default card is absent, is being destroyed, has no such component or has it
// switched off, so callers test only for null.
CombinationCard* SpecialsBot::Combination() const {
  engine::Node* card = parts_.cards ? parts_.cards->ObjDefaultCards() : nullptr;
  if (!card || card->DestroyRequested()) return nullptr;
  auto* combination = card->GetComponent<CombinationCard>();
  return combination && combination->IsActiveAndEnabled() ? combination : nullptr;
}

// Locked dice and those that are not the hero's are left out.
std::vector<DragDropForBattle*> SpecialsBot::FreeDice() const {
  std::vector<DragDropForBattle*> dice;
  if (!parts_.dicey) return dice;
  for (DragDropForBattle* die : parts_.dicey->Dice())
    if (die->Enabled() && die->isHero) dice.push_back(die);
  return dice;
}

SpellBook* SpecialsBot::Book() const {
  engine::Node* node = parts_.cards ? parts_.cards->ObjDefaultCards() : nullptr;
  if (!node || node->DestroyRequested()) return nullptr;
  auto* book = node->GetComponent<SpellBook>();
  return book && book->IsActiveAndEnabled() ? book : nullptr;
}

// Empty without an active book. Children are read from index 1, and those already being destroyed
// are skipped so that a spent card is not picked again.
std::vector<ActivationCards*> SpecialsBot::SlotCards() const {
  std::vector<ActivationCards*> cards;
  const SpellBook* book = Book();
  if (!book) return cards;
  for (const auto& slot : book->SpellBookSlots())
    if (slot)
      for (std::size_t c = 1; c < slot->ChildCount(); ++c)
        if (auto* card = slot->GetChild(c)->GetComponent<ActivationCards>(); card && !slot->GetChild(c)->DestroyRequested())
          cards.push_back(card);
  return cards;
}

// A slot card that is busy, or whose group does not block raycasts, is still in motion and holds
// up the next move. A card without a group is judged by IsBusy alone.
bool SpecialsBot::Settled() const {
  const CombinationCard* card = Combination();
  if (card && card->Casting()) return false;
  for (const ActivationCards* slotCard : SlotCards()) {
    const auto* group = slotCard->node()->GetComponent<engine::CanvasGroup>();
    if (slotCard->IsBusy() || (group && !group->blocksRaycasts)) return false;
  }
  return true;
}

// The book: a slot window waiting is answered with the first free slot; slot cards are played
// like table cards (before them); leftover dice go into the book for their spell, and once no
// die fits anywhere they are thrown at the enemy.
bool SpecialsBot::PlayBook(bool last) {
  SpellBook* book = Book();
  if (!book) return false;
  // Comes before the dice check, so a waiting window is answered even with no dice left. With
  // every slot taken it returns false and the caller looks for another move.
  if (book->winSetCard && book->winSetCard->IsOpen()) {
    const int slot = book->SearchCleanSpellSlot();
    if (slot >= 0 && book->winSetCard->nowCard) book->winSetCard->ActivationBtnSetSlot(slot);
    return slot >= 0;
  }
  const auto dice = FreeDice();
  if (dice.empty()) return false;
  if (!last) {
    const auto& hero = records_.dataHero;
    ActivationCards* bestCard = nullptr;
    DragDropForBattle* bestDie = nullptr;
    int best = std::numeric_limits<int>::min();
    for (ActivationCards* card : SlotCards()) {
      if (card->IsBusy() || !card->cell || card->cell->isDisey) continue;
      bool heals = false;
      for (const auto& a : card->Pattern().EventCard) heals = heals || a.name == "EffectRectoreHealth";
      for (const auto& a : card->Pattern().EffectEvent) heals = heals || a.name == "EffectRectoreHealth";
      // A healing card is not wasted at full health; it stays in its slot for a later turn.
      if (heals && hero.HP >= hero.maxHP) continue;
      for (DragDropForBattle* die : dice) {
        if (!CellCards::CheckDice(die->numberDicey, card->maxDicey, card->minDicey, static_cast<int>(card->typeCell)))
          continue;
        // The card's worth outweighs the die while dice stay below 10: worth 2 with a 3 scores 33,
        // worth 1 with a 6 scores 26. Among dice for the same card the largest wins.
        const int score = (card->MinWorthCard + 1) * 10 + die->numberDicey;
        if (score > best) {
          best = score;
          bestCard = card;
          bestDie = die;
        }
      }
    }
    // The dice are left for the table's cards; the book's other uses of them wait for the last
    // pass.
    if (!bestCard) return false;
    BattlePointer pointer{0, {}, {40.f, 60.f}, bestDie->node()};
    bestDie->OnBeginDrag(pointer);
    bestDie->OnDrag(pointer);
    bestCard->cell->OnDrop(pointer);
    bestDie->OnEndDrag(pointer);
    // Reported as a move whether or not the slot took the die. The battle bot's cap on moves per
    // turn bounds any repeats.
    return true;
  }
  // A die goes into the book only while a slot is free and the book has a spell for its value; the
  // first such die is used.
  if (book->SearchCleanSpellSlot() >= 0 && book->spellBookCell && book->spellBookCell->IsActiveAndEnabled())
    for (DragDropForBattle* die : dice)
      if (book->HasSpell(die->numberDicey)) {
        BattlePointer pointer{0, {}, {40.f, 60.f}, die->node()};
        die->OnBeginDrag(pointer);
        die->OnDrag(pointer);
        book->spellBookCell->OnDrop(pointer);
        die->OnEndDrag(pointer);
        return true;
      }
  // ThrowDice is called directly and not through a click, so the button's state has to be checked
  // here.
  if (book->btnThrowDice && book->btnThrowDice->interactable) {
    book->ThrowDice();
    return true;
  }
  return false;
}

// Makes the player's drag gesture and tells whether the cell took the die.
bool SpecialsBot::DropOnCombination(CombinationCard& card, DragDropForBattle& die) {
  if (!card.combinationCell) return false;
  BattlePointer pointer{0, {}, {40.f, 60.f}, die.node()};
  engine::Ref<engine::Node> before = die.node()->Parent();
  die.OnBeginDrag(pointer);
  die.OnDrag(pointer);
  card.combinationCell->OnDrop(pointer);
  // A changed parent means the die was taken. This is read before OnEndDrag so that whatever the
  // end of the drag does to the die cannot alter the answer.
  const bool accepted = die.node()->Parent() != before.Get();
  die.OnEndDrag(pointer);
  return accepted;
}

bool SpecialsBot::PlayFirst() {
  if (PlayBook(false)) return true;
  CombinationCard* card = Combination();
  // Only a combination with its first two cells filled goes ahead of the table's cards; until then
  // its dice are left for PlayLast.
  if (!card || card->Casting() || card->CountActivCell() < 2) return false;
  // The first die that fits cell 2 or 3 is tried. If the drop is refused, false lets the table's
  // cards have their turn.
  for (DragDropForBattle* die : FreeDice())
    if (card->CellTakes(2, die->numberDicey) || card->CellTakes(3, die->numberDicey))
      return DropOnCombination(*card, *die);
  return false;
}

bool SpecialsBot::PlayLast() {
  if (PlayBook(true)) return true;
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
    // The pattern outweighs the die's size. With a 2 in the first cell, a 5 scores 55, another 2
    // scores 42 and a 6 only 16, so the 5 is dropped.
    if (filled == 1 && card->fixedValues[0] != 0) worth = PatternWorth(card->fixedValues[0], v) * 10 + v;
    // From the third die on, all that fit score alike, so the first one found is used.
    if (filled >= 2) worth = 100;
    if (worth > bestWorth) {
      bestWorth = worth;
      best = die;
    }
  }
  if (best) return DropOnCombination(*card, *best);
  // The combination is activated only when no free die fits a cell, so it is filled as far as the
  // dice allow before it is spent.
  if (card->OfferedTier() >= 1 && card->btnActivation && card->btnActivation->interactable) {
    card->BtnActivation();
    return true;
  }
  return false;
}

}  // namespace game
