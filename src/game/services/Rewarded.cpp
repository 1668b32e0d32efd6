/*
 * Asks AdsManager for a loaded video and leaves the reward to the callback, which comes once the
 * video was watched.
 */
#include "game/services/Rewarded.h"

#include "engine/services/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticsManager.h"

namespace game {

void Rewarded::EnableAd() {
  if (!AdsManager::Instance) {
    engine::Log::Error("AdsManager.Instance is null");
    return;
  }
  if (!AdsManager::Instance->IsVideoLoaded()) return;
  engine::Ref<Rewarded> self = this;
  // The component may be destroyed while the video plays, so the callback tests the reference
  // first.
  AdsManager::Instance->ShowVideo([self] {
    if (self) self->OnSuccessVideoShown();
  });
  if (firebase) firebase->AdsEvent("ShowAd_Rewarded");
}

void Rewarded::OnSuccessVideoShown() {
  reward.Invoke();
  if (firebase) firebase->AdsEvent("ShowAd_Rewarded_Finished");
}

}  // namespace game
