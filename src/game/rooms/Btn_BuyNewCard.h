// On each buy button of the shop: a coin button tries the purchase at once; the video button asks
// for a rewarded video and, once it has been watched, grants the offer's price and then buys.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class Magazine;

class Btn_BuyNewCard : public engine::Component {
 public:
  explicit Btn_BuyNewCard(engine::Ref<Magazine> shop) : magazine(std::move(shop)) {}

  engine::Ref<Magazine> magazine;
  engine::Event<> reward;
  int idx = 0;

  // Bound to the button.
  void EventClick();
  // Raised once the video was watched.
  void EarnedReward();
};

}  // namespace game
