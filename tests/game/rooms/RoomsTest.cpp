// The rooms as a player meets them on a small map: the chest's take button and its warning, the
// mimic's delivery and mystery box, the shop's prices, video offer and full heal, the anvil's
// choices and forge, the trader's kept offer and refused trade.
#include <algorithm>
#include <gtest/gtest.h>

#include <set>

#include "game/data/CardLists.h"
#include "game/map/MapFixture.h"
#include "game/rooms/Anvil.h"
#include "game/rooms/Btn_BuyNewCard.h"
#include "game/rooms/BuyHpInMagazin.h"
#include "game/rooms/Chest.h"
#include "game/rooms/Magazine.h"
#include "game/rooms/MagazinePlatform.h"
#include "game/rooms/MysteryBox.h"
#include "game/rooms/Trade.h"
#include "game/services/AdsManager.h"

namespace game {
namespace {

using testing::MapFixture;
using testing::MapText;

// Platform_0 in the middle, every room one step away and linked back.
std::string RoomsMap(const std::string& shop = R"({"kind": "shop", "cards": ["Healing Potion", "Poison Vial", "Thorn Mail"], "costs": [5, 8]})") {
  // The links name rooms by the number that ends their name: the middle lists 1 to 7, and each
  // room lists only 0. The default shop has three cards but two prices on purpose, as the shop
  // test checks how the gap is filled.
  return MapText{}
      .Add("Platform_0", 0, 0, "1, 2, 3, 4, 5, 6, 7")
      .Add("Chest_1", 300, 0, "0", R"({"kind": "chest", "card": "Dagger"})")
      .Add("Chest_2", -300, 0, "0", R"({"kind": "chest", "card": "Mirror"})")
      .Add("Shop_3", 0, 300, "0", shop)
      .Add("Anvil_4", 0, -300, "0", R"({"kind": "anvil"})")
      .Add("Trade_5", 300, 300, "0", R"({"kind": "trade", "card": "Iron Shield"})")
      .Add("Teleport_6", -300, 300, "0", R"({"kind": "teleport"})")
      .Add("E_Mimic_7", 300, -300, "0", R"({"kind": "enemy", "enemy": "Mimic", "card": "Lucky Coin", "pool": ["Slash", "Claw"]})")
      .Json();
}

// A plain object that each test builds for itself rather than a gtest fixture, so a test can pass
// its own map or shop. The helpers write straight into the hero's two grids: Items_Parent is the
// table of six places, Items_Children the bag.
struct Rooms : MapFixture {
  explicit Rooms(const std::string& map = RoomsMap(), const std::string& hero = "Knight") : MapFixture({{"Test_A", map}}, hero) {}
  const AssetItem* Card(const char* name) { return app->GameContent().FindCard(name); }
  const AssetItem& Null() { return app->GameContent().NullItem(); }
  DataInventory& Grids() { return Records().dataInventory; }
  // The result of Find is used unchecked, so the window must exist in the scene; whether it is
  // showing is a separate question for Open.
  template <class T>
  T& Window() { return *Find<T>(true); }
  bool Open(const engine::Component& window) { return window.node()->ActiveInHierarchy(); }
  // Walks back to the middle, then onto a room, and lets its window open.
  void Visit(const std::string& room) {
    // Rooms are linked only to the middle, so there is no direct way from one to another. Called
    // while standing in a room, it leaves and enters again.
    if (Standing() != "Platform_0") Walk("Platform_0", 1.5);
    Walk(room, 1.5);
  }
  // Both grids are emptied first, so the list given is the whole inventory. A two-cell card is
  // named by its upper place and also covers the one three further on: at 1 it covers 1 and 4.
  void Arrange(std::initializer_list<std::pair<int, const char*>> table) {
    ClearCards(Grids().Items_Parent, Null());
    ClearCards(Grids().Items_Children, Null());
    for (auto [place, name] : table) PlaceCard(Grids().Items_Parent, place, *Card(name), Null());
  }
  void FillBag() {
    // Writes over whatever is there, without PlaceCard; this works because the Mirror takes a
    // single cell.
    for (auto& place : Grids().Items_Children) place = Card("Mirror");
  }
};

TEST(Rooms, TheChestTakesATapOnlyAfterASecondAndEachShowsItsOwnCard) {
  Rooms map;
  map.Arrange({{0, "Sword"}});
  map.Walk("Chest_1", 0.6);
  Chest& chest = map.Window<Chest>();
  ASSERT_TRUE(map.Open(chest));
  EXPECT_EQ(chest.card(), map.Card("Dagger"));
  EXPECT_FALSE(chest.Btn_Take->Click()) << "the take button waits 1 s";
  EXPECT_TRUE(map.Open(chest));
  map.Step(1.0);
  EXPECT_TRUE(chest.Btn_Take->Click());
  map.Step(0.4);
  EXPECT_FALSE(map.Open(chest));
  // The Sword holds place 0, so the Dagger goes to the next free one, 1.
  EXPECT_EQ(map.Grids().Items_Parent[1], map.Card("Dagger"));
  EXPECT_EQ(map.Platform("Chest_1")->ChildCount(), 0u) << "the chest is gone";
  map.Visit("Chest_2");
  ASSERT_TRUE(map.Open(chest));
  int shown = 0;
  // A card already marked for destruction may still hang in the folder, so only the children that
  // will stay are counted.
  for (const auto& child : chest.folderCard->Children()) shown += child->DestroyRequested() ? 0 : 1;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(chest.card(), map.Card("Mirror"));
  EXPECT_FALSE(chest.WarnsNoRoom());
}

TEST(Rooms, AChestCardWithNoPlaceIsAnnouncedThenLost) {
  Rooms map;
  // Six one-cell cards fill the table, and FillBag closes the other grid, so the Dagger has
  // nowhere to go.
  map.Arrange({{0, "Sword"}, {1, "Sword"}, {2, "Sword"}, {3, "Sword"}, {4, "Sword"}, {5, "Sword"}});
  map.FillBag();
  map.Walk("Chest_1", 1.6);
  Chest& chest = map.Window<Chest>();
  ASSERT_TRUE(map.Open(chest));
  EXPECT_TRUE(chest.WarnsNoRoom());
  chest.EndChest();
  map.Step(0.4);
  EXPECT_FALSE(map.Open(chest));
  // Still six: the Dagger was neither added nor put in place of another card.
  EXPECT_EQ(CountCards(map.Grids().Items_Parent), 6);
}

TEST(Rooms, TheMimicDeliversWhenBeatenAndItsBoxDrawsOneOrTwo) {
  Rooms map;
  engine::Node* mimic = map.Platform("E_Mimic_7")->GetChild(0);
  MysteryBox* box = mimic->GetComponent<MysteryBox>();
  ASSERT_NE(box, nullptr);
  std::set<std::size_t> counts;
  bool twice = false;
  // The draw is random and one draw proves little, so sizes and doubles are gathered over 200
  // draws and judged after the loop.
  for (int i = 0; i < 200; ++i) {
    const auto drawn = box->CreateRandomCardOutMysteryBox();
    counts.insert(drawn.size());
    twice = twice || (drawn.size() == 2 && drawn[0] == drawn[1]);
    // The enemy's list must equal the latest draw, so each draw replaces the previous one instead
    // of adding to it.
    EXPECT_EQ(map.Records().dataEnemy._listCards, drawn) << "the mimic fights with what came out";
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const AssetItem* c) { return c->isDamageCard(); }))
        << "a mimic armed with shields or thefts only would never end its battle";
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
  EXPECT_TRUE(twice) << "the same card may come twice";
  // A won battle removes the mimic's object: its card comes out of the chest window.
  map.runtime.Destroy(mimic);
  // The step carries out the destruction and lets the delivery follow; mimic and box must not be
  // used after it.
  map.Step(0.1);
  Chest& chest = map.Window<Chest>();
  ASSERT_TRUE(map.Open(chest));
  // The Lucky Coin is the card given for the mimic in the map, not one drawn from its pool of
  // attacks.
  EXPECT_EQ(chest.card(), map.Card("Lucky Coin"));
  EXPECT_EQ(chest.title->text, chest.titleMimic);
}

TEST(Rooms, TheShopSellsForExactlyThePriceAndTheVideoOfferPaysFirst) {
  Rooms map;
  map.Arrange({{0, "Sword"}});
  DataHero& hero = map.Records().dataHero;
  hero.Money = 4;
  map.Walk("Shop_3", 1.0);
  Magazine& shop = map.Window<Magazine>();
  ASSERT_TRUE(map.Open(shop));
  ASSERT_EQ(shop.arrayBtn.size(), 3u);
  // The last price stands in for missing ones: costs of 5 and 8 for three cards become 5, 8, 8.
  EXPECT_EQ(*shop.costCards, (std::vector<int>{5, 8, 8})) << "three offers, two prices";
  EXPECT_TRUE(Magazine::IsVideoButton(*shop.arrayBtn[2]));
  EXPECT_EQ(shop.healOffer.Get(), nullptr) << "no heal at full health";
  shop.arrayBtn[0]->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(shop.Event_NoBuy->ActiveSelf()) << "one coin less";
  EXPECT_EQ(hero.Money, 4);
  map.Step(2.1);
  EXPECT_FALSE(shop.Event_NoBuy->ActiveSelf());
  hero.Money = 5;
  shop.arrayBtn[0]->GetComponent<engine::Button>()->Click();
  // The coins go at the tap, 5 - 5 = 0, while the card is looked for only after the purchase has
  // had 2.5 s to run.
  EXPECT_EQ(hero.Money, 0);
  map.Step(2.5);
  EXPECT_EQ(map.Grids().Items_Parent[1], map.Card("Healing Potion"));
  // Removing the first offer moves the others down one, so index 1 now means the Thorn Mail at 8
  // coins, formerly index 2. The indexes used below count on this shift.
  ASSERT_EQ(shop.arrayBtn.size(), 2u);
  EXPECT_EQ(shop.arrayBtn[1]->Name(), "Btn_Buy_1") << "the buttons are renamed";
  EXPECT_TRUE(Magazine::IsVideoButton(*shop.arrayBtn[1])) << "the former third offer keeps its video button";
  // The video offer: without a video nothing happens but the notice.
  shop.arrayBtn[1]->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(hero.Money, 0);
  EXPECT_EQ(shop.Cards->size(), 2u);
  // A network with a video ready: watched, the price is granted, then paid.
  struct ReadyVideo final : IRewardedProvider {
    void Initialize() override {}
    bool IsReady() const override { return true; }
    // Rewards at once, within the call, so the test need not wait for a video to end.
    void Show(std::function<void()> rewarded) override { rewarded(); }
  };
  ASSERT_NE(AdsManager::Instance, nullptr);
  // The manager in place is reached through Instance, so it is destroyed and a step run before the
  // one with the ready video is created.
  map.runtime.Destroy(AdsManager::Instance->node());
  map.Step(0.05);
  map.runtime.CreateRoot("AdsManager")->AddComponent<AdsManager>(std::make_unique<ReadyVideo>());
  map.Step(0.05);
  shop.arrayBtn[1]->GetComponent<engine::Button>()->Click();
  map.Step(0.05);
  // 0 + 8 - 8 is again 0, the same as when no video was there. Buying is what tells the two cases
  // apart.
  EXPECT_EQ(hero.Money, 0) << "granted 8, paid 8";
  EXPECT_TRUE(shop.Buying());
  map.Step(2.5);
  // Place 0 holds the Sword and place 1 the Healing Potion, so the next free place is 2.
  EXPECT_EQ(map.Grids().Items_Parent[2], map.Card("Thorn Mail"));
  EXPECT_EQ(*shop.Cards, (std::vector<const AssetItem*>{map.Card("Poison Vial")}));
}

TEST(Rooms, TheFullHealChargesOnceAndWantsFiveCoins) {
  Rooms map;
  DataHero& hero = map.Records().dataHero;
  // Set before the walk, because a hero at full health gets no heal offer.
  hero.HP = hero.maxHP - 10;
  hero.Money = 4;
  map.Walk("Shop_3", 1.0);
  Magazine& shop = map.Window<Magazine>();
  ASSERT_TRUE(shop.healOffer);
  engine::Button* coins = shop.healOffer->FindDeep("Btn_HpMoney")->GetComponent<engine::Button>();
  coins->Click();
  EXPECT_EQ(hero.HP, hero.maxHP - 10) << "under 5 coins";
  hero.Money = 12;
  coins->Click();
  map.Step(0.1);
  coins->Click();
  // Calls the handler directly, past the button, so the guard against paying twice must hold in
  // the method too. One charge leaves 12 - 5 = 7; a second would leave 2.
  shop.healOffer->GetComponent<BuyHpInMagazin>()->HpMoney();
  EXPECT_EQ(hero.Money, 7) << "a quick second tap pays nothing";
  EXPECT_EQ(hero.HP, hero.maxHP);
  map.Step(2.0);
  EXPECT_FALSE(shop.healOffer) << "the offer faded away";
}

TEST(Rooms, TheLastOfferBoughtClosesTheShopForGood) {
  Rooms map(RoomsMap(R"({"kind": "shop", "cards": ["Dagger"], "costs": [0]})"));
  map.Walk("Shop_3", 1.0);
  Magazine& shop = map.Window<Magazine>();
  shop.arrayBtn[0]->GetComponent<engine::Button>()->Click();
  map.Step(2.5);
  // The sale alone does not close the window; Btn_Back does that, and the emptied shop then stays
  // shut on the next visit.
  EXPECT_TRUE(shop.Cards->empty());
  shop.Btn_Back();
  map.Step(0.5);
  EXPECT_FALSE(map.Open(shop));
  map.Visit("Shop_3");
  EXPECT_FALSE(map.Open(shop)) << "an empty shop never opens";
}

TEST(Rooms, TheAnvilChoosesByTheTableRulesAndForgesOnce) {
  Rooms map;
  // The Iron Shield takes places 1 and 4, the Sword 0 and the Mirror 2, which leaves 3 and 5 empty
  // for the checks below.
  map.Arrange({{0, "Sword"}, {1, "Iron Shield"}, {2, "Mirror"}});
  map.Walk("Anvil_4", 1.0);
  Anvil& anvil = map.Window<Anvil>();
  ASSERT_TRUE(map.Open(anvil));
  anvil.Btn_UpCard();
  EXPECT_FALSE(anvil.Forging()) << "no card chosen";
  // Place 5 lies under the one-cell Mirror at 2, so it belongs to no card and nowIdx stays -1.
  // Place 4 lies under the shield at 1, so the next tap resolves to 1.
  anvil.Btn_Cell(5);
  EXPECT_EQ(anvil.nowIdx, -1) << "an empty place under a one-cell card";
  anvil.Btn_Cell(4);
  EXPECT_EQ(anvil.nowIdx, 1) << "the lower half of a two-cell card chooses it";
  anvil.Btn_Cell(2);
  EXPECT_EQ(anvil.ChosenCard(), map.Card("Mirror"));
  map.Step(0.5);
  anvil.Btn_UpCard();
  EXPECT_FALSE(anvil.Forging()) << "a card without an improved version";
  EXPECT_TRUE(anvil.noUpgradeNotice->ActiveSelf());
  anvil.Btn_Cell(0);
  EXPECT_EQ(anvil.ChosenNextCard(), map.Card("Fire Sword"));
  map.Step(0.5);
  anvil.Btn_UpCard();
  EXPECT_TRUE(anvil.Forging());
  // Both calls would change something at rest: one would choose the Mirror, the other close the
  // window. During the forge nowIdx must stay 0.
  anvil.Btn_Cell(2);
  anvil.Btn_Back();
  EXPECT_EQ(anvil.nowIdx, 0) << "no input while forging";
  // The window must still be open 8.0 s after the forge began and closed by 8.5 s, so a change to
  // the length of the animation needs these two steps adjusted.
  map.Step(8.0);
  EXPECT_TRUE(map.Open(anvil));
  map.Step(0.5);
  EXPECT_FALSE(map.Open(anvil));
  // The improved card takes the very place of the old one, and the choice is reset to -1 for the
  // next anvil.
  EXPECT_EQ(map.Grids().Items_Parent[0], map.Card("Fire Sword"));
  EXPECT_EQ(map.Platform("Anvil_4")->ChildCount(), 0u) << "the anvil is gone";
  EXPECT_EQ(anvil.nowIdx, -1);
}

TEST(Rooms, TheTraderKeepsItsOfferAndRefusesATradeWithoutRoom) {
  Rooms map;
  map.Arrange({{0, "Sword"}, {1, "Dagger"}});
  map.Walk("Trade_5", 1.0);
  Trade& trade = map.Window<Trade>();
  ASSERT_TRUE(trade.HasOffer());
  const AssetItem* offered = trade.inventoryCard();
  // Two cards can be offered, so a trader that drew evenly at each visit would repeat the same one
  // four times only once in 16 runs.
  for (int i = 0; i < 4; ++i) {
    trade.Btn_Back();
    map.Step(0.5);
    map.Visit("Trade_5");
    EXPECT_EQ(trade.inventoryCard(), offered) << "the same card again";
  }
  // The offered card leaves the inventory by other means: the next visit draws anew.
  trade.Btn_Back();
  map.Step(0.5);
  const int place = PlaceOf(map.Grids(), offered);
  RemoveCard(map.Grids().Items_Parent, place, map.Null());
  map.Visit("Trade_5");
  // Only one of the two cards is left, so the new draw has to give the other one.
  EXPECT_NE(trade.inventoryCard(), offered);
  // Only the trader's own card: no offer.
  trade.Btn_Back();
  map.Step(0.5);
  // The Iron Shield is also what this trader gives, and swapping it for itself is no offer.
  map.Arrange({{0, "Iron Shield"}});
  map.Visit("Trade_5");
  EXPECT_FALSE(trade.HasOffer());
  EXPECT_TRUE(trade.noOfferNotice->ActiveSelf());
  // No place for the two-cell Iron Shield even once the Sword has gone: refused, nothing changes.
  trade.Btn_Back();
  map.Step(0.5);
  map.Arrange({{0, "Sword"}, {1, "Dagger"}, {2, "Mirror"}, {4, "Chisel"}, {5, "Chisel"}});
  map.FillBag();
  // FillBag writes to each place of the bag, so the single gap has to be made after it.
  map.Grids().Items_Children[2] = &map.Null();
  map.Visit("Trade_5");
  ASSERT_TRUE(trade.HasOffer());
  trade.Btn_Trade();
  EXPECT_TRUE(trade.refusedNotice->ActiveSelf());
  EXPECT_FALSE(trade.Trading());
  EXPECT_EQ(CountCards(map.Grids().Items_Parent), 5);
}

TEST(Rooms, ATradedTwoCellCardFreesBothPlacesAndTheTraderHasNothingMore) {
  Rooms map(MapText{}
                .Add("Platform_0", 0, 0, "1, 2")
                .Add("Trade_1", 300, 0, "0", R"({"kind": "trade", "card": "Dagger"})")
                .Add("Teleport_2", -300, 0, "0", R"({"kind": "teleport"})")
                .Json());
  // The only card in the inventory, so the random draw can offer nothing else.
  map.Arrange({{1, "Iron Shield"}});
  map.Walk("Trade_1", 1.0);
  Trade& trade = map.Window<Trade>();
  ASSERT_TRUE(trade.HasOffer());
  EXPECT_EQ(trade.inventoryCard(), map.Card("Iron Shield"));
  trade.Btn_Trade();
  map.Step(5.0);
  // The Dagger goes to place 0, the first empty one, and not to where the shield was. That is why
  // both 1 and 4, the shield's two cells, must end up empty.
  EXPECT_EQ(map.Grids().Items_Parent[0], map.Card("Dagger"));
  EXPECT_TRUE(IsEmptyCard(map.Grids().Items_Parent[1]));
  EXPECT_TRUE(IsEmptyCard(map.Grids().Items_Parent[4]));
  trade.Btn_Back();
  map.Step(0.5);
  map.Walk("Platform_0", 1.5);
  map.Walk("Trade_1", 1.0);
  // Unlike an empty shop, the trader's window opens again after the trade; it just has no offer to
  // show.
  EXPECT_TRUE(map.Open(trade));
  EXPECT_FALSE(trade.HasOffer()) << "the trader has traded";
}

}  // namespace
}  // namespace game
