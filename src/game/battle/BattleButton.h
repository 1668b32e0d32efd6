// A tappable control of the battle window with its authored listener list. It refuses taps while
// it is not interactable, inactive, or inside a group that does not accept input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class BattleButton : public engine::Component {
 public:
  engine::Event<> onClick;
  bool interactable = true;

  bool AcceptsTaps() const;
  // A tap: runs the listeners and answers true when the control accepted it.
  bool Press();
};

}  // namespace game
