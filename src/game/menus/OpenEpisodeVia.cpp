/*
 * Fades a door's lock away over several frames, then enables the door and its room and destroys
 * the lock node. Derived classes call OpenRoom once their own condition is met, and opening_ keeps
 * a second fade from starting while one runs.
 */
#include "game/menus/OpenEpisodeVia.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Http.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/menus/ActivationsRoom.h"
#include "game/save/XMLBuyEpisode.h"

namespace game {

void OpenEpisodeVia::Report() {
  if (firebase) firebase(kOpenedEvent);
}

void OpenEpisodeVia::OpenRoom() {
  if (opening_.Running() || !IsActiveAndEnabled()) return;
  opening_ = StartRoutine(FadeLock(alphaDoor), "OpenEpisodeVia.Open");
}

engine::Routine OpenEpisodeVia::FadeLock(engine::Ref<engine::CanvasGroup> alpha) {
  if (alpha) {
    alpha->alpha = 1.f;
    // The group may be destroyed during a wait, so it is tested again after each frame. At 60
    // frames a second each step takes off 0.025, about 40 frames in all.
    while (alpha && alpha->alpha > 0.f) {
      co_await engine::NextFrame();
      if (alpha) alpha->alpha -= kOpenSpeed * runtime().time.deltaTime;
    }
    if (alpha) alpha->alpha = 0.f;
  }
  if (btnDoor) btnDoor->interactable = true;
  if (activationsRoom) activationsRoom->IsActivRoom(true);
  if (closeDoor) {
    closeDoor->SetActive(false);
    closeDoor->Destroy();
  }
}

}  // namespace game
