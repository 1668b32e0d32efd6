/*
 * Writes and parses the names that tie cells and card elements to their places; malformed names
 * give -1 instead of an error.
 */
#include "game/inventory/InventoryGrid.h"

#include <cctype>

namespace game::grid {

namespace {
// The cast matters because isdigit is undefined for negative char values.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
constexpr std::size_t kPlaceStart = 5;  // after "Item_" or "Cell_"
}  // namespace

std::string ItemName(int place, char letter) { return "Item_" + std::to_string(place) + "_" + letter; }

int PlaceFromItemName(std::string_view name) {
  if (name.size() <= kPlaceStart || !IsDigit(name[kPlaceStart])) return -1;
  int place = name[kPlaceStart] - '0';
  // Reads two digits at most: "Item_17_C" gives 17 and "Item_4_P" gives 4.
  if (name.size() > kPlaceStart + 1 && IsDigit(name[kPlaceStart + 1])) place = place * 10 + (name[kPlaceStart + 1] - '0');
  return place;
}

char LetterFromItemName(std::string_view name) { return name.empty() ? '\0' : name.back(); }

int PlaceFromCellName(std::string_view name) {
  if (name.size() <= kPlaceStart) return -1;
  int place = 0;
  for (std::size_t i = kPlaceStart; i < name.size(); ++i) {
    // Stopping once place exceeds 1000 keeps long digit runs from overflowing int.
    if (!IsDigit(name[i]) || place > 1000) return -1;
    place = place * 10 + (name[i] - '0');
  }
  return place;
}

}  // namespace game::grid
