// The backpack window driven by real pointer events: the grid rules of drag and drop, card
// descriptions, opening and closing, and a long seeded run of drags that never loses a card.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/data/CardLists.h"
#include "game/inventory/Cell.h"
#include "game/inventory/DiscriptionsCard.h"
#include "game/inventory/InventoryChoice.h"
#include "game/inventory/DragDropForInventory.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryGrid.h"
#include "engine/ui/Button.h"
#include "game/inventory/InventoryOpener.h"
#include "game/scenes/InventoryScene.h"
#include "game/assembly/GameApp.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;

// Starts the whole game on an engine runtime, opens the inventory scene and acts on the window by
// pointer. Each result is checked in up to three places that must agree: the card lists, the cells
// and the card elements. Arrange writes the lists first and rebuilds the window from them; a drag
// then changes the lists during the call, while the element still needs frames to fly to its cell.
// That is why list checks may follow a drag directly, but position checks come after Settle.
constexpr double kFrame = 1.0 / 60;

// Members are destroyed in reverse order, so the app goes first, while the runtime it was given
// and its data folder still exist. Keep this order of declaration.
struct InventoryWindowTest : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::Runtime rt;
  std::unique_ptr<GameApp> app;

  void SetUp() override { Open("Knight"); }

  // May be called again inside a test: SetUp has already opened the Knight, and a test for another
  // hero replaces that app. The old app is released before the new one is built on the same
  // runtime and data folder.
  void Open(const char* hero) {
    app.reset();
    AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = temp.path();
    config.openUrls = false;
    config.launch.battleHero = hero;
    app = std::make_unique<GameApp>(rt, config);
    app->Start();
    RegisterInventoryScene(app->Context());
    rt.LoadSceneNow(kInventorySceneName);
    // The window appears only after a fade of more than 0.2 seconds, so half a second passes
    // before a test looks for it.
    rt.RunFor(0.5);
  }

  DataInventory& Grids() { return app->Records().dataInventory; }
  const AssetItem* Card(const char* name) { return app->GameContent().FindCard(name); }
  const AssetItem& Null() { return app->GameContent().NullItem(); }
  // Looked up afresh on each call, because closing destroys the window and opening builds another.
  // Null while it is closed, so a pointer kept across a close must not be used.
  Inventory* Window() {
    Node* n = rt.FindWithTag("Inventory");
    return n ? n->GetComponent<Inventory>() : nullptr;
  }
  // Puts exactly these cards into the grids and rebuilds the window from them.
  void Arrange(std::vector<std::pair<int, const char*>> table, std::vector<std::pair<int, const char*>> bag) {
    // PlaceCard refuses a taken place, so both grids are emptied before the new cards go in. The
    // names must exist in the content, as the found card is dereferenced.
    ClearCards(Grids().Items_Parent, Null());
    ClearCards(Grids().Items_Children, Null());
    for (auto& [p, name] : table) ASSERT_TRUE(PlaceCard(Grids().Items_Parent, p, *Card(name), Null())) << name;
    for (auto& [p, name] : bag) ASSERT_TRUE(PlaceCard(Grids().Items_Children, p, *Card(name), Null())) << name;
    // The lists were changed behind the window's back; without this its elements would still show
    // the former cards.
    Window()->ShowGrids();
    rt.Step(kFrame);
  }
  // Nodes report canvas positions while pointer events take screen points, so every target passes
  // through here before it is sent.
  Vec2 Screen(Vec2 canvasPoint) {
    return rt.FindWithTag("MainCanvas")->GetComponent<engine::Canvas>()->CanvasToScreen(canvasPoint);
  }
  // Elements are found by a name made of place and grid letter, 'P' for the table and 'C' for the
  // bag. The result is null for an empty place and also for one that is only covered by a tall
  // card.
  Node* Element(int place, char letter) { return Window()->node()->FindDeep(grid::ItemName(place, letter)); }
  Vec2 CellPoint(int place, char letter) {
    const auto index = static_cast<std::size_t>(place);
    Cell* cell = letter == 'P' ? Window()->cells_Parent.at(index).Get() : Window()->cells_Children.at(index).Get();
    return cell->node()->WorldPosition();
  }
  // Press, moves and release all happen inside this call with no frame between them, starting from
  // the middle of the element.
  void DragTo(Node* element, Vec2 canvasTarget) {
    ASSERT_NE(element, nullptr);
    app->Events().Drag(Screen(element->WorldPosition()), Screen(canvasTarget), 6);
  }
  void Settle() { rt.RunFor(1.2); }
};

// Every card is in the grids once, lengths and cover rules hold, and each card element sits in
// the cell of its place with the name of its place.
std::vector<const AssetItem*> CardsOf(const DataInventory& grids) {
  std::vector<const AssetItem*> out;
  for (const AssetItem* c : grids.Items_Parent) if (!IsEmptyCard(c)) out.push_back(c);
  for (const AssetItem* c : grids.Items_Children) if (!IsEmptyCard(c)) out.push_back(c);
  // Sorting by address takes the places out of the comparison: two results are equal when the same
  // cards are present the same number of times, wherever they lie. A lost card or a doubled one
  // makes them differ.
  std::sort(out.begin(), out.end());
  return out;
}
::testing::AssertionResult ListsHold(ConstCardList list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // An empty place must hold the empty card, never a null pointer.
    if (!list[i]) return ::testing::AssertionFailure() << "place " << i << " unset";
    // The bound is tested before the place below is read. In the table of six, a tall card at 3
    // fails because 3 + 3 is 6, past the end; one at 2 passes only while place 5 holds the empty
    // card.
    if (list[i]->SizeIcon() == 2 && (i + 3 >= list.size() || !IsEmptyCard(list[i + 3])))
      return ::testing::AssertionFailure() << "tall card at " << i << " does not cover a free place";
  }
  return ::testing::AssertionSuccess();
}

// Nothing is arranged here: the cards are those the scene itself dealt for the Knight, so this
// test depends on the shipped content.
TEST_F(InventoryWindowTest, TheSceneStartsARunAndShowsEveryCardInItsPlace) {
  Inventory* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->node()->Name(), "Backpack(Clone)");
  EXPECT_EQ(app->Records().plot.nowHero->name_en, "Knight");
  EXPECT_EQ(Grids().Items_Parent[0], Card("Sword")) << "the start cards come first";
  EXPECT_EQ(Grids().Items_Parent[1], Card("Wooden Shield"));
  EXPECT_EQ(Grids().Items_Parent[2], Card("Iron Shield"));
  EXPECT_EQ(Grids().Items_Children[0], Card("War Hammer")) << "no table column was free for it";

  for (int k = 0; k < kBagPlaces; ++k) {
    EXPECT_EQ(window->cells_Children[static_cast<std::size_t>(k)]->node()->Name(), "Cell_" + std::to_string(k));
    // Bag: War Hammer 0 (covers 3), Fire Sword 1, Mirror 2, Venom Flask 4 (covers 7), Lucky Coin 5.
    const bool taken = k <= 5 || k == 7;
    // The cell flag counts covered places as well as cards: 3 and 7 are taken by the tall cards at
    // 0 and 4, though the lists hold the empty card there. Place 6 and those from 8 on are free.
    EXPECT_EQ(window->cells_Children[static_cast<std::size_t>(k)]->isCard, taken) << k;
  }
  Node* sword = Element(0, 'P');
  ASSERT_NE(sword, nullptr);
  // The element is a child of its cell, so a local position of zero means that it sits exactly in
  // place. Later tests use this to tell that a card has settled.
  EXPECT_EQ(sword->Parent(), window->cells_Parent[0]->node());
  EXPECT_EQ(sword->FindDeep("Icon")->GetComponent<engine::Image>()->sprite, "icon_sword");
  EXPECT_EQ(sword->FindDeep("Name")->GetComponent<engine::Text>()->text,
            app->Localization().Get("Card/Name_Sword"));
  EXPECT_TRUE(window->cells_Parent[5]->isCard) << "covered by the Iron Shield";
  // A tall card reaches over the cell below it.
  Node* shield = Element(2, 'P');
  EXPECT_TRUE(shield->WorldBounds().Contains(CellPoint(5, 'P')));
}

TEST_F(InventoryWindowTest, DropsFollowTheGridRules) {
  // One drag and its expected end. The grid letters are those of Element, and the end place may
  // differ from the drop place when the rules send the card elsewhere.
  struct Case {
    const char* what;
    char fromGrid;
    int fromPlace;
    char toGrid;  // 'X': outside every grid
    int toPlace;
    char endGrid;
    int endPlace;
  };
  // Table: Sword 0, Iron Shield 2 (covers 5). Bag: Dagger 0, War Hammer 4 (covers 7), Mirror 22.
  const Case cases[] = {
      {"bag card on an occupied bag cell stays", 'C', 0, 'C', 4, 'C', 0},
      {"bag card outside the grids goes back", 'C', 0, 'X', 0, 'C', 0},
      {"bag card on a free bag cell moves", 'C', 0, 'C', 10, 'C', 10},
      {"small bag card on a free table cell", 'C', 0, 'P', 4, 'P', 4},
      {"table card on a free bag cell", 'P', 0, 'C', 13, 'C', 13},
      {"table card on an occupied bag cell: nearest table place", 'P', 0, 'C', 4, 'P', 4},
      {"table card outside the grids: nearest table place", 'P', 0, 'X', 0, 'P', 3},
      {"table card on another table cell", 'P', 0, 'P', 1, 'P', 1},
      {"tall table card on a free bag cell", 'P', 2, 'C', 9, 'C', 9},
      {"tall card on the bag's bottom row: nearest pair", 'C', 4, 'C', 23, 'C', 20},
      {"tall card over an occupied place: nearest pair", 'C', 4, 'C', 19, 'C', 16},
      {"tall bag card on the table: nearest free column", 'C', 4, 'P', 3, 'P', 0},
  };
  for (const Case& c : cases) {
    Arrange({{0, "Sword"}, {2, "Iron Shield"}}, {{0, "Dagger"}, {4, "War Hammer"}, {22, "Mirror"}});
    // The case is recognised by its description, so these words are part of the setup: rewording
    // them would drop the special table. Here the Sword blocks column 1 and the Iron Shield column
    // 2, which leaves places 0 and 3 as the one free column.
    if (std::string(c.what).find("nearest free column") != std::string::npos) {
      ClearCards(Grids().Items_Parent, Null());
      PlaceCard(Grids().Items_Parent, 1, *Card("Sword"), Null());
      PlaceCard(Grids().Items_Parent, 2, *Card("Iron Shield"), Null());
      Window()->ShowGrids();
      rt.Step(kFrame);
    }
    // Taken after the special table is set, so that only the drag can make a difference.
    const auto before = CardsOf(Grids());
    Node* element = Element(c.fromPlace, c.fromGrid);
    ASSERT_NE(element, nullptr) << c.what;
    const AssetItem* card = element->GetComponent<DragDropForInventory>()->card;
    // Outside every grid: in the gap between the table and the bag, at the left.
    DragTo(element, c.toGrid == 'X' ? Vec2{-500.f, 432.f} : CellPoint(c.toPlace, c.toGrid));
    Settle();
    // The two grids have different lengths and so different types; wrapping both in the same view
    // gives the conditional one type.
    const ConstCardList list = c.endGrid == 'P' ? ConstCardList(Grids().Items_Parent) : ConstCardList(Grids().Items_Children);
    // A tall card dropped at bag place 23 would need 26, which does not exist, so it ends at 20
    // and covers 23. Dropped at 19 it would cover the Mirror at 22, so it ends at 16 and covers
    // 19. For a table card its own old place counts as free: the Sword dropped outside ends at 3,
    // just below where it started.
    EXPECT_EQ(list[static_cast<std::size_t>(c.endPlace)], card) << c.what;
    EXPECT_EQ(CardsOf(Grids()), before) << c.what;
    EXPECT_TRUE(ListsHold(Grids().Items_Parent)) << c.what;
    EXPECT_TRUE(ListsHold(Grids().Items_Children)) << c.what;
    // It must be the same node under the name of its new place, not a fresh element built for it.
    EXPECT_EQ(Element(c.endPlace, c.endGrid), element) << c.what;
    EXPECT_EQ(element->transform.position, (Vec2{0.f, 0.f})) << c.what << ": settled in its cell";
  }
}

// Each column has one place taken: 0 by the Sword, 1 by the Dagger and 5 by the Mirror. Places 2,
// 3 and 4 are free, but no two of them form a column, so the tall card has nowhere to stand.
TEST_F(InventoryWindowTest, ATallBagCardWithNoFreeTableColumnGoesBackToTheBag) {
  Arrange({{0, "Sword"}, {1, "Dagger"}, {5, "Mirror"}}, {{6, "War Hammer"}});
  Node* hammer = Element(6, 'C');
  DragTo(hammer, CellPoint(3, 'P'));
  EXPECT_EQ(Grids().Items_Children[6], Card("War Hammer"));
  // The card takes pointer hits again as soon as it is released, while it is still on its way
  // back.
  EXPECT_EQ(hammer->GetComponent<engine::CanvasGroup>()->blocksRaycasts, true);
  rt.RunFor(0.1);
  EXPECT_LT(hammer->GetComponent<engine::CanvasGroup>()->alpha, 1.f) << "it fades on the way back";
  Settle();
  EXPECT_EQ(hammer->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
  EXPECT_EQ(hammer->Parent(), Window()->cells_Children[6]->node());
}

TEST_F(InventoryWindowTest, ATallCardThatFitsNowhereInTheBagStaysOnTheTable) {
  // Every second bag row is full: no two free places stand one above the other.
  std::vector<std::pair<int, const char*>> bag;
  // Rows 1, 3, 5 and 7 fill places 3 to 5, 9 to 11, 15 to 17 and 21 to 23. A tall card needs a
  // place and the one three further on, and one of the two is then in a full row.
  for (int row = 1; row < 8; row += 2)
    for (int column = 0; column < 3; ++column) bag.push_back({row * 3 + column, "Dagger"});
  Arrange({{2, "Iron Shield"}}, bag);
  const auto bagBefore = Grids().Items_Children;
  Node* shield = Element(2, 'P');
  DragTo(shield, CellPoint(6, 'C'));
  Settle();
  EXPECT_EQ(Grids().Items_Children, bagBefore);
  // The drop was over bag place 6, in the first column, so the shield ends in the table's first
  // column, at 0 covering 3, and not at its old place 2.
  EXPECT_EQ(Grids().Items_Parent[0], Card("Iron Shield")) << "to the table place nearest the drop";
  EXPECT_TRUE(ListsHold(Grids().Items_Parent));
  EXPECT_EQ(Element(0, 'P'), shield);
}

TEST_F(InventoryWindowTest, ASecondFingerCannotPickUpAnotherCardMeanwhile) {
  Arrange({{0, "Sword"}, {1, "Dagger"}}, {});
  const Vec2 sword = Screen(Element(0, 'P')->WorldPosition());
  const Vec2 dagger = Screen(Element(1, 'P')->WorldPosition());
  // The first finger's events are sent one by one, because Drag would also release it. It has to
  // hold the Sword during the whole attempt of the second finger.
  app->Events().Process({engine::PointerInput::Kind::Down, 0, sword, engine::PointerButton::Left, {}});
  app->Events().Process({engine::PointerInput::Kind::Move, 0, sword + Vec2{0.f, -400.f}, engine::PointerButton::Left, {}});
  app->Events().Drag(dagger, Screen(CellPoint(0, 'P')), 4, 1);  // onto the place the sword left
  EXPECT_EQ(Grids().Items_Parent[1], Card("Dagger")) << "the second card was not picked up";
  // The first drag is still alive after the second finger's attempt, and this release completes
  // it.
  app->Events().Process({engine::PointerInput::Kind::Up, 0, Screen(CellPoint(5, 'C')), engine::PointerButton::Left, {}});
  Settle();
  EXPECT_EQ(Grids().Items_Children[5], Card("Sword"));
  EXPECT_EQ(Grids().Items_Parent[1], Card("Dagger"));
}

TEST_F(InventoryWindowTest, ATapChoosesACardAndATapOnAPlaceMovesItAsADropWould) {
  Arrange({{0, "Sword"}}, {{3, "War Hammer"}});
  Inventory* window = Window();
  InventoryChoice* choice = InventoryChoice::Of(rt);
  ASSERT_NE(choice, nullptr);
  // The Sword from the table to bag place 7.
  app->Events().Click(Screen(Element(0, 'P')->WorldPosition()));
  // The choice is read after a frame; further down, two taps follow each other without one and
  // must work as well.
  rt.Step(kFrame);
  ASSERT_NE(choice->Chosen(), nullptr);
  EXPECT_TRUE(choice->ring->ActiveSelf());
  EXPECT_FALSE(window->panelTop->ActiveSelf()) << "choosing opens nothing";
  app->Events().Click(Screen(window->cells_Children[7]->node()->WorldPosition()));
  rt.RunFor(1.0);
  EXPECT_EQ(choice->Chosen(), nullptr);
  EXPECT_FALSE(choice->ring->ActiveSelf());
  EXPECT_EQ(Grids().Items_Children[7], Card("Sword"));
  EXPECT_TRUE(IsEmptyCard(Grids().Items_Parent[0]));
  // A tall card onto a table place: the grid rules decide as for a drop; nothing is lost.
  app->Events().Click(Screen(Element(3, 'C')->WorldPosition()));
  app->Events().Click(Screen(window->cells_Parent[2]->node()->WorldPosition()));
  rt.RunFor(1.0);
  // The place where the tall card ends is left open. Counting it over both grids catches a loss as
  // well as a copy left behind at bag place 3.
  int hammers = 0;
  for (const auto* c : Grids().Items_Parent) hammers += c == Card("War Hammer");
  for (const auto* c : Grids().Items_Children) hammers += c == Card("War Hammer");
  EXPECT_EQ(hammers, 1);
  EXPECT_TRUE(ListsHold(Grids().Items_Parent));
  EXPECT_TRUE(ListsHold(Grids().Items_Children));
}

TEST_F(InventoryWindowTest, DescriptionsFlyIntoTheirPanelRockAndCloseWithinPointSixSeconds) {
  Arrange({{0, "Sword"}}, {{3, "War Hammer"}});
  Inventory* window = Window();
  DiscriptionsCard* descriptions = window->discriptionsCard.Get();

  // The first tap chooses the card to be moved; a tap on the chosen card opens it.
  app->Events().Click(Screen(Element(0, 'P')->WorldPosition()));
  EXPECT_FALSE(window->panelTop->ActiveSelf());
  app->Events().Click(Screen(Element(0, 'P')->WorldPosition()));
  ASSERT_TRUE(window->panelTop->ActiveSelf());
  EXPECT_FALSE(window->panelBotton->ActiveSelf());
  // Held as a Ref because closing destroys the view: the Ref then reads as false, where a raw
  // pointer would dangle.
  engine::Ref<Node> view = descriptions->nowCard;
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Parent(), window->panelTop.Get());
  // The view starts far above its resting height of 500 and flies down; for the bottom panel the
  // start is mirrored to -1900.
  EXPECT_EQ(view->transform.position, (Vec2{0.f, 1900.f}));
  EXPECT_EQ(view->transform.scale, (Vec2{1.f, 1.f}));
  // Both start beyond the expected swing of 4 either way, so the first frame replaces them.
  float lowest = 10.f, highest = -10.f;
  // 150 frames are 2.5 seconds, enough for the flight and for a full rock to both sides.
  for (int f = 0; f < 150; ++f) {
    rt.Step(kFrame);
    lowest = std::min(lowest, view->transform.rotation);
    highest = std::max(highest, view->transform.rotation);
  }
  EXPECT_NEAR(view->transform.position.y, 500.f, 0.01f);
  EXPECT_NEAR(lowest, -4.f, 0.05f);
  EXPECT_NEAR(highest, 4.f, 0.05f);
  app->Events().Click(Screen({0.f, -700.f}));  // a tap on the panel closes it
  rt.RunFor(0.7);
  EXPECT_FALSE(view);
  EXPECT_FALSE(window->panelTop->ActiveSelf());

  // A tall bag card: bottom panel, 0.8 scale; closing at once still clears everything.
  app->Events().Click(Screen(Element(3, 'C')->WorldPosition()));
  app->Events().Click(Screen(Element(3, 'C')->WorldPosition()));
  ASSERT_TRUE(window->panelBotton->ActiveSelf());
  view = descriptions->nowCard;
  ASSERT_TRUE(view);
  EXPECT_EQ(view->transform.position, (Vec2{0.f, -1900.f}));
  EXPECT_EQ(view->transform.scale, (Vec2{0.8f, 0.8f}));
  rt.RunFor(0.2);
  EXPECT_GT(view->transform.position.y, -1900.f);
  // Closed while the view is still flying in, so the leaving motion has to take over from an
  // unfinished one.
  descriptions->EndDiscriptions();
  // Brackets the closing time of 0.6 seconds: the view still exists after 0.55 and is gone after
  // 0.65.
  rt.RunFor(0.55);
  EXPECT_TRUE(view) << "still leaving";
  rt.RunFor(0.1);
  EXPECT_FALSE(view);
  EXPECT_FALSE(window->panelBotton->ActiveSelf());
  EXPECT_EQ(window->panelBotton->ChildCount(), 0u);
}

TEST_F(InventoryWindowTest, OpeningAndClosingGoThroughTheFadeAndKeepADraggedCard) {
  Node* openerNode = rt.FindByName("InventoryOpener");
  auto* opener = openerNode->GetComponent<InventoryOpener>();
  Node* camera = rt.CreateRoot("MapCamera");
  // A bare node serves as the camera, since only its active state is checked: on while the window
  // is closed, off once opening begins.
  opener->dynamicCamera = camera;
  Arrange({{0, "Sword"}}, {});

  // Pick a card up and keep the finger down while the window closes.
  const Vec2 from = Screen(Element(0, 'P')->WorldPosition());
  app->Events().PointerDown(0, from);
  app->Events().PointerMove(0, from + Vec2{0.f, -300.f});
  rt.Step(kFrame);
  // A held card is in neither list, its place already holds the empty card. Closing the window now
  // would lose it unless the drag puts it back first.
  ASSERT_EQ(Grids().Items_Parent[0], &Null()) << "picked up";
  Window()->CloseInventory();
  // The window is removed between 0.2 and 0.3 seconds after the call, when the fade covers the
  // screen. Opening is checked below with the same two steps.
  rt.RunFor(0.2);
  EXPECT_NE(Window(), nullptr) << "the window stays until the fade has covered it";
  rt.RunFor(0.1);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(openerNode->ActiveSelf());
  EXPECT_TRUE(camera->ActiveSelf());
  EXPECT_EQ(Grids().Items_Parent[0], Card("Sword")) << "the card went back to its place";
  // The release arrives after the window has gone, and the next opening must not suffer from it.
  app->Events().PointerUp(0, from);
  rt.Step(kFrame);

  // Activating the opener's node is what starts the opening. The camera goes off at once, the
  // window follows under the fade.
  openerNode->SetActive(true);
  EXPECT_FALSE(camera->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_EQ(Window(), nullptr);
  rt.RunFor(0.1);
  ASSERT_NE(Window(), nullptr);
  // The new window is built from the lists, so it shows the Sword only because the broken drag
  // returned it there.
  EXPECT_EQ(Element(0, 'P')->GetComponent<DragDropForInventory>()->card, Card("Sword"));
}

TEST_F(InventoryWindowTest, TheEnchantresssInventoryIsHerSpellBook) {
  Open("Enchantress");
  EXPECT_EQ(app->Records().plot.nowHero->name_en, "Enchantress");
  EXPECT_TRUE(rt.FindByName("InventoryOpener")->ActiveSelf());
  EXPECT_EQ(Window(), nullptr);  // no backpack
  EXPECT_EQ(Grids().Items_Parent[0], Card("Fireball"));
  Node* book = rt.FindByName("SpellBookView(Clone)");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->FindDeep("Spell_1")->FindDeep("Name")->GetComponent<engine::Text>()->text, "Fireball");
  // A tap on spell 1 opens its description; on an empty spell nothing opens.
  Grids().Items_Children[4] = &Null();
  // Spell buttons count from 1 and list places from 0, so Spell_5 belongs to the place 4 emptied
  // above. The view is not rebuilt in between.
  book->Find("Spell_5")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(book->Find("Panel_Top")->ActiveSelf());
  book->Find("Spell_1")->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(book->Find("Panel_Top")->ActiveSelf());
  book->Find("Btn_Close")->GetComponent<engine::Button>()->Click();
  rt.RunFor(0.4);
  EXPECT_EQ(rt.FindByName("SpellBookView(Clone)"), nullptr);
}

TEST_F(InventoryWindowTest, ManyRandomDragsNeverLoseACard) {
  // A fixed seed gives the same drags on each run, so a failing round number can be reproduced.
  engine::Random random(20240611);
  const auto before = CardsOf(Grids());
  // Five cards lie in the bag and five on the table, where the Iron Shield's cover takes the sixth
  // place. The run thus begins with a full table.
  ASSERT_EQ(before.size(), 10u);
  for (int round = 0; round < 400; ++round) {
    // Pick any card element of the window, drag it to a random cell, a random point or off
    // the window, and sometimes let go again before it has settled.
    std::vector<Node*> elements;
    // Collected anew each round, since a drop renames elements and may change which places have
    // one.
    for (int k = 0; k < kTablePlaces; ++k) if (Node* e = Element(k, 'P')) elements.push_back(e);
    for (int k = 0; k < kBagPlaces; ++k) if (Node* e = Element(k, 'C')) elements.push_back(e);
    ASSERT_FALSE(elements.empty());
    // Relies on Range leaving out its upper bound for whole numbers; otherwise the index could
    // pass the end.
    Node* element = elements[static_cast<std::size_t>(random.Range(0, static_cast<int>(elements.size())))];
    Vec2 target;
    switch (random.Range(0, 4)) {
      case 0: target = CellPoint(random.Range(0, kTablePlaces), 'P'); break;
      case 1: target = CellPoint(random.Range(0, kBagPlaces), 'C'); break;
      case 2: target = {random.Range(-540.f, 540.f), random.Range(-960.f, 960.f)}; break;
      default: target = {random.Range(-900.f, 900.f), random.Range(1000.f, 1500.f)}; break;
    }
    app->Events().Drag(Screen(element->WorldPosition()), Screen(target), random.Range(1, 8));
    // About one round in four waits up to 89 frames, roughly 1.5 seconds. The others wait two at
    // most, so the next drag often begins while cards are still flying.
    const int frames = random.Range(0, 4) == 0 ? random.Range(0, 90) : random.Range(0, 3);
    for (int f = 0; f < frames; ++f) rt.Step(kFrame);
    // The lists are checked with no regard to motion, and a fatal check stops at the first bad
    // round, before later drags blur the cause.
    ASSERT_EQ(CardsOf(Grids()), before) << "round " << round;
    ASSERT_TRUE(ListsHold(Grids().Items_Parent)) << "round " << round;
    ASSERT_TRUE(ListsHold(Grids().Items_Children)) << "round " << round;
  }
  Settle();
  // The window shows exactly what the grids hold.
  for (char letter : {'P', 'C'}) {
    // The reference keeps the temporary view alive for the loop body; the view itself only points
    // into the grid.
    const auto& list = letter == 'P' ? ConstCardList(Grids().Items_Parent) : ConstCardList(Grids().Items_Children);
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
      Node* e = Element(k, letter);
      if (IsEmptyCard(list[static_cast<std::size_t>(k)])) {
        // Covered places hold the empty card too, so this also proves that a tall card has no
        // second element below it.
        EXPECT_EQ(e, nullptr) << letter << k;
      } else {
        ASSERT_NE(e, nullptr) << letter << k;
        EXPECT_EQ(e->GetComponent<DragDropForInventory>()->card, list[static_cast<std::size_t>(k)]);
        // Cells of both grids use the same names, so this proves the number only; the letter in
        // the element's name tells the grid.
        EXPECT_EQ(e->Parent()->Name(), "Cell_" + std::to_string(k));
        EXPECT_EQ(e->transform.position, (Vec2{0.f, 0.f}));
      }
    }
  }
}

}  // namespace
}  // namespace game
