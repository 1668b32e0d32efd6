#include "game/menus/OpenEpisodeViaReview.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/Button.h"
#include "game/save/XMLBuyEpisode.h"

namespace game {

bool OpenEpisodeViaReview::Offered() const { return engine::IsWebAddress(storePage_); }

void OpenEpisodeViaReview::Start() {
  if (!Offered()) {
    if (ownButton) ownButton->node()->SetActive(false);
    if (btnEvent) btnEvent->node()->SetActive(false);
    return;
  }
  // The second control does what the review button does.
  if (btnEvent && ownButton) {
    engine::Ref<OpenEpisodeViaReview> self(this);
    btnEvent->onClick.AddListener([self] {
      if (self) self->LoadURL();
    });
  }
}

void OpenEpisodeViaReview::LoadURL() {
  if (!Offered() || check_.Running()) return;
  time = runtime().time.unscaledTime;
  if (!urls_.Open(storePage_)) engine::Log::Warning("OpenEpisodeViaReview: the store page could not be opened");
  if (IsActiveAndEnabled()) check_ = StartRoutine(Check(), "OpenEpisodeViaReview.Check");
}

engine::Routine OpenEpisodeViaReview::Check() {
  co_await engine::WaitRealtime(kCheckAfterSeconds);
  // On a phone the game is paused while the store is in front; on a desktop it loses the focus.
  // Either way the check waits for the player to come back.
  engine::Runtime* rt = &runtime();
  co_await engine::WaitUntil([rt] { return !rt->Paused(); });
  if (runtime().time.unscaledTime - time < kMinimumAwaySeconds) {
    co_await ShowNoReview();
    co_return;
  }
  if (buyEpisode) buyEpisode->BuyEpisode();
  OpenRoom();
  Report();
}

engine::Routine OpenEpisodeViaReview::ShowNoReview() {
  if (noReview) {
    noReview->SetActive(true);
    noReview->SetAsLastSibling();
  }
  co_await engine::WaitRealtime(kNoReviewSeconds);
  if (noReview) noReview->SetActive(false);
}

}  // namespace game
