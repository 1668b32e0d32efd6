// The autoplay's player of the heroes' specials, beside BattleBot: it feeds the Sharper's
// combination card (upgrades first, leftover dice next, the cast when nothing else can be
// played) and the Enchantress's spell book (a die for a spell when a slot is free, the slot
// cards played like table cards, the throw when no die fits anywhere).
#pragma once

#include <vector>

#include "game/scenes/BattleWindow.h"

namespace game {

struct GameRecords;
class ActivationCards;
class CombinationCard;
class DragDropForBattle;
class SpellBook;

class SpecialsBot {
 public:
  SpecialsBot(const BattleWindowParts& parts, GameRecords& records);
  SpecialsBot(const SpecialsBot&) = delete;
  SpecialsBot& operator=(const SpecialsBot&) = delete;

  // Moves that come before the table cards' (a die that upgrades the offered spell). True when
  // it acted.
  bool PlayFirst();
  // Moves once no table card takes a die (leftover dice, casting). True when it acted.
  bool PlayLast();
  // False while a special is busy (a spell on its way, a slot window open).
  bool Settled() const;

 private:
  CombinationCard* Combination() const;
  SpellBook* Book() const;
  std::vector<ActivationCards*> SlotCards() const;
  bool PlayBook(bool last);
  std::vector<DragDropForBattle*> FreeDice() const;
  bool DropOnCombination(CombinationCard& card, DragDropForBattle& die);

  const BattleWindowParts& parts_;
  GameRecords& records_;
};

}  // namespace game
