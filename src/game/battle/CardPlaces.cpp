/*
 * Picks a place for each laid card and records it in the caller's `taken` flags, so a run of calls
 * must share one vector that starts cleared.
 */
#include "game/battle/CardPlaces.h"

#include <array>

namespace game::places {

namespace {
// Places outside the vector read as free, and Mark ignores them.
bool Taken(const std::vector<bool>& taken, int place) {
  return place >= 0 && static_cast<std::size_t>(place) < taken.size() && taken[static_cast<std::size_t>(place)];
}
void Mark(std::vector<bool>& taken, int place) {
  if (place >= 0 && static_cast<std::size_t>(place) < taken.size()) taken[static_cast<std::size_t>(place)] = true;
}
}  // namespace

int TakeHeroPlace(std::vector<bool>& taken, int start) {
  for (int place = start; place <= 5; ++place)
    if (!Taken(taken, place)) {
      Mark(taken, place);
      return place;
    }
  return -1;
}

int TakeEnemyPlace(std::vector<bool>& taken, int cardCount, int size) {
  if (cardCount == 1) {
    Mark(taken, 0);
    return 0;
  }
  if (cardCount == 2) {
    const int place = Taken(taken, 6) ? 7 : 6;
    Mark(taken, place);
    if (size == 2) {
      Mark(taken, place - 4);
      Mark(taken, place + 4);
    }
    return place;
  }
  if (size == 2) {
    // Tries the middle places in the order 6, 7, 5, 8; taking 6 marks the column 2, 6, 10.
    const int place = Taken(taken, 5) ? 8 : Taken(taken, 7) ? 5 : Taken(taken, 6) ? 7 : 6;
    Mark(taken, place - 4);
    Mark(taken, place);
    Mark(taken, place + 4);
    return place;
  }
  static constexpr std::array kOrder = {2, 10, 3, 11, 1, 9, 4, 12};
  int place = 12;
  for (int candidate : kOrder)
    if (!Taken(taken, candidate)) {
      place = candidate;
      break;
    }
  Mark(taken, place);
  // The middle place is marked too: 2 marks 6, and so does 10.
  Mark(taken, place < 9 ? place + 4 : place - 4);
  return place;
}

}  // namespace game::places
