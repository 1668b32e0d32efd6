// The shop's full-heal offer: 5 coins or a rewarded video restore the hero's health to the
// maximum, then the offer fades out. It charges once: the first purchase closes it to taps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class Magazine;

class BuyHpInMagazin : public engine::Component {
 public:
  static constexpr double kFadeDelaySeconds = 0.4;

  explicit BuyHpInMagazin(engine::Ref<Magazine> shop) : magazine(std::move(shop)) {}

  engine::Ref<Magazine> magazine;
  engine::Event<> reward;

  // Bound to the coin and video buttons.
  void HpMoney();
  void HpAd();
  // Raised once the video was watched.
  void Reward();
  bool Bought() const { return bought_; }

 private:
  void Heal();
  engine::Routine DestroyBaff();
  bool bought_ = false;
};

}  // namespace game
