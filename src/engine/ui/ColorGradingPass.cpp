/*
 * Registers each grading pass with LatestEnabled as it is enabled and removes it when it is
 * disabled or destroyed, so Current can answer for the renderer.
 */
#include "engine/ui/ColorGradingPass.h"

#include "engine/ui/LatestEnabled.h"

namespace engine {

ColorGradingPass::~ColorGradingPass() { LatestEnabled<ColorGradingPass>::Disabled(this); }
void ColorGradingPass::OnEnable() { LatestEnabled<ColorGradingPass>::Enabled(this); }
void ColorGradingPass::OnDisable() { LatestEnabled<ColorGradingPass>::Disabled(this); }
const ColorGradingPass* ColorGradingPass::Current() { return LatestEnabled<ColorGradingPass>::Current(); }

}  // namespace engine
