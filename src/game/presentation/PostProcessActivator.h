// Switches the colour grading once when its screen starts: the stored preference
// "PostProcess" decides when it exists (1 on, 0 off); otherwise a device with at least 2000 MB of
// memory qualifies, and the answer is stored and logged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class IPreferences;
class IDeviceInfo;
}  // namespace engine

namespace game {

class ColorGradingSimple;

class PostProcessActivator : public engine::Component {
 public:
  static constexpr const char* kPreferenceKey = "PostProcess";
  static constexpr int kMinimumMemoryMB = 2000;

  // `device` may be null: its memory is then unknown (0 MB) and the grading stays off.
  PostProcessActivator(engine::IPreferences& prefs, const engine::IDeviceInfo* device) : prefs_(prefs), device_(device) {}

  engine::Ref<ColorGradingSimple> _postProcess;

  // Decides and applies; returns whether grading is on.
  bool Apply();

 protected:
  void Start() override { Apply(); }

 private:
  engine::IPreferences& prefs_;
  const engine::IDeviceInfo* device_;
};

}  // namespace game
