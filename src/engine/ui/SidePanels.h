// Panels the renderer paints beside the game column on a screen wider than the portrait game,
// while one of these is active and enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Painted into the bars left and right of the game column on a landscape screen.
class SidePanels : public Component {
 public:
  SidePanels() = default;
  ~SidePanels() override;
  Color color = Color::Hex(0x2a2019);   // the panel
  Color pattern = Color::Hex(0x3a2c21);  // diagonal stripes on it
  Color edge = Color::Hex(0xb8893a);     // the line along the game column
  static const SidePanels* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
