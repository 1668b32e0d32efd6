// Player switches kept in the settings file.
#pragma once

#include "game/data/NonCopyable.h"

namespace game {

class Settings : private NonCopyable {
 public:
  bool Music = true;
  bool Sound = true;
  bool TutorFinished = false;  // the tutorial has been started once
};

}  // namespace game
