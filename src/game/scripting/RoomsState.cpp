/*
 * Reports the room windows for the state dump and, for the map's dump, what a room object holds.
 * RoomsDump finds the four windows whether open or not, names the open one and adds a section for
 * it from the matching dump function. RoomDetails works without the windows, reading the platform
 * component on the room's own node. In both, null marks something absent, so a reader can tell it
 * from an empty text or list.
 */
#include "game/scripting/RoomsState.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/rooms/Anvil.h"
#include "game/rooms/AnvilPlatform.h"
#include "game/rooms/BuyHpInMagazin.h"
#include "game/rooms/Chest.h"
#include "game/rooms/ChestPlatform.h"
#include "game/rooms/Magazine.h"
#include "game/rooms/MagazinePlatform.h"
#include "game/rooms/Trade.h"
#include "game/rooms/TradePlatform.h"
#include "game/scripting/StateDump.h"

namespace game::scripting {

using nlohmann::json;

namespace {

// The search passes true and so can return a closed window; callers ask Open before treating it as
// shown. Null when no root has one.
template <class T>
T* FindAny(const engine::Runtime& runtime) {
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>(true)) return c;
  return nullptr;
}

// Accepts null, so a window that was not found simply counts as closed.
bool Open(const engine::Component* window) { return window && window->node()->ActiveInHierarchy(); }

json Name(const AssetItem* card) { return card ? json(card->Name_En()) : json(nullptr); }

// Three results: null while the notice is hidden, its text when it has a label, and true when it
// is up without one. Comparing the result with null therefore tells whether it is up.
json Shown(const engine::Ref<engine::Node>& notice) {
  if (!notice || !notice->ActiveSelf()) return nullptr;
  const auto* text = notice->GetComponentInChildren<engine::Text>();
  return text ? json(text->text) : json(true);
}

json ShopDump(const Magazine& shop) {
  json offers = json::array();
  for (const auto& button : shop.arrayBtn) {
    // Buttons being destroyed are skipped, so a place in offers may differ from one in arrayBtn;
    // the button name identifies the offer.
    if (!button || button->DestroyRequested()) continue;
    const int i = Magazine::IndexOf(*button);
    // The index comes from the button and is checked against the cards here and against the costs
    // separately below. An index of 3 with three cards gives a null card, but still a cost if
    // there are four costs.
    const bool known = shop.Cards && i >= 0 && static_cast<std::size_t>(i) < shop.Cards->size();
    offers.push_back({{"button", button->Name()},
                      {"card", known ? Name((*shop.Cards)[static_cast<std::size_t>(i)]) : json(nullptr)},
                      {"cost", shop.costCards && i >= 0 && static_cast<std::size_t>(i) < shop.costCards->size()
                                   ? json((*shop.costCards)[static_cast<std::size_t>(i)])
                                   : json(nullptr)},
                      {"video", Magazine::IsVideoButton(*button)}});
  }
  // Null once the heal offer is gone or being destroyed; otherwise the component tells bought from
  // offered.
  const auto* heal = shop.healOffer && !shop.healOffer->DestroyRequested() ? shop.healOffer->GetComponent<BuyHpInMagazin>() : nullptr;
  return {{"offers", std::move(offers)},
          {"heal", heal ? json(heal->Bought() ? "bought" : "offered") : json(nullptr)},
          {"buying", shop.Buying()},
          {"notice", Shown(shop.Event_NoBuy)},
          {"money", shop.textYouMoney ? json(shop.textYouMoney->text) : json(nullptr)}};
}

json AnvilDump(const Anvil& anvil) {
  json icons = json::array();
  for (const auto& icon : anvil.allCards) {
    const engine::Node* name = icon && !icon->DestroyRequested() ? icon->FindDeep("Name") : nullptr;
    const auto* text = name ? name->GetComponent<engine::Text>() : nullptr;
    // An icon without a readable name still adds a null, so places here match those in allCards.
    icons.push_back(text ? json(text->text) : json(nullptr));
  }
  return {{"nowIdx", anvil.nowIdx},         {"chosen", Name(anvil.ChosenCard())},
          {"next", Name(anvil.ChosenNextCard())}, {"forging", anvil.Forging()},
          {"noUpgrade", Shown(anvil.noUpgradeNotice) != nullptr}, {"icons", std::move(icons)}};
}

json TradeDump(const Trade& trade) {
  return {{"offer", trade.HasOffer()},
          {"hero", Name(trade.inventoryCard())},
          {"trader", Name(trade.NowTradeCard())},
          {"trading", trade.Trading()},
          {"notice", Shown(trade.noOfferNotice)},
          {"refused", Shown(trade.refusedNotice) != nullptr}};
}

json RoomsDump(const engine::Runtime& runtime) {
  Chest* chest = FindAny<Chest>(runtime);
  // The chest window stands for the whole set: without it the entry is null and the other windows
  // are not looked for.
  if (!chest) return nullptr;
  Magazine* shop = FindAny<Magazine>(runtime);
  Anvil* anvil = FindAny<Anvil>(runtime);
  Trade* trade = FindAny<Trade>(runtime);
  json out = json::object();
  // One name at most is given, in this order of preference, but a section is written below for
  // each open window.
  out["window"] = Open(chest) ? "chest" : Open(shop) ? "shop" : Open(anvil) ? "anvil" : Open(trade) ? "trade" : json(nullptr);
  if (Open(chest))
    out["chest"] = {{"card", Name(chest->card())}, {"takeAccepted", chest->TakeAccepted()}, {"noRoom", chest->WarnsNoRoom()},
                    {"title", chest->title ? json(chest->title->text) : json(nullptr)}};
  if (Open(shop)) out["shop"] = ShopDump(*shop);
  if (Open(anvil)) out["anvil"] = AnvilDump(*anvil);
  if (Open(trade)) out["trade"] = TradeDump(*trade);
  // The hero's card a trader keeps on offer, between visits.
  if (trade) out["tradeOffer"] = Name(trade->inventoryCard());
  // Stays null while the box is closed; an open box with no named cards gives an empty list.
  json mystery = nullptr;
  // Looked up beside the chest window, under the same parent, so a chest without a parent gives no
  // box.
  if (engine::Node* window = chest->node()->Parent() ? chest->node()->Parent()->Find("MysteryBox") : nullptr;
      window && window->ActiveSelf()) {
    mystery = json::array();
    for (const auto& card : window->FindDeep("folderCards")->Children())
      if (!card->DestroyRequested())
        if (const engine::Node* name = card->Find("Name"))
          if (const auto* text = name->GetComponent<engine::Text>()) mystery.push_back(text->text);
  }
  out["mystery"] = std::move(mystery);
  return out;
}

// A null card becomes an empty text and is not dropped, which keeps each card at its own place in
// the list.
std::vector<std::string> Names(const std::vector<const AssetItem*>& cards) {
  std::vector<std::string> out;
  for (const AssetItem* c : cards) out.push_back(c ? c->Name_En() : "");
  return out;
}

}  // namespace

// The first matching component decides. Null means the room has no extra fields, and the map's
// dump then adds none.
json RoomDetails(const engine::Node& roomObject) {
  if (const auto* chest = roomObject.GetComponent<ChestPlatform>()) return {{"card", Name(chest->Card())}};
  if (const auto* shop = roomObject.GetComponent<MagazinePlatform>())
    return {{"cards", Names(shop->State().cards)}, {"costs", shop->State().costCards}};
  if (roomObject.GetComponent<AnvilPlatform>()) return {{"used", false}};
  if (const auto* trade = roomObject.GetComponent<TradePlatform>()) return {{"card", Name(trade->tradeCard())}};
  return nullptr;
}

// The lambda holds a reference and reads the scene at each call, so the runtime must outlive the
// providers' use of it.
void RegisterRoomsState(StateProviders& providers, const engine::Runtime& runtime) {
  providers.Register("rooms", [&runtime] { return RoomsDump(runtime); });
}

}  // namespace game::scripting
