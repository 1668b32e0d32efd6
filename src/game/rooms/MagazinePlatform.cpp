/*
 * Starts one shop opening per visit: the flag goes up before the fade begins, so the frames in
 * between cannot start a second one, and the camera, switched off meanwhile, is given back if no
 * window exists.
 */
#include "game/rooms/MagazinePlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/Magazine.h"

namespace game {

void MagazinePlatform::Update() {
  if (!HeroOnRoom()) {
    isActive = false;
    return;
  }
  if (isActive || State().cards.empty()) return;
  isActive = true;
  DynamicCamera::CameraActive(false);
  OpenAfterFade([this] {
    RoomState* open = &State();
    Magazine* shop = rooms_->magazine.Get();
    if (!shop) {
      rooms_->CameraOnUnlessBusy();
      return;
    }
    shop->node()->SetActive(true);
    rooms_->map->PlaySound("shop");
    shop->_Card(open->cards);
    shop->_Cost(open->costCards);
    shop->RenderAllCards();
  });
}

}  // namespace game
