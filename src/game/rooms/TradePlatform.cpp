/*
 * Opens the trade window once per visit: isActive stays up while the hero is on the platform and
 * falls when he leaves, which readies the next opening.
 */
#include "game/rooms/TradePlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/Trade.h"

namespace game {

void TradePlatform::Update() {
  if (!HeroOnRoom()) {
    isActive = false;
    return;
  }
  if (isActive) return;
  isActive = true;
  DynamicCamera::CameraActive(false);
  OpenAfterFade([this] {
    Trade* trade = rooms_->trade.Get();
    if (!trade) {
      rooms_->CameraOnUnlessBusy();
      return;
    }
    trade->node()->SetActive(true);
    rooms_->map->PlaySound("trade");
    // StartWinTrade reads the trader's card, so it is handed over first.
    trade->NowTradeCard(tradeCard());
    trade->tradePlatform = this;
    trade->StartWinTrade();
  });
}

}  // namespace game
