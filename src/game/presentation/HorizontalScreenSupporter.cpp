/*
 * Polls the screen's shape and touches the side panels only when it changes, with isApplied
 * holding the last state.
 */
#include "game/presentation/HorizontalScreenSupporter.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"

namespace game {

void HorizontalScreenSupporter::Update() {
  timer += runtime().time.unscaledDeltaTime;
  if (timer < kCheckSeconds) return;
  timer = 0.f;
  Check();
}

void HorizontalScreenSupporter::Check() {
  const engine::Vec2 size = screenSize_ ? screenSize_() : engine::Vec2{};
  // Without a size callback the size is zero, and the present layout stays.
  if (size.x <= 0.f || size.y <= 0.f) return;
  // A square screen counts as wide.
  if (size.y > size.x) {
    if (!isApplied) return;
    if (fitter) fitter->SetEnabled(false);
    isApplied = false;
    return;
  }
  if (isApplied) return;
  if (!fitter) fitter = node()->AddComponent<engine::SidePanels>();
  fitter->SetEnabled(true);
  isApplied = true;
}

}  // namespace game
