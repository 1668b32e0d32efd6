#include "game/shell/HighContrastLook.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/data/Settings.h"

namespace game {

void HighContrastLook::Strengthen(engine::Text& text) {
  // A third of the way to white: pale text on the dark panels reads better, white stays white.
  const auto lift = [](float c) { return c + (1.f - c) * 0.35f; };
  text.color = engine::Color{lift(text.color.r), lift(text.color.g), lift(text.color.b), text.color.a};
  text.outline = engine::Color::Black();
  text.bold = true;
}

void HighContrastLook::LateUpdate() {
  if (!settings_.HighContrast) {
    if (applied_) Restore();
    return;
  }
  if (applied_ && runtime().TreeVersion() == treeVersion_) return;
  Apply();
}

void HighContrastLook::Apply() {
  std::erase_if(kept_, [](const Kept& k) { return !k.text; });
  for (engine::Text* text : node()->GetComponentsInChildren<engine::Text>(true)) {
    const bool known = std::any_of(kept_.begin(), kept_.end(), [text](const Kept& k) { return k.text.Get() == text; });
    if (known) continue;
    kept_.push_back({text, text->color, text->outline, text->bold});
    Strengthen(*text);
  }
  applied_ = true;
  treeVersion_ = runtime().TreeVersion();
}

void HighContrastLook::Restore() {
  for (const Kept& k : kept_)
    if (engine::Text* text = k.text.Get()) {
      // Colours animated meanwhile (a fading number) keep their alpha.
      text->color = engine::Color{k.color.r, k.color.g, k.color.b, text->color.a};
      text->outline = k.outline;
      text->bold = k.bold;
    }
  kept_.clear();
  applied_ = false;
}

}  // namespace game
