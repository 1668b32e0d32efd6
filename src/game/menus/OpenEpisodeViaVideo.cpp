/*
 * Counts rewarded videos watched to the end and opens the door on the third. StartWitchVideo hands
 * over a callback that raises eventWitch, and the listener added in Awake runs EndWitchVideo,
 * which updates the count and the door's text.
 */
#include "game/menus/OpenEpisodeViaVideo.h"

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphics.h"
#include "game/save/XMLBuyEpisode.h"

namespace game {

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
  // The video may end after this component is gone, so the callback holds a Ref and tests it.
  engine::Ref<OpenEpisodeViaVideo> self(this);
  video_.show([self] {
    if (self) self->eventWitch.Invoke();
  });
}

void OpenEpisodeViaVideo::EndWitchVideo() {
  const int old = countVideo;
  if (old >= 3) return;  // a fourth video changes nothing
  countVideo = old + 1;
  // old is the count before this video: 0 asks for 2 more, 1 for 1 more, and 2 gives 0 and opens
  // the door.
  const std::string term = "Text/Watch Ad " + std::to_string(2 - old) + " times to open";
  if (textDoor) textDoor->text = localization_.Get(term);
  if (old == 2) {
    OpenRoom();
    if (buyEpisode) buyEpisode->BuyEpisode();
    Report();
  }
}

}  // namespace game
