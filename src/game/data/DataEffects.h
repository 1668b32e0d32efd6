// Each side's defence total, cleared with the battle counters.
#pragma once

#include "game/data/NonCopyable.h"

namespace game {

class DataEffects : private NonCopyable {
 public:
  int Defense_Hero = 0;
  int Defense_Enemy = 0;
};

}  // namespace game
