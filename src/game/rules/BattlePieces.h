// Plain stand-ins for a die and a table card as the effect and enemy rules see them; the dice
// pool and the card table copy their live fields in and the results back out.
#pragma once

#include "game/data/CardTemplate.h"

namespace game::rules {

using game::TypeCell;

struct DieMarks {
  bool fire = false;
  bool freeze = false;
  bool blind = false;
  bool lock = false;
};

struct Die {
  int value = 1;  // numberDicey; a frozen die counts as 1
  DieMarks marks;
  int slot = 0;   // the digit of its name "Dicey_<slot>"
};

// A card's countdown as the enemy scores it: the shared record's current count and start value.
struct CardCounter {
  int countEffect = 0;
  int MaxValue = 0;
};

struct TableCard {
  int minDicey = 1;
  int maxDicey = 6;
  TypeCell typeCell = TypeCell::All;
  int CountLifeCard = 0;  // negative: unlimited uses
  int MinWorthCard = 0;
  bool isCardCounter = false;
  CardCounter counter;
  bool isDefault = false;  // the hero's default card, which no curse touches
  float x = 0.0f;          // horizontal position in the card area
  bool weakened = false;   // the main slot holds a weaken mark
  bool shocked = false;    // the shock overlay is shown
};

// The table card for a template; the counter is read from its shared record when it has one.
TableCard MakeTableCard(const CardTemplate& card, float x = 0.0f, bool isDefault = false);

// A die of `value` fits when it lies in the card's range and its class allows it; a value
// class other than All, Even and Odd never fits.
bool Fits(const TableCard& card, int value);

// The card gives dice back when it acts (it returns, doubles, cuts or rolls dice): played
// again and again, it can hand its player the same dice it took, and a player must notice.
bool GivesDiceBack(const CardTemplate& card);

}  // namespace game::rules
