/*
 * Checks each frame whether the hero is on the platform and opens the anvil window on arrival.
 * isActive marks the visit as handled, so the opening is requested once until the hero steps off.
 */
#include "game/rooms/AnvilPlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/Anvil.h"

namespace game {

void AnvilPlatform::Start() {
  RoomPlatform::Start();
  posPlatform = vectorParentPlatform;
}

void AnvilPlatform::Forged() {
  State().used = true;
  Destroy(node());
}

void AnvilPlatform::Update() {
  if (State().used) {
    Destroy(node());
    return;
  }
  if (!HeroOn(posPlatform)) {
    isActive = false;
    return;
  }
  if (isActive) return;
  isActive = true;
  DynamicCamera::CameraActive(false);
  OpenAfterFade([this] {
    Anvil* anvil = rooms_->anvil.Get();
    if (!anvil) {
      // With no window to open, nothing would bring back the camera switched off above, so it is
      // requested here.
      rooms_->CameraOnUnlessBusy();
      return;
    }
    anvil->node()->SetActive(true);
    rooms_->map->PlaySound("anvil");
    anvil->ObjAnvil(this);
    anvil->RenderInventoryCards();
  });
}

}  // namespace game
