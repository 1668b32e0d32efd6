// The trade window: one of the hero's cards, drawn at random, against the trader's card, the two
// bobbing in opposite directions. The trade button swaps them: the hero's card leaves the
// inventory and the trader's card is placed into it. The drawn card stays the offer while the
// hero holds a card of its name, across reopenings and trader rooms. A trade whose card would
// find no free place is refused with a notice; a trader without a card, or a hero with nothing
// else to give, shows no offer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetItem.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class TradePlatform;

class Trade : public engine::Component {
 public:
  static constexpr double kNoticeSeconds = 2.0;
  static constexpr double kCloseSeconds = 0.25;
  static constexpr float kFadeStep = 0.03f;
  static constexpr float kCardScale = 0.9f;
  static constexpr float kBob = 50.f;

  explicit Trade(RoomsEnv rooms) : rooms_(std::move(rooms)) {}

  engine::Ref<engine::Node> container;
  engine::Ref<engine::Button> btn_Trade, btn_Back;
  engine::Ref<engine::Node> inventoryCard_obj, tradeCard_obj;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the offer: both cards and the button
  engine::Ref<engine::Node> noOfferNotice, refusedNotice;
  engine::Ref<engine::Text> noOfferText;
  std::string textTraded = "The trader has nothing left to trade",
              textNothingToGive = "You have no card the trader would take";
  engine::Ref<TradePlatform> tradePlatform;
  std::vector<const AssetItem*> allCard;
  bool isImpulse = true;
  bool isRandomIdx = false;

  // The hero's card on offer: kept in the run's room records between openings.
  const AssetItem* inventoryCard() const { return rooms_->Rooms().tradeOffer; }
  const AssetItem* NowTradeCard() const { return tradeCard_; }
  void NowTradeCard(const AssetItem* card) { tradeCard_ = card; }

  // Builds the offer; the trader room calls it after showing the window.
  void StartWinTrade();
  // The hero holds a card of the same name as `card`.
  bool SearchCard(const AssetItem& card) const;
  void SetArrayAllCards();
  void SearchRandomCard(const std::vector<const AssetItem*>& cards);
  engine::Node* RenderCards(const AssetItem& card);
  void SetParameterCards(engine::Node& card, bool isTradeCard);
  // Bound to the trade button.
  void Btn_Trade();
  void SetNewCard();
  // Bound to the back button.
  void Btn_Back();
  void ClearDataCards();
  bool HasOffer() const { return isRandomIdx && tradeCard_ && inventoryCard(); }
  bool Trading() const { return trading_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine UpAndDawnCard(engine::Ref<engine::Node> card, engine::Vec2 first, engine::Vec2 second);
  engine::Routine FadeOffer(bool in);
  engine::Routine TakeNewCard(engine::Ref<engine::Node> card);
  engine::Routine DestroyInventoryCard(engine::Ref<engine::Node> card);
  engine::Routine HideNotice();
  engine::Routine Close();
  void SetOffer(const AssetItem* card) { rooms_->Rooms().tradeOffer = card; }
  void ClearShownCards();

  RoomsEnv rooms_;
  const AssetItem* tradeCard_ = nullptr;
  bool trading_ = false;
  bool closing_ = false;
  engine::RoutineHandle fade_, notice_;
};

}  // namespace game
