/*
 * Scores each neighbour by the length of the way through it to the destination and picks the
 * shortest, looking one step ahead.
 */
#include "game/rules/MapStep.h"

#include <cmath>
#include <limits>

namespace game::rules {

int GreedyStep(const std::vector<Vector2>& neighbours, Vector2 current, Vector2 destination) {
  if (neighbours.empty()) return -1;
  std::vector<float> f(neighbours.size());
  float smallest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const float g = Vector2::Distance(neighbours[i], current);
    f[i] = Vector2::Distance(destination, neighbours[i]) + g;
    smallest = std::min(smallest, f[i]);
  }
  // Above a smallest f of 1000 the tolerance grows with it: 5000 gives 0.005.
  const float tolerance = kStepTieTolerance * std::max(1.f, smallest * 1e-3f);
  int chosen = -1;
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i] - smallest <= tolerance) chosen = static_cast<int>(i);
  return chosen;
}

}  // namespace game::rules
