// The pause panel's play options: the animation speed (a tap steps 0.5x, 1x, 1.5x, 2x, 3x and
// round), the high-contrast switch, and the seed of the run being played, to share. Changes are
// written to the settings file at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class DataMap;
class LocalizedTerm;
class Settings;
class XMLSettings;

class PlayOptions : public engine::Component {
 public:
  PlayOptions(Settings& settingsRecord, const DataMap& map) : settings(settingsRecord), map_(map) {}

  Settings& settings;
  engine::Ref<XMLSettings> xmlSettings;
  engine::Ref<LocalizedTerm> speedCaption;  // "Speed" and ": 1x"
  engine::Ref<LocalizedTerm> seedCaption;   // "Run seed" and ": 123456"
  engine::Ref<engine::Node> contrastOn, contrastOff;

  // The speed after the current one, round to the slowest.
  void NextSpeed();
  void ToggleHighContrast();
  // Shows the settings and the run's seed as they are now.
  void Refresh();
  // "1x", "1.5x".
  static std::string SpeedText(float speed);

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void Store();
  const DataMap& map_;
};

}  // namespace game
