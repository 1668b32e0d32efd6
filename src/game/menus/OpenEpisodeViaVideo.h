// Opening a locked episode door with three rewarded videos watched to the end on one visit; the
// button is shown only while a video is loaded (none ever is without an advertising provider).
#pragma once

#include "engine/core/Event.h"
#include "game/core/MenuHooks.h"
#include "game/menus/OpenEpisodeVia.h"

namespace engine {
class ILocalization;
class Node;
class Text;
}  // namespace engine

namespace game {

class OpenEpisodeViaVideo : public OpenEpisodeVia {
 public:
  OpenEpisodeViaVideo(engine::ILocalization& localization, const RewardedVideoHooks& video)
      : localization_(localization), video_(video) {}

  engine::Ref<engine::Text> textDoor;
  engine::Ref<engine::Node> videoButton;  // shown only while a video is loaded
  engine::Event<> eventWitch;             // raised when a video was watched to the end
  int countVideo = 0;

  // Bound to the door's video button.
  void StartWitchVideo();
  // Wired to eventWitch.
  void EndWitchVideo();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::ILocalization& localization_;
  const RewardedVideoHooks& video_;
};

}  // namespace game
