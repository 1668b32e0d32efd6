// The map's one-step greedy rule: from the current platform, the next platform of a
// walk is the neighbour that minimises (distance from the current platform to it) + (distance
// from it to the destination). Pure, so the walk and the content check share it.
#pragma once

#include <vector>

#include "game/data/Vector2.h"

namespace game::rules {

// Two positions are the same place when their squared distance is below this.
inline constexpr float kSamePositionSquared = 1e-10f;
inline bool SamePosition(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < kSamePositionSquared;
}

// f values closer than this count as equal: an exact float comparison would let the last bit
// of a rounding decide between two neighbours that tie on paper; with the tolerance the tie goes
// to the later neighbour in list order.
inline constexpr float kStepTieTolerance = 1e-3f;

// Index into `neighbours` of the chosen step, or -1 for an empty list. Among neighbours whose f
// is within the tolerance of the smallest, the last in list order wins.
int GreedyStep(const std::vector<Vector2>& neighbours, Vector2 current, Vector2 destination);

}  // namespace game::rules
