/*
 * Keeps one focused button and lets keys move or press it. HandleKey turns arrows into direction
 * vectors for Move, which chooses among the buttons Reachable collects at that moment, so nothing
 * is cached between presses. LateUpdate then fits the ring to the focused button, after the
 * frame's ordinary updates.
 */
#include "game/menus/KeyboardButtons.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace game {

KeyboardButtons* KeyboardButtons::Of(engine::Runtime& runtime) {
  engine::Node* holder = runtime.FindWithTag(kTag);
  return holder ? holder->GetComponent<KeyboardButtons>() : nullptr;
}

// Of finds the component through this tag.
void KeyboardButtons::OnEnable() { node()->SetTag(kTag); }

std::vector<engine::Button*> KeyboardButtons::Reachable() const {
  std::vector<engine::Button*> out;
  const auto collect = [&out](const engine::Node& root) {
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
      if (b->IsInteractable()) out.push_back(b);
  };
  // An open overlay shuts out the rest of the screen, even when it has no button to offer.
  if (engine::Node* top = overlay.Get(); top && top->ActiveInHierarchy()) {
    collect(*top);
    return out;
  }
  for (const auto& root : runtime().SceneRoot().Children())
    if (root->ActiveInHierarchy()) collect(*root);
  return out;
}

void KeyboardButtons::Move(float dx, float dy) {
  const auto buttons = Reachable();
  if (buttons.empty()) return;
  engine::Button* from = focused_.Get();
  // A focus that is no longer reachable, for instance behind a newly opened overlay, is treated
  // like no focus at all.
  if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end()) {
    // The first press lands on the button highest up, then leftmost.
    focused_ = *std::min_element(buttons.begin(), buttons.end(), [](engine::Button* a, engine::Button* b) {
      const engine::Vec2 pa = a->node()->WorldPosition(), pb = b->node()->WorldPosition();
      return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    return;
  }
  const engine::Vec2 at = from->node()->WorldPosition();
  engine::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Button* b : buttons) {
    if (b == from) continue;
    const engine::Vec2 d = b->node()->WorldPosition() - at;
    const float along = d.x * dx + d.y * dy;
    if (along <= 1.f) continue;  // not in the arrow's direction
    const float across = std::abs(d.x * dy - d.y * dx);
    // Sideways distance counts half: for Right, a button at offset (100, 80) scores 100 + 40 = 140
    // and loses to one at (130, 0) with 130.
    if (const float score = along + 0.5f * across; score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;
}

bool KeyboardButtons::HandleKey(const std::string& key) {
  if (key == "Up") Move(0.f, 1.f);
  else if (key == "Down") Move(0.f, -1.f);
  else if (key == "Left") Move(-1.f, 0.f);
  else if (key == "Right") Move(1.f, 0.f);
  else if (key == "Return" || key == "Space" || key == "Keypad Enter") {
    engine::Button* button = focused_.Get();
    // The focus may have become unreachable since the last arrow, so it is checked again before
    // the click.
    const auto reachable = Reachable();
    return button && std::find(reachable.begin(), reachable.end(), button) != reachable.end() && button->Click();
  } else {
    return false;
  }
  // An arrow counts as handled whenever a button has the focus, even if none lay in that direction
  // and the focus stayed.
  return focused_.Get() != nullptr;
}

void KeyboardButtons::LateUpdate() {
  engine::Node* r = ring.Get();
  if (!r) return;
  engine::Button* button = focused_.Get();
  const bool shown = button && button->IsInteractable();
  r->SetActive(shown);
  if (!shown) return;
  const engine::Rect bounds = button->node()->WorldBounds();
  r->SetWorldPosition(bounds.Center());
  const engine::Rect parent = r->Parent() ? r->Parent()->WorldBounds() : bounds;
  // Converts world lengths into the parent's units: a parent 1920 units wide that spans 960 in the
  // world gives 2, so a button 100 wide gets a ring of 200 + 24 = 224. Without a parent, or with
  // one of no width, the scale is 1.
  const float scale = parent.Width() > 0.f && r->Parent() ? r->Parent()->transform.size.x / parent.Width() : 1.f;
  r->transform.size = engine::Vec2{bounds.Width(), bounds.Height()} * scale + engine::Vec2{24.f, 24.f};
}

}  // namespace game
