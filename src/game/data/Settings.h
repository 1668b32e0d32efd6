// Player switches kept in the settings file.
#pragma once

#include "game/data/NonCopyable.h"

namespace game {

class Settings : private NonCopyable {
 public:
  bool Music = true;
  bool Sound = true;
  bool TutorFinished = false;  // the tutorial has been started once
  // How fast the game's own waits and movements run (0.5, 1, 1.5, 2 or 3); never the rules.
  float Speed = 1.f;
  // Thicker outlines and stronger text contrast on the battle table.
  bool HighContrast = false;
};

}  // namespace game
