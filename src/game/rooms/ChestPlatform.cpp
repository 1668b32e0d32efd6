#include "game/rooms/ChestPlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/Chest.h"

namespace game {

void ChestPlatform::LateUpdate() {
  RoomState* state = &State();
  if (state->used) {
    // Opened before (a continued run): the chest is not on the map any more.
    if (!isActive) Destroy(node());
    isActive = true;
    return;
  }
  if (isActive || !HeroOnRoom()) return;
  isActive = true;
  state->used = true;
  DynamicCamera::CameraActive(false);
  const AssetItem* card = state->card;
  OpenAfterFade([this, card] {
    rooms_->map->PlaySound("chest");
    if (rooms_->chest && card) rooms_->chest->Open(*card, Chest::Giver::Chest);
    Destroy(node());
  });
}

}  // namespace game
