// Tapping a card in the inventory opens its description: table cards in the top panel, bag
// cards in the bottom one.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

class OpenDiscriptionsCard : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OpenCard();
  // Told after a description was opened (the tutorial's lesson on the card waits for it).
  std::function<void()> opened;
  void OnPointerClick(engine::PointerEventData&) override { OpenCard(); }
};

}  // namespace game
