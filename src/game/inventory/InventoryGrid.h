// Geometry of the two card grids (the battle table and the bag, both three places wide) and the
// names that carry a place: "Cell_<place>" for cells and "Item_<place>_<P|C>" for card elements.
#pragma once

#include <string>
#include <string_view>

#include "game/data/DataInventory.h"

namespace game::grid {

inline constexpr int kColumns = 3;
inline constexpr char kTableLetter = 'P';  // the table grid is named "Parent_Container"
inline constexpr char kBagLetter = 'C';    // the bag grid is named "Children_Inventory"

constexpr int Row(int place) { return place / kColumns; }
constexpr int Column(int place) { return place % kColumns; }
constexpr int Below(int place) { return place + kColumns; }
// Number of places of the grid with this letter (6 for the table, 24 for the bag).
constexpr int PlacesOf(char letter) { return letter == kTableLetter ? kTablePlaces : kBagPlaces; }
// Highest place a card of `size` may stand at in a grid of `places` (a size-2 card needs the
// place below it): 5 / 2 on the table, 23 / 20 in the bag.
constexpr int LastUpperPlace(int places, int size) { return size == 2 ? places - 1 - kColumns : places - 1; }

// "Item_" + place + "_" + letter.
std::string ItemName(int place, char letter);
// The place of a card element's name: characters 5 and 6, or 5 alone when 6 is not a digit;
// -1 when character 5 is not a digit.
int PlaceFromItemName(std::string_view name);
// The letter at the end of a card element's name ('P' or 'C'), or 0 for an empty name.
char LetterFromItemName(std::string_view name);
// The place of a cell's name, read from character 5 on ("Cell_17" -> 17); -1 when malformed.
int PlaceFromCellName(std::string_view name);

}  // namespace game::grid
