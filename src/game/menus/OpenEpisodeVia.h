// The two ways to open a locked episode door on the spot. Both write the unlock into the
// hero's story file through the door's unlocker, fade the lock away and enable the door.
//  - Video: three rewarded videos watched to the end on one visit; the button is shown only while
//    a video is loaded (none ever is without an advertising provider).
//  - Review: the game's store page is opened; coming back 4 s or more after opening it unlocks,
//    sooner shows a "too soon" message for 2.5 s. Not offered without a store address.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/MenuHooks.h"

namespace engine {
class Button;
class CanvasGroup;
class ILocalization;
class IUrlOpener;
class Node;
class Text;
}  // namespace engine

namespace game {

class ActivationsRoom;
class XMLBuyEpisode;

class OpenEpisodeVia : public engine::Component {
 public:
  static constexpr float kOpenSpeed = 1.5f;  // the lock fades out at 1.5 a second
  static constexpr const char* kOpenedEvent = "OpenEpisodeVia_GooglePlay";

  engine::Ref<engine::Button> btnDoor;
  engine::Ref<engine::Node> closeDoor;
  engine::Ref<engine::CanvasGroup> alphaDoor;
  engine::Ref<ActivationsRoom> activationsRoom;
  engine::Ref<XMLBuyEpisode> buyEpisode;
  // The analytics hook: event names; empty sends nothing.
  std::function<void(const std::string&)> firebase;
  bool Opening() const { return opening_.Running(); }

 protected:
  // Fades the lock out, then enables the door and removes the lock.
  void OpenRoom();
  void Report();

 private:
  engine::Routine FadeLock(engine::Ref<engine::CanvasGroup> alpha);
  engine::RoutineHandle opening_;
};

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

class OpenEpisodeViaReview : public OpenEpisodeVia {
 public:
  static constexpr float kCheckAfterSeconds = 1.f;
  static constexpr double kMinimumAwaySeconds = 4.0;
  static constexpr float kNoReviewSeconds = 2.5f;

  OpenEpisodeViaReview(engine::IUrlOpener& urls, std::string storePage) : urls_(urls), storePage_(std::move(storePage)) {}

  engine::Ref<engine::Node> noReview;
  engine::Ref<engine::Button> ownButton;  // the review button
  engine::Ref<engine::Button> btnEvent;   // a second control doing the same
  double time = 0.0;                      // when the store page was opened (real time)

  // Bound to the review button.
  void LoadURL();
  bool Offered() const;

 protected:
  void Start() override;

 private:
  engine::Routine Check();
  engine::Routine ShowNoReview();
  engine::IUrlOpener& urls_;
  std::string storePage_;
  engine::RoutineHandle check_;
};

}  // namespace game
