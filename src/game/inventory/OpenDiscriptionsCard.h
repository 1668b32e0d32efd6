// Tapping a card in the inventory opens its description: table cards in the top panel, bag
// cards in the bottom one.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

class OpenDiscriptionsCard : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OpenCard();
  void OnPointerClick(engine::PointerEventData&) override { OpenCard(); }
};

}  // namespace game
