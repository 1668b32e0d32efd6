// Shortly after the episode selection opens, the doors glide to the highest unlocked one:
// after 0.5 s the row moves along an authored curve (time advancing at half speed,
// so at most 2 s) until that door is centred, taps off meanwhile. With only the first door open
// nothing moves; with none open (a damaged story file) nothing moves either and door 1 stays.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace game {

class ActivationsRoom;

class QuickSearchDoor : public engine::Component {
 public:
  static constexpr float kStartDelaySeconds = 0.5f;

  engine::Ref<engine::Node> contentRect;
  engine::Ref<engine::CanvasGroup> scroll;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  std::vector<engine::Ref<ActivationsRoom>> allDoors;  // in episode order
  int idxLastDoor = 0;                                 // 1-based; 0 when no door is open
  bool Gliding() const { return glide_.Running(); }
  bool Glided() const { return glided_; }

 protected:
  void Start() override;

 private:
  engine::Routine Search();
  engine::RoutineHandle glide_;
  bool glided_ = false;
};

}  // namespace game
