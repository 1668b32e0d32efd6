// The shared fade runner: fades an opacity group, an image or a text toward a limit
// at a speed in alpha per second, one step a frame. A fade ends on the first frame whose new value
// would reach the limit, without writing it; a target already at (or past) the limit is left as
// it is. A new fade of a target stops the one still running on it. `settle` writes the limit when
// the fade ends (windows that must end fully opaque, or fully clear, ask for it).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace engine

namespace game {

class StandartAnimationGame : public engine::Component {
 public:
  // Fades under the pause panel (which stops the game's clock) run on real time.
  bool unscaledTime = false;

  void EnableAlphaForCanvasGroup(engine::Ref<engine::CanvasGroup> group, float maxAlpha, float speedAlpha, bool settle = false);
  void EnableAlphaForImage(engine::Ref<engine::Graphic> image, float maxAlpha, float speedAlpha, bool settle = false);
  void EnableAlphaForText(engine::Ref<engine::Text> text, float maxAlpha, float speedAlpha, bool settle = false);
  void DisableAlphaForCanvasGroup(engine::Ref<engine::CanvasGroup> group, float minAlpha, float speedAlpha, bool settle = false);
  void DisableAlphaForImage(engine::Ref<engine::Graphic> image, float minAlpha, float speedAlpha, bool settle = false);
  void DisableAlphaForText(engine::Ref<engine::Text> text, float minAlpha, float speedAlpha, bool settle = false);

  // Fades still running.
  std::size_t Running() const;

 private:
  template <class T>
  void Begin(engine::Ref<T> target, float limit, float speed, bool up, bool settle);
  template <class T>
  engine::Routine Fade(engine::Ref<T> target, float limit, float speed, bool up, bool settle);
  std::map<const void*, engine::RoutineHandle> fades_;
};

}  // namespace game
