// Names a screen's music: whenever it becomes active, the audio manager fades the current music
// out and, a second later, fades this one in (a screen naming the music already playing keeps it).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class SetNewAudio : public engine::Component {
 public:
  explicit SetNewAudio(std::string clip) : newAudio(std::move(clip)) {}
  std::string newAudio;

 protected:
  void OnEnable() override;
};

}  // namespace game
