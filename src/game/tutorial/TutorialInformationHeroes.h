// The window about the hero the guide opens on the map: it fades in over the old hero and text
// panels (which fade out), and closing it gives the map camera back.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace game {

class TutorialInformationHeroes : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.f;
  static constexpr double kDestroySeconds = 1.2;

  engine::Ref<engine::CanvasGroup> window;
  engine::Ref<engine::CanvasGroup> cursorIcon;  // faded out and removed when the window opens
  engine::Ref<engine::CanvasGroup> oldHeroPanel, oldTextPanel;
  std::function<void()> onClosed;  // the script goes on

  void Open();
  void Close();
  bool IsOpen() const { return open_; }

 private:
  engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float target);
  bool open_ = false;
};

}  // namespace game
