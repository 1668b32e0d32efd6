// Menus by keyboard: the arrow keys move a focus ring to the nearest button in their direction
// among the buttons that take taps now (those of the pause panel while it is open, else the
// screen's), and Enter or Space presses the focused one. The ring shows once an arrow is used.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class KeyboardButtons : public engine::Component {
 public:
  static constexpr const char* kTag = "KeyboardButtons";
  engine::Ref<engine::Node> ring;
  // The node whose buttons come first while it is shown (the pause panel).
  engine::Ref<engine::Node> overlay;

  static KeyboardButtons* Of(engine::Runtime& runtime);
  // One key; true when it moved the focus or pressed a button.
  bool HandleKey(const std::string& key);
  engine::Button* Focused() const { return focused_.Get(); }
  // The buttons the keys can reach now.
  std::vector<engine::Button*> Reachable() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Move(float dx, float dy);
  engine::Ref<engine::Button> focused_;
};

}  // namespace game
