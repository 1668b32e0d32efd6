// A position in UI units, as the records store it (card places, the hero figure on the map).
#pragma once

namespace game {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace game
