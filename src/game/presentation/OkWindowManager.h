// The modal OK window: one instance registers itself while it lives; ShowOkWindow
// shows the window with a message, and its OK button hides it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class OkWindowManager : public engine::Component {
 public:
  static OkWindowManager* Instance;

  engine::Ref<engine::Node> _window;
  engine::Ref<engine::Text> _message;

  // Shows the window; a non-empty message replaces its text.
  void ShowOkWindow(const std::string& message = {});
  // Bound to the window's OK button.
  void HideOkWindow();
  bool Shown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
