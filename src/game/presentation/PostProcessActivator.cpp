/*
 * Decides whether colour grading runs and remembers the answer: once the preference exists, the
 * memory is not looked at again.
 */
#include "game/presentation/PostProcessActivator.h"

#include <string>

#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/presentation/ColorGradingSimple.h"

namespace game {

bool PostProcessActivator::Apply() {
  bool on = false;
  if (prefs_.HasKey(kPreferenceKey)) {
    // A stored value other than 1 means off.
    on = prefs_.GetInt(kPreferenceKey) == 1;
  } else {
    const int memory = device_ ? device_->SystemMemoryMB() : 0;
    // 2000 MB is enough, 1999 is not.
    on = memory >= kMinimumMemoryMB;
    prefs_.SetInt(kPreferenceKey, on ? 1 : 0);
    engine::Log::Info(std::string("isSupportPostProcess: ") + (on ? "True" : "False") +
                      ". systemMemorySize: " + std::to_string(memory));
  }
  if (_postProcess) _postProcess->SetEnabled(on);
  return on;
}

}  // namespace game
