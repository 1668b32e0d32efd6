// On every card of the battle table: a tap (down and up with no drag between, so a swipe of the
// row or a die dropped on the slot is not a tap) opens the card's description, or places the die
// the player chose by tapping it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class ActivationCards;
class BattleCardDescription;

class OpenBattleCardDescription : public engine::Component,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerClickHandler {
 public:
  engine::Ref<ActivationCards> card;
  engine::Ref<BattleCardDescription> descriptions;

  // The card takes the press itself, so the tap is its own (a drag still moves the row).
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerClick(engine::PointerEventData& data) override;
  // What a tap does.
  void OpenCard();
};

}  // namespace game
