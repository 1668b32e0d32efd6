// Tapping a card in the inventory chooses it to be moved by a tap on a place; tapping the chosen
// card opens its description: table cards in the top panel, bag cards in the bottom one.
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
  // The first tap chooses the card for tap-to-place; a tap on the chosen card opens it.
  void OnPointerClick(engine::PointerEventData&) override;
};

}  // namespace game
