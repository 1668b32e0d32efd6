/*
 * Copies the grading fields into the material, so a field changed later needs another Setup to
 * take effect.
 */
#include "game/presentation/ColorGradingSimple.h"

#include <algorithm>

namespace game {

void ColorGradingSimple::Setup() {
  material.color = Color;
  material.contrast = Contrast + 1.f;
  material.saturation = Saturation + 1.f;
  material.vignette = VignetteAmount > 0.f;
  material.vignetteColor = VignetteColor;
  material.vignetteAmount = VignetteAmount;
  // Zero or less becomes 0.0001.
  material.vignetteSoftness = std::max(VignetteSoftness, 0.0001f);
}

}  // namespace game
