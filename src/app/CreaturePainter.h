// Enemy figures drawn by kind: a spider has legs, a skeleton bones, a dragon wings. The kind is the
// first creature word found in the picture name ("enemy_giant_spider" is a spider); colour words
// in the name ("ice", "fire", "swamp", "thunder", "shadow", ...) tint it, and rank words ("king",
// "lord", "warlord", "queen") crown it. Pure (no SDL), like the rest of the painters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/VectorPainter.h"

namespace app {

// The figure for `name` on a transparent 256 x 256 square with its ground shadow, or nothing when
// the name holds no creature word. Names starting with "figure_" (bosses' large figures) fill more
// of the square.
std::optional<paint::Image> PaintCreatureByKind(std::string_view name);

// Every creature word a name may use, in the order they are looked for.
std::vector<std::string> CreatureKinds();

}  // namespace app
