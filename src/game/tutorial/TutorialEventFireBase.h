// Reports the tutorial's steps to the analytics hooks, numbered in the order they happen:
// "Tutorial(1)_Step(3)_Event(FirstClickHelperGameDialog)".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FirebaseAnalyticsManager;

class TutorialEventFireBase : public engine::Component {
 public:
  int CounterEvent = 1;
  double TutorialVersion = 1.0;
  engine::Ref<FirebaseAnalyticsManager> firebase;

  // The event's full name for the current counter (what TutorialEvent sends).
  std::string EventName(const std::string& eventName) const;
  // Sends the step and counts it; without an analytics component it only counts.
  void TutorialEvent(const std::string& eventName);
};

}  // namespace game
