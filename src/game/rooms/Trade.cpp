/*
 * Runs one exchange of cards from offer to closing. StartWinTrade settles which hero card is on
 * offer, builds both card views and fades the group in; Btn_Trade then changes the inventory at
 * once and leaves only the departing cards to routines. The hero's offer lives in the room
 * records, the trader's card here and in its platform's record, so ClearDataCards has to empty all
 * three. While isImpulse is up the cards bob, and trading_ and closing_ shut out repeated presses.
 * The trader's card must be set before StartWinTrade, since the draw and the notice text depend on
 * it.
 */
#include "game/rooms/Trade.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"
#include "game/inventory/CardView.h"
#include "game/map/CardPlacers.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/TradePlatform.h"

namespace game {

namespace {
constexpr engine::Vec2 kHeroCardPlace{-250.f, 0.f};
constexpr engine::Vec2 kTraderCardPlace{250.f, 0.f};
}  // namespace

void Trade::OnEnable() { DynamicCamera::CameraActive(false); }

// closing_ is lowered nowhere else, so without this reset the back button would work only once.
// trading_ falls here too, for a window hidden before TakeNewCard has reached its end.
void Trade::OnDisable() {
  isImpulse = false;
  trading_ = false;
  closing_ = false;
  ClearShownCards();
  if (refusedNotice) refusedNotice->SetActive(false);
  rooms_->CameraOnUnlessBusy();
}

bool Trade::SearchCard(const AssetItem& card) const {
  const DataInventory& inventory = rooms_->Records().dataInventory;
  for (int index = 0; index < kBagPlaces; ++index) {
    const auto i = static_cast<std::size_t>(index);
    // One loop walks both arrays, and the index test limits the table row to its kTablePlaces
    // entries. Names are compared rather than pointers, so another record with the same name
    // counts as held.
    if (index < kTablePlaces && inventory.Items_Parent[i] && inventory.Items_Parent[i]->Name_En() == card.Name_En()) return true;
    if (inventory.Items_Children[i] && inventory.Items_Children[i]->Name_En() == card.Name_En()) return true;
  }
  return false;
}

void Trade::SetArrayAllCards() {
  const DataInventory& inventory = rooms_->Records().dataInventory;
  allCard.clear();
  for (int index = 0; index < kBagPlaces; ++index) {
    const auto i = static_cast<std::size_t>(index);
    // A card held in two places is added twice and is therefore twice as likely to be drawn.
    if (index < kTablePlaces && !IsEmptyCard(inventory.Items_Parent[i])) allCard.push_back(inventory.Items_Parent[i]);
    if (!IsEmptyCard(inventory.Items_Children[i])) allCard.push_back(inventory.Items_Children[i]);
  }
  SearchRandomCard(allCard);
}

void Trade::SearchRandomCard(const std::vector<const AssetItem*>& cards) {
  // Never the trader's own card: drawing among the others is the same as drawing again until
  // another comes, and it ends when the trader's card is all the hero holds.
  std::vector<const AssetItem*> others;
  for (const AssetItem* card : cards)
    if (card != tradeCard_) others.push_back(card);
  if (others.empty()) {
    // Clearing the kept offer as well as the flag makes HasOffer false, so StartWinTrade goes on
    // to its notice.
    SetOffer(nullptr);
    isRandomIdx = false;
    if (btn_Trade) btn_Trade->interactable = false;
    return;
  }
  SetOffer(others[static_cast<std::size_t>(rooms_->map->random.Range(0, static_cast<int>(others.size())))]);
  isRandomIdx = true;
}

void Trade::StartWinTrade() {
  ClearShownCards();
  const AssetItem* kept = inventoryCard();
  // A kept card is drawn anew when the hero no longer holds its name or when it is the very card
  // the trader offers. Without a trader's card the flag may still end up true, but HasOffer then
  // fails on tradeCard_.
  if (!kept || !SearchCard(*kept) || kept == tradeCard_) {
    isRandomIdx = false;
    SetArrayAllCards();
  } else {
    isRandomIdx = true;
  }
  if (refusedNotice) refusedNotice->SetActive(false);
  if (HasOffer()) {
    if (btn_Trade) btn_Trade->interactable = true;
    // Must be up before the bobs start, because a bob that finds it down ends for good.
    isImpulse = true;
    if (engine::Node* mine = RenderCards(*inventoryCard())) SetParameterCards(*mine, true);
    if (engine::Node* theirs = RenderCards(*tradeCard_)) SetParameterCards(*theirs, false);
    if (noOfferNotice) noOfferNotice->SetActive(false);
    // Two opposite fades running together would add and take away the same step, so the earlier
    // one is stopped first.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(FadeOffer(true), "Trade.FadeIn");
    return;
  }
  if (btn_Trade) btn_Trade->interactable = false;
  if (noOfferText) noOfferText->text = tradeCard_ ? textNothingToGive : textTraded;
  if (noOfferNotice) noOfferNotice->SetActive(true);
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(FadeOffer(false), "Trade.FadeOut");
}

engine::Node* Trade::RenderCards(const AssetItem& card) {
  if (!container) return nullptr;
  engine::Node* view = BuildCardView(*container, card, rooms_->Records().dataCards.PatternOf(card), rooms_->map->localization);
  rooms_->Dress(*view);
  return view;
}

// Here isTradeCard means the hero's card, the one given away. With kBob at 50 it first heads for y
// 50 and then for -50, at x -250, while the trader's card at x 250 starts downwards.
void Trade::SetParameterCards(engine::Node& card, bool isTradeCard) {
  const engine::Vec2 at = isTradeCard ? kHeroCardPlace : kTraderCardPlace;
  card.transform.position = at;
  card.transform.scale = {kCardScale, kCardScale};
  (isTradeCard ? inventoryCard_obj : tradeCard_obj) = &card;
  const engine::Vec2 up{at.x, at.y + kBob}, down{at.x, at.y - kBob};
  // The two cards bob in opposite directions.
  StartRoutine(isTradeCard ? UpAndDawnCard(&card, up, down) : UpAndDawnCard(&card, down, up), "Trade.Bob");
}

engine::Routine Trade::UpAndDawnCard(engine::Ref<engine::Node> card, engine::Vec2 first, engine::Vec2 second) {
  while (card && isImpulse) {
    for (const engine::Vec2 target : {first, second}) {
      float t = 0.f;
      while (card && isImpulse && t < 1.f) {
        co_await engine::NextFrame();
        t += runtime().time.deltaTime * 0.5f;
        // Both conditions are tested again because the card may be destroyed or the bobbing
        // stopped during the frame's wait. Btn_Trade lowers isImpulse so that this loop no longer
        // pulls against the routines that carry the cards away.
        if (card && isImpulse)
          card->transform.position = engine::Vec2::Lerp(card->transform.position, target, std::clamp(speedCurve.Evaluate(t), 0.f, 1.f));
      }
    }
  }
}

engine::Routine Trade::FadeOffer(bool in) {
  while (canvasGroup) {
    // The step comes before the test for an end; the other way round, a fade starting at 0 or 1
    // would stop without moving. It counts frames, not seconds: from 0 to 1 at 0.03 a step takes
    // 34 steps.
    canvasGroup->alpha = std::clamp(canvasGroup->alpha + (in ? kFadeStep : -kFadeStep), 0.f, 1.f);
    if (canvasGroup->alpha <= 0.f || canvasGroup->alpha >= 1.f) break;
    co_await engine::NextFrame();
  }
}

void Trade::Btn_Trade() {
  if (trading_ || closing_ || !HasOffer() || !btn_Trade || !btn_Trade->interactable) return;
  const AssetItem* mine = inventoryCard();
  // A card that would find no free place even once the hero's card has gone: no trade.
  if (!FitsInInventory(rooms_->Records().dataInventory, *tradeCard_, mine, rooms_->map->content.NullItem())) {
    if (refusedNotice) refusedNotice->SetActive(true);
    // Restarts the notice's time, so that the wait from an earlier refusal does not hide this one
    // too soon.
    if (notice_) StopRoutine(notice_);
    notice_ = StartRoutine(HideNotice(), "Trade.Notice");
    return;
  }
  trading_ = true;
  btn_Trade->interactable = false;
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(FadeOffer(false), "Trade.FadeOut");
  isImpulse = false;
  rooms_->map->PlaySound("trade");
  // The inventory has to change while the offer and tradeCard_ are still set, since ClearDataCards
  // wipes both. The routines receive the card views as arguments and need neither.
  SetNewCard();
  StartRoutine(TakeNewCard(tradeCard_obj), "Trade.Take");
  StartRoutine(DestroyInventoryCard(inventoryCard_obj), "Trade.Give");
  ClearDataCards();
}

void Trade::SetNewCard() {
  DataInventory& inventory = rooms_->Records().dataInventory;
  const int place = PlaceOf(inventory, inventoryCard());
  const AssetItem& nullItem = rooms_->map->content.NullItem();
  // Places are numbered through: those below kTablePlaces are on the table, the rest in the bag,
  // so kTablePlaces + 2 is Items_Children[2]. A negative place empties nothing. The hero's card
  // goes first so that its place is free when the trader's card is placed.
  if (place >= 0 && place < kTablePlaces) inventory.Items_Parent[static_cast<std::size_t>(place)] = &nullItem;
  if (place >= kTablePlaces) inventory.Items_Children[static_cast<std::size_t>(place - kTablePlaces)] = &nullItem;
  if (tradeCard_) Pathfinding_Trade placer(tradeCard_, inventory);
}

// The card moves to the centre while growing from 0.9 to full size, rests half a second, then
// drops out below. If the view vanishes midway the loops end but the routine runs on, so the
// notice still appears and trading_ still falls.
engine::Routine Trade::TakeNewCard(engine::Ref<engine::Node> card) {
  co_await engine::Wait(0.1);
  if (card) card->SetAsLastSibling();
  float t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    if (!card) break;
    const float c = std::clamp(speedCurve.Evaluate(t), 0.f, 1.f);
    card->transform.position = engine::Vec2::Lerp(card->transform.position, {0.f, 0.f}, c);
    const float s = card->transform.scale.x + (1.f - card->transform.scale.x) * c;
    card->transform.scale = {s, s};
  }
  co_await engine::Wait(0.5);
  t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.7f;
    if (card) card->transform.position = engine::Vec2::Lerp(card->transform.position, {0.f, -2000.f}, std::clamp(speedCurve.Evaluate(t), 0.f, 1.f));
  }
  if (card) Destroy(card.Get());
  // The trader has nothing left: the window now says so.
  if (noOfferText) noOfferText->text = textTraded;
  if (noOfferNotice) noOfferNotice->SetActive(true);
  trading_ = false;
}

engine::Routine Trade::DestroyInventoryCard(engine::Ref<engine::Node> card) {
  if (!card) co_return;
  const engine::Vec2 target{card->transform.position.x, 2000.f};
  float t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    if (card) card->transform.position = engine::Vec2::Lerp(card->transform.position, target, std::clamp(speedCurve.Evaluate(t), 0.f, 1.f));
  }
  if (card) Destroy(card.Get());
}

void Trade::ClearDataCards() {
  // The platform reads its record at every opening, so without this the trader would offer the
  // same card again on the hero's return.
  if (tradePlatform) tradePlatform->TradeCard(nullptr);
  SetOffer(nullptr);
  tradeCard_ = nullptr;
  isRandomIdx = false;
}

engine::Routine Trade::HideNotice() {
  co_await engine::Wait(kNoticeSeconds);
  if (refusedNotice) refusedNotice->SetActive(false);
}

void Trade::Btn_Back() {
  if (closing_) return;
  closing_ = true;
  rooms_->map->QuickFade();
  StartRoutine(Close(), "Trade.Close");
}

engine::Routine Trade::Close() {
  co_await engine::Wait(kCloseSeconds);
  ClearShownCards();
  node()->SetActive(false);
}

void Trade::ClearShownCards() {
  if (inventoryCard_obj) Destroy(inventoryCard_obj.Get());
  if (tradeCard_obj) Destroy(tradeCard_obj.Get());
  // Emptying the references lets a later call, such as the one from OnDisable after Close, find
  // nothing left to destroy.
  inventoryCard_obj.Reset();
  tradeCard_obj.Reset();
}

}  // namespace game
