/*
 * Runs the shop window: RenderAllCards lays out the cards with their buy buttons and scroll stops,
 * OnClickBtnBuy checks and charges a purchase, and BuyCard animates and delivers it. Cards,
 * costCards, arrayCards and arrayBtn are parallel lists, so a sale removes the sold entry from
 * each and renumbers the buttons. Cards and costCards are only pointed to and must be set before
 * rendering; OnDisable drops them. The flags buying_ and closing_ keep a sale and a closing from
 * overlapping.
 */
#include "game/rooms/Magazine.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/inventory/CardView.h"
#include "game/map/CardPlacers.h"
#include "game/map/DynamicCamera.h"
#include "game/map/SetCounterMainMap.h"
#include "game/rooms/Btn_BuyNewCard.h"
#include "game/rooms/BuyHpInMagazin.h"
#include "game/rooms/ScrollOffers.h"
#include "game/services/AdsManager.h"
#include "game/services/Rewarded.h"

namespace game {

// Two prices are stretched to three by repeating the second: {10, 20} becomes {10, 20, 20}. The
// caller's own vector is changed and kept by address, so it must outlive its use here.
void Magazine::_Cost(std::vector<int>& costs) {
  if (costs.size() == 2) costs.push_back(costs[1]);
  costCards = &costs;
}

void Magazine::OnEnable() {
  DynamicCamera::CameraActive(false);
  const DataHero& hero = rooms_->Records().dataHero;
  SetCounterMoney(hero.Money);
  if (textYouDice) textYouDice->text = "x" + std::to_string(hero.NumberDicey);
  SetBarHp();
}

// Returns the window to its unrendered state. Close leaves closing_ set, so the reset here is what
// lets the shop sell and close again at the next opening.
void Magazine::OnDisable() {
  if (container)
    for (const auto& child : container->Children()) Destroy(child.get());
  arrayBtn.clear();
  arrayCards.clear();
  if (scrollCards) {
    scrollCards->PosBinding.clear();
    scrollCards->CountPoint = 3;
  }
  if (Event_NoBuy) Event_NoBuy->SetActive(false);
  Cards = nullptr;
  costCards = nullptr;
  buying_ = false;
  closing_ = false;
  rooms_->CameraOnUnlessBusy();
}

// The layout depends on the number of cards; none, or more than three, gives null, which makes
// RenderAllCards and SpawnBaffHp do nothing.
const std::vector<engine::Vec2>* Magazine::SetPosValue() const {
  switch (Cards ? Cards->size() : 0) {
    case 1: return &isOneCard;
    case 2: return &isTwoCard;
    case 3: return &isThreeCard;
    default: return nullptr;
  }
}

void Magazine::RenderAllCards() {
  arrayBtn.clear();
  arrayCards.clear();
  const std::vector<engine::Vec2>* positions = SetPosValue();
  if (!positions || !container || !costCards || positions->size() < Cards->size()) return;
  const GameRecords& records = rooms_->Records();
  for (std::size_t i = 0; i < Cards->size(); ++i) {
    const AssetItem& card = *(*Cards)[i];
    engine::Node* view = BuildCardView(*container, card, records.dataCards.PatternOf(card), rooms_->map->localization);
    rooms_->Dress(*view);
    view->transform.position = (*positions)[i];
    view->transform.scale = {cardScale, cardScale};
    SpawnBtnBuy(static_cast<int>(i), (*positions)[i]);
    SpawnNameSizeCard(card, *view);
    arrayCards.emplace_back(view);
  }
  // The stops are rebuilt before SpawnBaffHp appends its own, and the jump comes last, when the
  // list is complete.
  BindingScrollView();
  if (records.dataHero.HP != records.dataHero.maxHP) SpawnBaffHp();
  if (scrollCards) scrollCards->JumpTo(1);
}

void Magazine::SpawnBtnBuy(int idx, engine::Vec2 posCard) {
  // The index decides only at spawning which offer is paid by video; later the button is known by
  // its picture, because renumbering may change its index.
  const bool video = idx == kVideoOffer;
  engine::Node* button = (video ? Btn_Ads : Btn_Buy).Instantiate(container.Get(), {posCard.x, posCard.y - kButtonDrop});
  button->SetName(kButtonPrefix + std::to_string(idx));
  if (!video && costCards && static_cast<std::size_t>(idx) < costCards->size())
    if (engine::Node* price = button->GetChild(0))
      if (auto* text = price->GetComponent<engine::Text>()) text->text = std::to_string((*costCards)[static_cast<std::size_t>(idx)]);
  auto* buy = button->AddComponent<Btn_BuyNewCard>(engine::Ref<Magazine>(this));
  buy->idx = idx;
  if (auto* press = button->GetComponent<engine::Button>()) {
    engine::Ref<Btn_BuyNewCard> target(buy);
    press->onClick.AddListener([target] {
      if (target) target->EventClick();
    });
  }
  arrayBtn.emplace_back(button);
}

void Magazine::SpawnNameSizeCard(const AssetItem& card, engine::Node& objCard) {
  if (!ObjNameSizeCard) return;
  engine::Node* label = ObjNameSizeCard.Instantiate(&objCard);
  if (auto* text = label->GetComponentInChildren<engine::Text>(true))
    text->text = rooms_->map->localization.Get("Menu/Size") + " " + std::to_string(card.SizeIcon());
}

// Each stop is the negative of a card's x, the shift that brings that card to 0: a card at 300
// gives -300. Unless there are exactly three cards, the outer stops collapse onto the middle one.
void Magazine::BindingScrollView() {
  if (!scrollCards) return;
  scrollCards->CountPoint = 3;
  scrollCards->PosBinding.clear();
  for (const engine::Vec2& p : isThreeCard) scrollCards->PosBinding.push_back({-p.x, 0.f});
  scrollCards->PosBinding.resize(3);
  if (!Cards || Cards->size() != 3) scrollCards->PosBinding[0] = scrollCards->PosBinding[2] = scrollCards->PosBinding[1];
}

// Puts the heal offer kHealGap to the right of the last card and adds the matching stop: a last
// card at 300 and a gap of 100 would give 400 and -400. Without cards there is no layout, so no
// heal offer either.
void Magazine::SpawnBaffHp() {
  const std::vector<engine::Vec2>* positions = SetPosValue();
  if (!positions || positions->empty() || !buyHp) return;
  const float last = positions->back().x;
  if (scrollCards) {
    scrollCards->PosBinding.push_back({-kHealGap - last, 0.f});
    scrollCards->CountPoint += 1;
  }
  engine::Node* offer = buyHp.Instantiate(container.Get(), {last + kHealGap, 30.f});
  auto* heal = offer->AddComponent<BuyHpInMagazin>(engine::Ref<Magazine>(this));
  engine::Ref<BuyHpInMagazin> target(heal);
  if (engine::Node* coins = offer->FindDeep("Btn_HpMoney"))
    if (auto* press = coins->GetComponent<engine::Button>()) press->onClick.AddListener([target] {
        if (target) target->HpMoney();
      });
  if (engine::Node* video = offer->FindDeep("Btn_HpAd"))
    if (auto* press = video->GetComponent<engine::Button>()) press->onClick.AddListener([target] {
        if (target) target->HpAd();
      });
  healOffer = offer;
}

void Magazine::ClearContentFolder() {
  if (container)
    for (const auto& child : container->Children()) Destroy(child.get());
}

// The index is the single digit at position 8 of the name, so kButtonPrefix has to be eight
// characters long. A shorter name, or one without a digit there, yields -1.
int Magazine::IndexOf(const engine::Node& button) {
  const std::string& name = button.Name();
  return name.size() > 8 && name[8] >= '0' && name[8] <= '9' ? name[8] - '0' : -1;
}

bool Magazine::IsVideoButton(const engine::Node& button) {
  const auto* picture = button.GetComponent<engine::Image>();
  return picture && picture->sprite == kVideoPicture;
}

// Coins leave only after the index, the money and the free place have been checked, so a refused
// purchase costs nothing. The video path also comes through here, after its price has been
// credited.
void Magazine::OnClickBtnBuy(engine::Node& button) {
  if (buying_ || closing_ || !Cards || !costCards) return;
  const int i = IndexOf(button);
  if (i < 0 || static_cast<std::size_t>(i) >= Cards->size() || static_cast<std::size_t>(i) >= costCards->size()) return;
  DataHero& hero = rooms_->Records().dataHero;
  const int price = (*costCards)[static_cast<std::size_t>(i)];
  if (hero.Money < price) {
    ShowNotice(textNoCoins);
    return;
  }
  // A card that would find no free place is not sold: the coins would buy nothing.
  if (!CanTake(i)) {
    ShowNotice(textNoRoom);
    return;
  }
  rooms_->map->PlaySound(UI_Sound_BtnBuy);
  hero.Money -= price;
  SetCounterMoney(hero.Money);
  if (btn_Back) btn_Back->interactable = false;
  StartRoutine(BuyCard(i, engine::Ref<engine::Node>(&button)), "Magazine.Buy");
}

void Magazine::SetButtonsAccept(bool on) {
  for (const auto& b : arrayBtn)
    if (b)
      if (auto* press = b->GetComponent<engine::Button>()) press->interactable = on;
}

// Flies the card to the centre for 1 s, drops it for another, then hands it over and removes the
// offer from the lists. References and indexes are tested again after the waits because the
// objects may be gone by then.
engine::Routine Magazine::BuyCard(int idxCard, engine::Ref<engine::Node> button) {
  buying_ = true;
  const auto i = static_cast<std::size_t>(idxCard);
  SetButtonsAccept(false);
  arrayBtn.erase(std::remove_if(arrayBtn.begin(), arrayBtn.end(), [&](const auto& b) { return b == button; }), arrayBtn.end());
  if (button) Destroy(button.Get());
  engine::Ref<engine::Node> card = i < arrayCards.size() ? arrayCards[i] : engine::Ref<engine::Node>();
  if (card) card->SetParent(node(), true);
  double t = 0.0;
  while (card && t < 1.0) {
    const float c = std::clamp(speedCurve.Evaluate(static_cast<float>(t)), 0.f, 1.f);
    // Interpolating from the current position makes the steps compound: at c = 0.5 half the
    // remaining way is covered each frame. The scale factor grows from 1 to 1.2 within the first
    // 0.2 s and then holds.
    card->transform.position = engine::Vec2::Lerp(card->transform.position, {0.f, 0.f}, c);
    const float s = cardScale * std::clamp(static_cast<float>(t) + 1.f, 1.f, 1.2f);
    card->transform.scale = {s, s};
    co_await engine::NextFrame();
    t += static_cast<double>(runtime().time.deltaTime);
  }
  t = 0.0;
  while (card && t < 1.0) {
    const float c = std::clamp(speedCurve.Evaluate(static_cast<float>(t)), 0.f, 1.f);
    // The fall reaches 8000 units per second at c = 1; at c = 0.5 a frame of 0.02 s moves the card
    // down by 80.
    card->transform.position.y -= 2000.f * c * runtime().time.deltaTime * 4.f;
    co_await engine::NextFrame();
    t += static_cast<double>(runtime().time.deltaTime);
  }
  if (card) Destroy(card.Get());
  // Read before the erasures below, after which index i means the next offer.
  const AssetItem* bought = Cards && i < Cards->size() ? (*Cards)[i] : nullptr;
  if (bought) {
    if (rooms_->GivesToSpellBook()) {
      rooms_->map->QuickFade();
      co_await engine::Wait(kCloseSeconds);
      rooms_->openSpellBookChest(*bought);
    } else {
      Pathfinding_Magazine placer(bought, rooms_->Records().dataInventory);
    }
  }
  if (Cards && i < Cards->size()) Cards->erase(Cards->begin() + static_cast<std::ptrdiff_t>(i));
  if (i < arrayCards.size()) arrayCards.erase(arrayCards.begin() + static_cast<std::ptrdiff_t>(i));
  if (costCards && i < costCards->size()) costCards->erase(costCards->begin() + static_cast<std::ptrdiff_t>(i));
  // With offer 1 of 0, 1 and 2 sold, the button named 2 becomes 1, matching the shortened card and
  // price lists.
  for (std::size_t j = 0; j < arrayBtn.size(); ++j)
    if (arrayBtn[j]) {
      arrayBtn[j]->SetName(kButtonPrefix + std::to_string(j));
      if (auto* buy = arrayBtn[j]->GetComponent<Btn_BuyNewCard>()) buy->idx = static_cast<int>(j);
    }
  SetButtonsAccept(true);
  if (btn_Back) btn_Back->interactable = true;
  buying_ = false;
}

void Magazine::SetBarHp() {
  const DataHero& hero = rooms_->Records().dataHero;
  if (textYouHp) textYouHp->text = std::to_string(hero.HP) + "/" + std::to_string(hero.maxHP);
  if (!redPanel_HP || !redPanel_HP->Parent()) return;
  const float full = redPanel_HP->Parent()->transform.size.x;
  // The bar is a share of its parent's width: 30 of 40 health on a width of 200 gives 150.
  // Negative health counts as 0, and a maximum of 0 shows a full bar.
  const float part = hero.maxHP > 0 && hero.HP < hero.maxHP ? static_cast<float>(std::max(0, hero.HP)) / static_cast<float>(hero.maxHP) : 1.f;
  redPanel_HP->transform.size.x = full * part;
}

void Magazine::SetCounterMoney(int money) {
  if (textYouMoney) textYouMoney->text = std::to_string(money);
}

void Magazine::UpdateHp() {
  DataHero& hero = rooms_->Records().dataHero;
  hero.HP = hero.maxHP;
  if (rooms_->map->counters) rooms_->map->counters->UpdateCounters();
  SetBarHp();
}

bool Magazine::CanTake(int idxCard) const {
  if (!Cards || idxCard < 0 || static_cast<std::size_t>(idxCard) >= Cards->size()) return false;
  return rooms_->GivesToSpellBook() || FitsInInventory(rooms_->Records().dataInventory, *(*Cards)[static_cast<std::size_t>(idxCard)],
                                                       nullptr, rooms_->map->content.NullItem());
}

void Magazine::RequestVideo(const engine::Event<>& reward) {
  if (!AdsManager::Instance || !AdsManager::Instance->Initialized() || !AdsManager::Instance->IsVideoLoaded() || !rewarded) {
    ShowNotice(textNoVideo);
    return;
  }
  // The reward is registered before the ad is enabled, so it is in place when the video ends.
  rewarded->NewEvent(reward);
  rewarded->EnableAd();
}

void Magazine::ShowNotice(const std::string& text) {
  if (!Event_NoBuy) return;
  if (noticeText) noticeText->text = text;
  Event_NoBuy->SetActive(true);
  // Stopping the earlier timer gives the new notice its full time; the old one would hide it too
  // soon.
  if (notice_) StopRoutine(notice_);
  notice_ = StartRoutine(HideNotice(), "Magazine.Notice");
}

engine::Routine Magazine::HideNotice() {
  co_await engine::Wait(kNoticeSeconds);
  if (Event_NoBuy) Event_NoBuy->SetActive(false);
}

void Magazine::Btn_Back() {
  if (buying_ || closing_) return;
  closing_ = true;
  rooms_->map->QuickFade();
  StartRoutine(Close(), "Magazine.Close");
}

engine::Routine Magazine::Close() {
  co_await engine::Wait(kCloseSeconds);
  if (rooms_->map->counters) rooms_->map->counters->UpdateCounters();
  // Every shown offer goes, whatever its place in the lists.
  for (const auto& b : arrayBtn)
    if (b) Destroy(b.Get());
  for (const auto& c : arrayCards)
    if (c) Destroy(c.Get());
  arrayBtn.clear();
  arrayCards.clear();
  // Deactivation triggers OnDisable, which resets the remaining state and asks for the camera
  // back.
  node()->SetActive(false);
}

}  // namespace game
