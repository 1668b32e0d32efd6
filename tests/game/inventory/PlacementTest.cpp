// Automatic placement of a new card into the table or the bag, and the start of a run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/data/CardLists.h"
#include "game/inventory/PathfindingForInventory.h"
#include "game/inventory/RunStartHooks.h"
#include "game/inventory/UnloadingHeroes.h"

namespace game {
namespace {

// Tests automatic placement on bare lists, without a window, and then the start of a run, which
// fills the same lists with a hero's cards. The deck offers cards of size 1 and 2, the empty card,
// and one of size 3 that placement must refuse. The lists hold addresses of the deck's cards, so
// checks compare identity and the deck has to outlive them. SetUp empties both grids, and the
// tests also call it between cases as a reset.
struct Deck {
  AssetItem null, small, other, tall, odd;
  Deck() {
    null._name_en = kNullItemName;
    small._name_en = "Sword";
    small._sizeIcon = 1;
    other._name_en = "Dagger";
    other._sizeIcon = 1;
    tall._name_en = "Iron Shield";
    tall._sizeIcon = 2;
    odd._name_en = "Broken";
    odd._sizeIcon = 3;
  }
};

struct PlacementTest : ::testing::Test {
  Deck deck;
  DataInventory inventory;
  void SetUp() override {
    ClearCards(inventory.Items_Parent, deck.null);
    ClearCards(inventory.Items_Children, deck.null);
  }
  // Stands a card at every listed place of a list (covered places follow the list rules).
  void Fill(CardList list, std::initializer_list<int> places, const AssetItem& card) {
    // Goes through PlaceCard, so a place that is taken or covered fails the test instead of being
    // overwritten.
    for (int p : places) ASSERT_TRUE(PlaceCard(list, p, card, deck.null)) << p;
  }
  // Each call builds a new service for one card, so nothing but the lists carries over between
  // placements.
  bool Place(const AssetItem& card) { return PathfindingForInventory(inventory, &card).Pathfinding(); }
  int TablePlaceOf(const AssetItem* card) const {
    for (int i = 0; i < kTablePlaces; ++i)
      if (inventory.Items_Parent[static_cast<std::size_t>(i)] == card) return i;
    return -1;
  }
};

TEST_F(PlacementTest, TableFirstInPlaceOrderAndATallCardBlocksThePlaceBelowIt) {
  ASSERT_TRUE(Place(deck.small));
  EXPECT_EQ(inventory.Items_Parent[0], &deck.small) << "the first card goes to table place 0";

  SetUp();
  // Written straight into the list. Nothing marks place 4 as covered, it still holds the empty
  // card, so placement has to work out the cover from the tall card above.
  inventory.Items_Parent[1] = &deck.tall;  // covers place 4
  std::vector<int> places;
  for (int i = 0; i < 4; ++i) {
    // Two cards take turns, and after each placement the place that holds the current card and is
    // not yet noted is the new one. The trace is 0 for the Sword, 2 for the Dagger, then 3 and 5;
    // place 4 is skipped.
    AssetItem& card = i % 2 ? deck.other : deck.small;
    PathfindingForInventory service(inventory, &card);
    ASSERT_TRUE(service.Pathfinding());
    for (int p = 0; p < kTablePlaces; ++p)
      if (inventory.Items_Parent[static_cast<std::size_t>(p)] == &card &&
          std::find(places.begin(), places.end(), p) == places.end())
        places.push_back(p);
  }
  EXPECT_EQ(places, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(inventory.Items_Parent[4], &deck.null);
  // The table is full now: the next card goes to the bag's first place.
  ASSERT_TRUE(Place(deck.small));
  EXPECT_EQ(inventory.Items_Children[0], &deck.small);
}

TEST_F(PlacementTest, TallCardGoesToTheFirstFreeColumnPairNeverTheBottomRow) {
  struct Case {
    const char* what;
    std::initializer_list<int> tableTaken, bagTaken;
    int expectedTable, expectedBag;  // -1: not there
  };
  // In the third case columns 0 and 2 are blocked at the top and column 1 at the bottom; in the
  // bag 5 is the first free place and 8 below it is free too. In the last case only 17, 20 and 23
  // are free, so the card stands at 17 and covers 20.
  const Case cases[] = {
      {"free table column", {0, 1}, {}, 2, -1},
      {"upper row free, lower blocked", {3, 4, 5}, {}, -1, 0},
      {"table columns blocked: first bag pair", {0, 4, 2}, {0, 1, 2, 3, 4, 6}, -1, 5},
      {"bag free only in a low pair", {0, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22}, -1, 17},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(inventory.Items_Parent, c.tableTaken, deck.small);
    Fill(inventory.Items_Children, c.bagTaken, deck.small);
    ASSERT_TRUE(Place(deck.tall)) << c.what;
    if (c.expectedTable >= 0) {
      EXPECT_EQ(inventory.Items_Parent[static_cast<std::size_t>(c.expectedTable)], &deck.tall) << c.what;
    } else {
      EXPECT_EQ(TablePlaceOf(&deck.tall), -1) << c.what;
      EXPECT_EQ(inventory.Items_Children[static_cast<std::size_t>(c.expectedBag)], &deck.tall) << c.what;
      // Cover is not written into the list: the place below keeps the empty card.
      EXPECT_EQ(inventory.Items_Children[static_cast<std::size_t>(c.expectedBag + 3)], &deck.null) << c.what;
    }
  }

  // Only the bottom row of the bag is free: a tall card does not fit, a small one does.
  SetUp();
  // A card at the top of each column keeps a tall card off the table, yet leaves places 3 to 5
  // free.
  Fill(inventory.Items_Parent, {0, 1, 2}, deck.small);
  for (int p = 0; p < 21; ++p) inventory.Items_Children[static_cast<std::size_t>(p)] = &deck.small;
  EXPECT_FALSE(Place(deck.tall));
  // Asks for the bag alone. The full search would put this small card at table place 3 and prove
  // nothing about the bag's bottom row.
  EXPECT_TRUE(PathfindingForInventory(inventory, &deck.small).PathfindingChildren());
  EXPECT_EQ(inventory.Items_Children[21], &deck.small);
}

TEST_F(PlacementTest, NoRoomOrNoSuchSizeChangesNothing) {
  for (auto& place : inventory.Items_Parent) place = &deck.small;
  for (auto& place : inventory.Items_Children) place = &deck.other;
  // Full copies, so a change at any place shows, not only a change in the number of cards.
  const auto table = inventory.Items_Parent;
  const auto bag = inventory.Items_Children;
  EXPECT_FALSE(Place(deck.small));
  EXPECT_FALSE(Place(deck.tall));
  EXPECT_EQ(inventory.Items_Parent, table);
  EXPECT_EQ(inventory.Items_Children, bag);

  SetUp();
  // The grids are empty here, so these three are refused for what they are and not for lack of
  // room.
  EXPECT_FALSE(Place(deck.odd));
  EXPECT_FALSE(Place(deck.null));
  EXPECT_FALSE(PathfindingForInventory(inventory, nullptr).Pathfinding());
  EXPECT_EQ(CountCards(inventory.Items_Parent) + CountCards(inventory.Items_Children), 0);

  // A room that targets one grid never spills into the other.
  Fill(inventory.Items_Parent, {0, 1, 2, 3, 4, 5}, deck.small);
  EXPECT_FALSE(PathfindingForInventory(inventory, &deck.other).PathfindingParent());
  EXPECT_EQ(CountCards(inventory.Items_Children), 0);
}

// --- run start ---

struct Receivers : engine::Component, IWalkingPictures, IDefaultCardTable, IRunStartModifier {
  explicit Receivers(DataInventory& inv) : inventory(inv) {}
  DataInventory& inventory;
  WalkingPictures pictures;
  const CardTemplate* defaultCard = nullptr;
  // No count can be -1, so this value left in place would show that the modifier was not called.
  int cardsSeenByModifier = -1;
  void SetWalkingPictures(const WalkingPictures& p) override { pictures = p; }
  void TemplateDefaultCards(const CardTemplate* t) override { defaultCard = t; }
  // Counts at the moment of the call. A modifier raised before the start cards were placed would
  // record a smaller number than 3.
  void RaiseRunStart() override { cardsSeenByModifier = CountCards(inventory.Items_Parent); }
};

TEST_F(PlacementTest, RunStartCopiesTheHeroEmptiesTheGridsAndPlacesTheStartCards) {
  CardTemplate strike;
  AssetHeroes knight;
  knight.name_en = "Knight";
  knight.name_ru = "Рыцарь";
  knight.hp = 30;
  knight.numberDice = 2;
  knight.mov = {"up_right", "down_right", "up_left", "down_left"};
  knight.defaultCard = &strike;
  knight.levelExperience = {10, 20};
  knight.startCard = {&deck.tall, &deck.small, &deck.other};
  AssetStory knightStory;

  Plot plot;
  plot.nowHero = &knight;
  plot.HeroStory_Knight = &knightStory;
  DataHero hero;
  // Left over from the previous run, including a card at the bag's last place.
  inventory.Items_Parent[4] = &deck.other;
  inventory.Items_Children[23] = &deck.small;

  engine::Runtime rt;
  engine::Node* map = rt.CreateRoot("Map");
  auto* receivers = map->AddComponent<Receivers>(inventory);
  auto* figure = map->CreateChild("Hero")->AddComponent<engine::Image>();
  auto* start = map->AddComponent<UnloadingHeroes>(plot, hero, inventory, deck.null);
  // The links are set after the component is added but before the first frame, whose step runs the
  // start of the run.
  start->spriteHero = figure;
  start->movomentHero = receivers;
  start->cardsBattle = receivers;
  start->modifier = receivers;
  rt.Step(1.0 / 60);

  EXPECT_EQ(plot.nowStory, &knightStory);
  EXPECT_EQ(hero.Name_En, "Knight");
  EXPECT_EQ(hero.HP, 30);
  EXPECT_EQ(hero.maxHP, 30);
  EXPECT_EQ(hero.NumberDicey, 2);
  // The first entry of the hero's level list, 10, becomes the first goal.
  EXPECT_EQ(hero.ToTheNextLevel, 10);
  EXPECT_EQ(receivers->pictures, knight.mov);
  // The standing figure shows the second of the four walking pictures.
  EXPECT_EQ(figure->sprite, "down_right");
  EXPECT_EQ(receivers->defaultCard, &strike);
  EXPECT_EQ(receivers->cardsSeenByModifier, 3) << "the modifier runs after the start cards are placed";

  // The tall card comes first and takes 0 with 3 below it, the small ones follow at 1 and 2. Place
  // 3 is covered but still holds the empty card, and the leftover at 4 is gone.
  const std::array<const AssetItem*, kTablePlaces> table{&deck.tall, &deck.small, &deck.other, &deck.null, &deck.null, &deck.null};
  EXPECT_EQ(inventory.Items_Parent, table);
  for (const AssetItem* place : inventory.Items_Children) EXPECT_EQ(place, &deck.null);

  // A fixed hero wins over the chosen one; without any hero nothing changes.
  AssetHeroes sharper;
  sharper.name_en = "Sharper";
  sharper.mov = knight.mov;
  sharper.startCard = {&deck.small};
  start->fixsedHero = &sharper;
  ASSERT_TRUE(start->UnloadHeroes());
  EXPECT_EQ(plot.nowHero, &sharper);
  // One card instead of three shows that a new start empties the grids first.
  EXPECT_EQ(CountCards(inventory.Items_Parent), 1);
  start->fixsedHero = nullptr;
  // The call before stored the fixed hero here as the current one, so both must be cleared to have
  // no hero at all.
  plot.nowHero = nullptr;
  EXPECT_FALSE(start->UnloadHeroes());
  // With no hero the call stops before it empties the grids, so the card of the last run is still
  // there.
  EXPECT_EQ(CountCards(inventory.Items_Parent), 1);
}

}  // namespace
}  // namespace game
