// The shop window: up to three cards on a sideways row, each with its price in coins (the third
// offer is paid by watching a video instead), and a full heal for 5 coins or a video when the
// hero is hurt. The offers and prices are the shop room's own lists, so what is bought is gone
// from the room; a bought card rises, drops away and goes into the inventory (or the
// Enchantress's spell chest). Only one purchase runs at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetItem.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class Rewarded;
class ScrollOffers;

class Magazine : public engine::Component {
 public:
  static constexpr int kVideoOffer = 2;
  static constexpr int kHealPrice = 5;
  static constexpr double kNoticeSeconds = 2.0;
  static constexpr double kCloseSeconds = 0.25;
  static constexpr float kButtonDrop = 300.f;
  static constexpr float kHealGap = 700.f;
  static constexpr const char* kVideoPicture = "button_video";
  static constexpr const char* kButtonPrefix = "Btn_Buy_";

  explicit Magazine(RoomsEnv rooms) : rooms_(std::move(rooms)) {}

  // The shop room's lists, while the window is open.
  std::vector<const AssetItem*>* Cards = nullptr;
  std::vector<int>* costCards = nullptr;
  engine::Ref<engine::Node> container;
  engine::Prefab Btn_Buy, Btn_Ads, buyHp, ObjNameSizeCard;
  std::vector<engine::Vec2> isOneCard, isTwoCard, isThreeCard;
  engine::Ref<engine::Node> Event_NoBuy;
  engine::Ref<engine::Text> noticeText;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::Button> btn_Back;
  engine::Ref<engine::Text> textYouMoney, textYouDice, textYouHp;
  engine::Ref<engine::Node> redPanel_HP;
  engine::Ref<ScrollOffers> scrollCards;
  engine::Ref<Rewarded> rewarded;
  std::string UI_Sound_BtnBuy = "coin";
  float cardScale = 0.72f;
  std::vector<engine::Ref<engine::Node>> arrayBtn, arrayCards;
  engine::Ref<engine::Node> healOffer;
  // Notices, in the player's language.
  std::string textNoCoins = "Not enough coins", textNoVideo = "No video right now",
              textNoRoom = "No room in your backpack";

  void _Card(std::vector<const AssetItem*>& cards) { Cards = &cards; }
  // Three offers with two prices: the list itself grows a third price equal to the second.
  void _Cost(std::vector<int>& costs);
  void RenderAllCards();
  // The authored card positions for the number of offers; null for other counts.
  const std::vector<engine::Vec2>* SetPosValue() const;
  void SpawnBtnBuy(int idx, engine::Vec2 posCard);
  void SpawnNameSizeCard(const AssetItem& card, engine::Node& objCard);
  void SpawnBaffHp();
  void BindingScrollView();
  void ClearContentFolder();
  // A purchase attempt for the offer of `button` (its index is the digit at index 8 of its name).
  void OnClickBtnBuy(engine::Node& button);
  void SetBarHp();
  void SetCounterMoney(int money);
  // Bound to the back button.
  void Btn_Back();
  // The full heal was bought: the hero's health, the map counters, the shop's bar.
  void UpdateHp();
  void ShowNotice(const std::string& text);
  // Offer `idxCard` would find a place (or goes to the spell chest).
  bool CanTake(int idxCard) const;
  // Asks the advertising facade for a video that raises `reward` once watched; without a video
  // ready the notice says so and nothing else happens.
  void RequestVideo(const engine::Event<>& reward);
  bool Buying() const { return buying_; }
  bool Closing() const { return closing_; }
  static int IndexOf(const engine::Node& button);
  static bool IsVideoButton(const engine::Node& button);
  RoomsEnvironment& Rooms() const { return *rooms_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BuyCard(int idxCard, engine::Ref<engine::Node> button);
  engine::Routine HideNotice();
  engine::Routine Close();
  void SetButtonsAccept(bool on);

  RoomsEnv rooms_;
  bool buying_ = false;
  bool closing_ = false;
  engine::RoutineHandle notice_;
};

}  // namespace game
