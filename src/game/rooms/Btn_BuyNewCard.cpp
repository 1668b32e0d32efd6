/*
 * Turns a tap on an offer's button into a purchase in the shop, at once or after a video. The
 * index is read from the button's name each time, because the shop renames its buttons after a
 * sale.
 */
#include "game/rooms/Btn_BuyNewCard.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/rooms/Magazine.h"

namespace game {

void Btn_BuyNewCard::EventClick() {
  if (!magazine || magazine->Buying() || magazine->Closing()) return;
  idx = Magazine::IndexOf(*node());
  if (!Magazine::IsVideoButton(*node())) {
    magazine->OnClickBtnBuy(*node());
    return;
  }
  if (!magazine->CanTake(idx)) {
    magazine->ShowNotice(magazine->textNoRoom);
    return;
  }
  // Without this, listeners from earlier taps would stay on the event and one raise would credit
  // the price several times.
  reward.RemoveAllListeners();
  engine::Ref<Btn_BuyNewCard> self(this);
  reward.AddListener([self] {
    if (self) self->EarnedReward();
  });
  magazine->RequestVideo(reward);
}

void Btn_BuyNewCard::EarnedReward() {
  if (!magazine || !magazine->costCards) return;
  idx = Magazine::IndexOf(*node());
  if (idx < 0 || static_cast<std::size_t>(idx) >= magazine->costCards->size()) return;
  // The video pays the price first, so the purchase never fails for lack of coins.
  magazine->Rooms().Records().dataHero.Money += (*magazine->costCards)[static_cast<std::size_t>(idx)];
  magazine->OnClickBtnBuy(*node());
}

}  // namespace game
