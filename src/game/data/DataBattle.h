// Battle bookkeeping: which of the hero's six table places held a card at the last layout.
#pragma once

#include <array>

#include "game/data/NonCopyable.h"

namespace game {

class DataBattle : private NonCopyable {
 public:
  std::array<bool, 6> activCards{};
};

}  // namespace game
