/*
 * Turns a tap into a call of the listeners, checking the control's own state first and then its
 * groups' combined state.
 */
#include "game/battle/BattleButton.h"

#include "engine/ui/Graphics.h"

namespace game {

bool BattleButton::AcceptsTaps() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  const auto state = engine::ComputeGroupState(*node());
  return state.interactable && state.blocksRaycasts;
}

bool BattleButton::Press() {
  if (!AcceptsTaps()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace game
