// What the two ways to open a locked episode door on the spot share (OpenEpisodeViaVideo,
// OpenEpisodeViaReview): both write the unlock into the hero's story file through the door's
// unlocker, fade the lock away and enable the door.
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

}  // namespace game
