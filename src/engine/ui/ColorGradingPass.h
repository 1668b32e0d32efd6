// The colour grading the renderer applies over every finished frame while one of these is active
// and enabled (the most recently enabled one wins): tint, contrast, saturation and a vignette.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What the grading shader computes, per pixel of the game area, in this order:
//   c := c * color;  c := luma + (c - luma) * saturation;  c := (c - 0.5) * contrast + 0.5;
//   when vignette: c := mix(c, vignetteColor, vignetteColor.a * w), where w rises smoothly from 0
//   at distance (1 - amount - softness) to 1 at (1 - amount + softness) from the centre, the
//   distance measured in half-diagonals (0 at the centre, 1 at the corners).
struct GradingMaterial {
  Color color = Color::White();
  float contrast = 1.f;    // 1 leaves the picture as it is
  float saturation = 1.f;  // 0 grey, 1 unchanged, above 1 more vivid
  bool vignette = false;   // the shader keyword "VIGNETTE"
  Color vignetteColor = Color::Black();
  float vignetteAmount = 0.f;
  float vignetteSoftness = 0.0001f;
};

class ColorGradingPass : public Component {
 public:
  ColorGradingPass() = default;
  ~ColorGradingPass() override;
  GradingMaterial material;
  // The pass the renderer applies this frame, or null (the frame is copied unchanged).
  static const ColorGradingPass* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
