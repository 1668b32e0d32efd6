// What a drag or drop handler of the battle is told about the pointer: its id, where it is and
// how far it moved since the last event (screen pixels), and the element being dragged.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

struct BattlePointer {
  int pointerId = 0;
  engine::Vec2 position;
  engine::Vec2 delta;
  engine::Node* pointerDrag = nullptr;
};

}  // namespace game
