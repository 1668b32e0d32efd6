// The episode doors' horizontal scroller: a drag moves the doors (the engine's scroll view), and a
// released row settles on the nearest door, whose index (0..5) is selectedID. It holds still while
// its group lets taps through (the glide to the highest open door moves it then).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

class DoorScroller : public engine::Component {
 public:
  static constexpr float kSnapSpeed = 10.f;       // fraction of the gap closed per second, times dt
  static constexpr float kCoastSpeed = 900.f;     // faster than this the row coasts on before settling

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Node> content;
  engine::Ref<engine::CanvasGroup> group;
  std::vector<float> doorX;  // each door's x inside the content
  int selectedID = 0;

  // The door nearest to the centre now.
  int Nearest() const;

 protected:
  void LateUpdate() override;
};

}  // namespace game
