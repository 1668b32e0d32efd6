// Placed next to an offer paid by watching a video: its button asks the advertising facade for a
// video and, once watched, raises the offer's reward list and reports it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class FirebaseAnalyticsManager;

class Rewarded : public engine::Component {
 public:
  engine::Ref<FirebaseAnalyticsManager> firebase;
  engine::Event<> reward;

  // Replaces the reward list, so one Rewarded can serve several offers.
  void NewEvent(engine::Event<> event) { reward = std::move(event); }
  // Bound to the offer's watch-video button.
  void EnableAd();
  // The facade's callback once a video was watched (on the main thread).
  void OnSuccessVideoShown();
};

}  // namespace game
