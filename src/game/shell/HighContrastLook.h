// The high-contrast setting on one part of the screen (each screen's canvas, the pause panel): while
// it is on, every text below the node is bold, drawn over a black outline and lighter; the texts
// get their own look back when it is turned off. Texts made later (cards dealt, floating numbers)
// take the look when they appear.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"

namespace game {

class Settings;

class HighContrastLook : public engine::Component {
 public:
  explicit HighContrastLook(const Settings& settings) : settings_(settings) {}

  bool Applied() const { return applied_; }
  // The look of one text under high contrast.
  static void Strengthen(engine::Text& text);

 protected:
  void LateUpdate() override;
  void OnDestroy() override { kept_.clear(); }

 private:
  struct Kept {
    engine::Ref<engine::Text> text;
    engine::Color color, outline;
    bool bold = false;
  };
  void Apply();
  void Restore();
  const Settings& settings_;
  std::vector<Kept> kept_;
  bool applied_ = false;
  std::uint64_t treeVersion_ = 0;
};

}  // namespace game
