/*
 * Cross-fades between the information window and the older hero and text panels. The open_ flag
 * pairs Open with Close, so a repeated call does nothing, and Close ends by scheduling the
 * component's own removal.
 */
#include "game/tutorial/TutorialInformationHeroes.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/map/DynamicCamera.h"
#include "game/tutorial/TutorialFades.h"

namespace game {

engine::Routine TutorialInformationHeroes::Fade(engine::Ref<engine::CanvasGroup> group, float target) {
  // FadeGroup wants a rate, so the duration is inverted: 1 s gives 1 alpha unit per second.
  co_await tutorial::FadeGroup(runtime(), group, target, 1.f / kFadeSeconds);
}

void TutorialInformationHeroes::Open() {
  if (open_) return;
  open_ = true;
  if (cursorIcon) {
    StartRoutine(Fade(cursorIcon, 0.f), "Info.Cursor");
    Destroy(cursorIcon->node(), static_cast<float>(kDestroySeconds));
  }
  if (window) {
    window->node()->SetActive(true);
    window->alpha = 0.f;
    window->blocksRaycasts = true;
    window->interactable = true;
    StartRoutine(Fade(window, 1.f), "Info.Window");
  }
  if (oldHeroPanel) StartRoutine(Fade(oldHeroPanel, 0.f), "Info.Hero");
  if (oldTextPanel) StartRoutine(Fade(oldTextPanel, 0.f), "Info.Text");
}

void TutorialInformationHeroes::Close() {
  if (!open_) return;
  open_ = false;
  if (window) {
    // Input is cut before the fade starts, so the vanishing window takes no more taps.
    window->blocksRaycasts = false;
    window->interactable = false;
    StartRoutine(Fade(window, 0.f), "Info.Window");
  }
  DynamicCamera::CameraActive(true);
  if (oldHeroPanel) StartRoutine(Fade(oldHeroPanel, 1.f), "Info.Hero");
  if (oldTextPanel) StartRoutine(Fade(oldTextPanel, 1.f), "Info.Text");
  if (onClosed) onClosed();
  // The 1.2 s delay leaves the 1 s fades started above time to finish.
  Destroy(this, static_cast<float>(kDestroySeconds));
}

}  // namespace game
