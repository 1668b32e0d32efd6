// On every die: a tap on a die that carries a mark (locked, blind, frozen, burning) shows what the
// mark does in the effect description window, as a tap on an effect icon does. A locked die
// cannot be dragged, so without this it would only look stuck.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class DragDropForBattle;

class DiceyMarkHint : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<DragDropForBattle> die;

  void OnPointerClick(engine::PointerEventData& data) override;
  // Shows the die's mark, if any; false when the die carries none.
  bool Explain();
};

}  // namespace game
