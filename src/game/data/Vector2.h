// A position in UI units, as the records store it (card places, the hero figure on the map).
// It is the runtime's vector, so records and scene nodes share one type.
#pragma once

#include "engine/core/Math.h"

namespace game {
using Vector2 = engine::Vec2;
}  // namespace game
