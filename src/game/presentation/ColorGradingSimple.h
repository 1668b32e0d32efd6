// The screen's colour grading: tint, contrast, saturation and an optional vignette,
// applied by the renderer over every finished frame while this component is enabled (the
// renderer's pass is "OnRenderImageTranslator": graded when enabled, copied unchanged otherwise).
// PostProcessActivator switches it by the device's memory.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"

namespace game {

class ColorGradingSimple : public engine::ColorGradingPass {
 public:
  engine::Color Color = engine::Color::White();
  float Contrast = 0.f;    // 0 leaves the contrast; the material gets Contrast + 1
  float Saturation = 0.f;  // 0 leaves the saturation; the material gets Saturation + 1
  engine::Color VignetteColor = engine::Color::Black();
  float VignetteAmount = 0.f;  // 0: the "VIGNETTE" keyword is off
  float VignetteSoftness = 0.0001f;

  // Writes the fields into the material (as the shader parameters "_Color", "_Contrast",
  // "_Saturation" and the vignette keyword).
  void Setup();

 protected:
  void Awake() override { Setup(); }
};

}  // namespace game
