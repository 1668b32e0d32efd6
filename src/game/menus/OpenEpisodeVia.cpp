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

void OpenEpisodeViaVideo::Awake() {
  eventWitch.AddListener([this] { EndWitchVideo(); });
}

void OpenEpisodeViaVideo::Update() {
  if (videoButton) videoButton->SetActive(countVideo < 3 && video_.Loaded());
}

void OpenEpisodeViaVideo::StartWitchVideo() {
  if (!video_.show) {
    engine::Log::Warning("AdsManager.Instance is null");
    return;
  }
  if (!video_.Loaded()) return;  // no video loaded: nothing happens
  engine::Ref<OpenEpisodeViaVideo> self(this);
  video_.show([self] {
    if (self) self->eventWitch.Invoke();
  });
}

void OpenEpisodeViaVideo::EndWitchVideo() {
  const int old = countVideo;
  if (old >= 3) return;  // a fourth video changes nothing
  countVideo = old + 1;
  const std::string term = "Text/Watch Ad " + std::to_string(2 - old) + " times to open";
  if (textDoor) textDoor->text = localization_.Get(term);
  if (old == 2) {
    OpenRoom();
    if (buyEpisode) buyEpisode->BuyEpisode();
    Report();
  }
}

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
