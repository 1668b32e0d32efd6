/*
 * Builds each step's analytics name from the version and the running counter, then advances the
 * counter whether or not anything was sent.
 */
#include "game/tutorial/TutorialEventFireBase.h"

#include <cstdio>

#include "game/services/FirebaseAnalyticsManager.h"

namespace game {

std::string TutorialEventFireBase::EventName(const std::string& eventName) const {
  char version[32];
  // %g drops trailing zeros, so 1.0 prints as 1.
  std::snprintf(version, sizeof version, "%g", TutorialVersion);
  return "Tutorial(" + std::string(version) + ")_Step(" + std::to_string(CounterEvent) + ")_Event(" + eventName + ")";
}

void TutorialEventFireBase::TutorialEvent(const std::string& eventName) {
  if (firebase) firebase->IndependentEvent(EventName(eventName));
  ++CounterEvent;
}

}  // namespace game
