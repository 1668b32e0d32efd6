// Where laid cards go: the hero's six places (from place 2 when the hero holds fewer than three
// cards) and the enemy's thirteen (0 in the centre; 1-4, 5-8, 9-12 the upper, middle and lower
// rows, so k, k + 4 and k + 8 form a column). Each call marks what the card takes.
#pragma once

#include <vector>

namespace game::places {

// The first free place from `start` to 5, marked; -1 when none is free.
int TakeHeroPlace(std::vector<bool>& taken, int start);
// The place of an enemy card of `size` among `cardCount` cards, with what it marks.
int TakeEnemyPlace(std::vector<bool>& taken, int cardCount, int size);

}  // namespace game::places
