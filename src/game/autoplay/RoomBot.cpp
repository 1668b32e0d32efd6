/*
 * Plays at most one room window per tick, finding it by a search of the scene's roots and working
 * it through the window's own controls. Tick tries the windows in a fixed order, and a window that
 * is open holds the tick even when the bot can only wait for it. With none open, the shop visit is
 * closed off, a damage card may come out of the bag, and false lets the map go on. WorthVisiting
 * judges rooms from outside by related tests; it shares declined_ with the window methods, so a
 * room left for want of a good move is not chosen again.
 */
#include "game/autoplay/RoomBot.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"
#include "game/inventory/PathfindingForInventory.h"
#include "game/map/MovomentHero.h"
#include "game/map/RoomPlatform.h"
#include "game/rooms/Anvil.h"
#include "game/rooms/AnvilPlatform.h"
#include "game/rooms/BuyHpInMagazin.h"
#include "game/rooms/Chest.h"
#include "game/rooms/ChestPlatform.h"
#include "game/rooms/Magazine.h"
#include "game/rooms/MagazinePlatform.h"
#include "game/rooms/Trade.h"
#include "game/rooms/TradePlatform.h"
#include "game/specials/SpellBookChest.h"

namespace game {

namespace {

template <class T>
T* FindAny(engine::Runtime& runtime) {
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>(true)) return c;
  return nullptr;
}

// FindAny can return a window that is present but hidden, so being active in the hierarchy is what
// counts as open here.
template <class T>
T* OpenWindow(engine::Runtime& runtime) {
  T* window = FindAny<T>(runtime);
  return window && window->node()->ActiveInHierarchy() ? window : nullptr;
}

// A missing button counts as a click that did nothing, so callers need no null check of their own.
bool Press(engine::Button* button) { return button && button->Click(); }

bool Press(const engine::Node* node) { return node && Press(node->GetComponent<engine::Button>()); }

// The card finds a free place on the battle table (where it plays), not only in the bag.
bool FitsOnTable(const DataInventory& inventory, const AssetItem& card) {
  // The search runs on a copy of the table, so asking whether a card fits leaves the real
  // inventory as it was.
  DataInventory trial;
  trial.Items_Parent = inventory.Items_Parent;
  PathfindingForInventory placer(trial, &card);
  return placer.PathfindingParent();
}

// Below 70% of full health, in whole numbers: with maxHP 30, 20 is hurt (200 < 210) and 21 is not.
bool Hurt(const DataHero& hero) { return hero.HP * 10 < hero.maxHP * 7; }

}  // namespace

RoomsUsed RoomBot::TakeCounts() {
  RoomsUsed counts = used_;
  used_ = {};
  return counts;
}

bool RoomBot::PlaySpellChest() {
  SpellBookChest* chest = FindAny<SpellBookChest>(runtime_);
  if (!chest || !chest->IsOpen()) return false;
  // The die value of the weakest spell (an empty value first) takes the new card.
  int value = 0, weakest = 1 << 20;
  // An empty value counts as -1, below a card worth 0 or more, and the strict comparison keeps the
  // lowest index on a tie. Worths of 3, empty, 2 give value 1.
  for (int i = 0; i < kSpellValues; ++i) {
    const AssetItem* spell = records_.dataInventory.Items_Children[static_cast<std::size_t>(i)];
    const int worth = IsEmptyCard(spell) ? -1 : CardWorth(records_.dataCards, *spell);
    if (worth < weakest) {
      weakest = worth;
      value = i;
    }
  }
  chest->ActivationIconDice(value);
  chest->BtnSet();
  return true;
}

// The short-circuit stops at the first open window, so two windows are never played in one tick.
bool RoomBot::Tick() {
  if (PlaySpellChest() || PlayChest() || PlayShop() || PlayAnvil() || PlayTrade()) return true;
  // A shop visit is counted here, once the window is gone, and not at the purchase: three cards
  // bought in one visit still make one shop.
  if (shopOpen_) {
    if (boughtThisVisit_) ++used_.shops;
    shopOpen_ = false;
    boughtThisVisit_ = false;
  }
  current_ = nullptr;
  ArmFromBag();
  return false;
}

// Runs only while no room window is open. It either ends with a damage card on the table or gives
// up when the bag has no empty place, no damage card, or no way to make room.
void RoomBot::ArmFromBag() {
  DataInventory& inventory = records_.dataInventory;
  for (const AssetItem* card : inventory.Items_Parent)
    if (card && !IsEmptyCard(card) && card->isDamageCard()) return;
  // Taking a card out means writing the empty card in its place, so one is borrowed from the bag;
  // a bag without one ends the attempt.
  const AssetItem* nullItem = nullptr;
  for (const AssetItem* card : inventory.Items_Children)
    if (card && IsEmptyCard(card)) nullItem = card;
  if (!nullItem) return;
  for (std::size_t i = 0; i < inventory.Items_Children.size(); ++i) {
    const AssetItem* card = inventory.Items_Children[i];
    if (!card || IsEmptyCard(card) || !card->isDamageCard()) continue;
    // No room: the first column's cards (none of them hurts) go to the bag to make some.
    if (!FitsOnTable(inventory, *card)) {
      // The table is one list holding two rows, so the place below 0 is half the size: with six
      // places, 0 and 3.
      const int top = 0, below = static_cast<int>(inventory.Items_Parent.size()) / 2;
      for (const int place : {top, below}) {
        const AssetItem* moved = inventory.Items_Parent[static_cast<std::size_t>(place)];
        if (!moved || IsEmptyCard(moved)) continue;
        // The bag is tried on a copy first, so a card leaves the table only when the bag has a
        // place for it. If the second card finds none, the first one stays in the bag.
        DataInventory trial;
        trial.Items_Children = inventory.Items_Children;
        if (!PathfindingForInventory(trial, moved).PathfindingChildren()) return;
        RemoveCard(inventory.Items_Parent, place, *nullItem);
        PathfindingForInventory(inventory, moved).PathfindingChildren();
      }
      if (!FitsOnTable(inventory, *card)) return;
    }
    // The card's pointer was read before its bag place is emptied, so it can still be placed on
    // the table afterwards.
    RemoveCard(inventory.Items_Children, static_cast<int>(i), *nullItem);
    PathfindingForInventory(inventory, card).PathfindingParent();
    return;
  }
}

// Returns true for as long as the window is open, pressed or not; the chest is counted only when
// the click is accepted.
bool RoomBot::PlayChest() {
  Chest* chest = OpenWindow<Chest>(runtime_);
  if (!chest) return false;
  if (chest->TakeAccepted() && !chest->Taking() && Press(chest->Btn_Take.Get())) ++used_.chests;
  return true;
}

// One step per tick: heal first, then the best card, then leave. Buying a card keeps the visit
// going, so the next tick chooses again with the money and table space that remain.
bool RoomBot::PlayShop() {
  Magazine* shop = OpenWindow<Magazine>(runtime_);
  if (!shop) return false;
  // On the first tick of a visit it notes the room object under the hero's platform, the same
  // first child that WorthVisiting looks up in declined_.
  if (!shopOpen_) {
    shopOpen_ = true;
    const MovomentHero* hero = FindAny<MovomentHero>(runtime_);
    current_ = hero && hero->gabPlatform ? hero->gabPlatform->GetChild(0) : nullptr;
  }
  if (shop->Buying() || shop->Closing() || !shop->Cards || !shop->costCards) return true;
  DataHero& hero = records_.dataHero;
  if (shop->healOffer && Hurt(hero) && hero.Money >= Magazine::kHealPrice)
    if (auto* heal = shop->healOffer->GetComponent<BuyHpInMagazin>(); heal && !heal->Bought()) {
      Press(shop->healOffer->FindDeep("Btn_HpMoney"));
      return true;
    }
  // The best card it can pay in coins that goes onto the table.
  const engine::Node* best = nullptr;
  int bestWorth = -1;
  for (const auto& button : shop->arrayBtn) {
    if (!button || Magazine::IsVideoButton(*button)) continue;
    const int i = Magazine::IndexOf(*button);
    if (i < 0 || static_cast<std::size_t>(i) >= shop->Cards->size() || static_cast<std::size_t>(i) >= shop->costCards->size()) continue;
    const AssetItem& card = *(*shop->Cards)[static_cast<std::size_t>(i)];
    // A price equal to the money is affordable. A card that would fit only in the bag is passed
    // over.
    if ((*shop->costCards)[static_cast<std::size_t>(i)] > hero.Money || !FitsOnTable(records_.dataInventory, card)) continue;
    const int worth = CardWorth(records_.dataCards, card);
    if (worth > bestWorth) {
      bestWorth = worth;
      best = button.Get();
    }
  }
  if (best && Press(best)) {
    boughtThisVisit_ = true;
    return true;
  }
  // Reached when nothing more can be bought. The room is declined only if this visit bought no
  // card.
  if (!boughtThisVisit_ && current_) declined_.insert(current_);
  Press(shop->btn_Back.Get());
  return true;
}

// Returns the table place to forge, or -1 when no card is worth it.
int RoomBot::BestForge() const {
  int best = -1, bestGain = 0;
  const auto& table = records_.dataInventory.Items_Parent;
  for (int i = 0; i < kTablePlaces; ++i) {
    const AssetItem* card = table[static_cast<std::size_t>(i)];
    if (IsEmptyCard(card) || !card->NextCard()) continue;
    // The added 1 lets an upgrade of equal worth through: 3 to 3 gains 1, 3 to 5 gains 3, while 3
    // to 2 gains 0 and is refused.
    const int gain = CardWorth(records_.dataCards, *card->NextCard()) - CardWorth(records_.dataCards, *card) + 1;
    if (gain > bestGain) {
      bestGain = gain;
      best = i;
    }
  }
  return best;
}

// Forging is spread over ticks: one selects the cell, a later one presses the upgrade, and the
// ticks while Forging holds only wait. The best place is worked out again each time, so a changed
// table changes the choice.
bool RoomBot::PlayAnvil() {
  Anvil* anvil = OpenWindow<Anvil>(runtime_);
  if (!anvil) return false;
  if (anvil->Forging()) return true;
  const int best = BestForge();
  if (best < 0) {
    if (anvil->ObjAnvil()) declined_.insert(anvil->ObjAnvil()->node());
    Press(anvil->btn_Back.Get());
  } else if (anvil->nowIdx != best) {
    Press(anvil->allBtnCell[static_cast<std::size_t>(best)].Get());
  } else if (anvil->ChosenNextCard() && Press(anvil->btn_Up.Get())) {
    ++used_.anvils;
  }
  return true;
}

bool RoomBot::PlayTrade() {
  Trade* trade = OpenWindow<Trade>(runtime_);
  if (!trade) return false;
  if (trade->Trading()) return true;
  const AssetItem* mine = trade->inventoryCard();
  const AssetItem* theirs = trade->NowTradeCard();
  // The trader's card must be worth strictly more, so an equal one is refused, and it must also
  // fit.
  const bool better = trade->HasOffer() && mine && theirs &&
                      CardWorth(records_.dataCards, *theirs) > CardWorth(records_.dataCards, *mine) &&
                      FitsInInventory(records_.dataInventory, *theirs, mine, nullItem_);
  // A click alone is not enough: the trade counts only if the window then reports that it is
  // trading. Otherwise the trader is declined and the window left.
  if (better && Press(trade->btn_Trade.Get()) && trade->Trading()) {
    ++used_.trades;
    return true;
  }
  if (trade->tradePlatform) declined_.insert(trade->tradePlatform->node());
  Press(trade->btn_Back.Get());
  return true;
}

bool RoomBot::WorthVisiting(const engine::Node& platform) const {
  const engine::Node* object = platform.GetChild(0);
  if (!object || object->DestroyRequested() || declined_.count(object)) return false;
  const DataHero& hero = records_.dataHero;
  if (object->GetComponent<ChestPlatform>()) return true;
  if (const auto* shop = object->GetComponent<MagazinePlatform>()) {
    const RoomState& state = shop->State();
    // A shop with no cards left is skipped even when the hero is hurt and could pay for the heal.
    if (state.cards.empty()) return false;
    if (Hurt(hero) && hero.Money >= Magazine::kHealPrice) return true;
    for (std::size_t i = 0; i < state.cards.size() && i < state.costCards.size(); ++i)
      if (i != static_cast<std::size_t>(Magazine::kVideoOffer) && state.costCards[i] <= hero.Money &&
          FitsOnTable(records_.dataInventory, *state.cards[i]))
        return true;
    return false;
  }
  // Uses the same choice as PlayAnvil, so the bot does not walk to an anvil where it would find
  // nothing to forge.
  if (object->GetComponent<AnvilPlatform>()) return BestForge() >= 0;
  // Any trader with a card is worth a first visit; the two cards are compared only once the window
  // is open.
  if (const auto* trader = object->GetComponent<TradePlatform>()) return trader->tradeCard() != nullptr;
  return false;
}

}  // namespace game
