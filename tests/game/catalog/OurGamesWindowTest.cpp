// The catalog window over a loaded catalog: copies of its first item as the catalog needs,
// hidden spare items, closing by the button or the background, a tapped game's store link, and
// the whole window played by a script through the game's own scene.
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/assembly/GameApp.h"
#include "game/catalog/CatalogFixture.h"
#include "game/catalog/OurGamesWindow.h"
#include "game/scenes/OurGamesWindowTemplate.h"
#include "game/scripting/ScriptFixture.h"
#include "game/scripting/ScriptParser.h"

namespace game::catalog::testing {
namespace {

// Puts the catalog window on a real canvas above a loaded catalog, then opens it, taps it and
// counts its items. Loading has to come first, because opening fills the items from the manager's
// games, and each opening or tap is followed by one frame so its effects are in place before the
// checks. The later tests leave this hand-built canvas out: they open the window through the
// button's action, or run the entire game from a script against the same local server.
struct OurGamesWindowTest : CatalogFixture {
  engine::LocalizationTable localization{"en"};
  std::unique_ptr<engine::EventSystem> events;
  engine::Canvas* canvas = nullptr;
  OurGamesWindow* window = nullptr;

  // Makes games named Game 0, Game 1 and so on, each with a picture of its own. A failed ASSERT
  // leaves only this function, so the window stays null if the catalog did not become ready.
  void LoadCatalog(std::size_t games) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < games; ++i) entries.push_back({"Game " + std::to_string(i), "g" + std::to_string(i) + ".png"});
    Publish(1, entries);
    StartAndFinish();
    ASSERT_TRUE(manager->IsReady()) << logger.All();
    events = std::make_unique<engine::EventSystem>(*runtime);
    events->Install();
    engine::Node* canvasNode = runtime->CreateRoot("Canvas");
    canvas = canvasNode->AddComponent<engine::Canvas>();
    canvasNode->transform.size = engine::Canvas::kReferenceSize;
    window = BuildOurGamesWindow(*canvasNode, localization);
  }
  // The frame after activation lets the window fill its items before a test looks at them.
  void Open() {
    window->node()->SetActive(true);
    runtime->Step(1.0 / 60.0);
  }
  // Counts each item's own active flag, so the result does not depend on whether the window around
  // the items is active.
  std::size_t Shown() const {
    std::size_t n = 0;
    for (auto& item : window->items) n += item->node()->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Takes canvas coordinates and converts them to screen ones, so the click goes through the event
  // system as a player's tap would.
  void Tap(engine::Vec2 canvasPoint) {
    events->Click(canvas->CanvasToScreen(canvasPoint));
    runtime->Step(1.0 / 60.0);
  }
  // The name must belong to a node in the scene, as the result of the search is used directly.
  engine::Vec2 CentreOf(const std::string& name) { return runtime->FindByName(name)->WorldBounds().Center(); }
};

TEST_F(OurGamesWindowTest, FiveGamesCopyTheFirstItemFourTimesOnlyOnce) {
  LoadCatalog(5);
  // Before the first opening there is just the one item from the template. The other four are made
  // on opening, and the second opening below must reuse all five.
  ASSERT_EQ(window->items.size(), 1u);
  Open();
  EXPECT_EQ(window->items.size(), 5u);
  EXPECT_EQ(Shown(), 5u);
  EXPECT_EQ(window->items[3]->_gameName, "Game 3");
  EXPECT_EQ(window->items[3]->_image->sprite, manager->Games()[3]->ImageSprite->picture);
  window->Close();
  Open();
  EXPECT_EQ(window->items.size(), 5u);
}

TEST_F(OurGamesWindowTest, SpareItemsAreHidden) {
  LoadCatalog(1);
  // Adds two items by hand to a window with one game. Opening must keep all three and hide the two
  // without a game, not delete them.
  for (int i = 0; i < 2; ++i)
    window->items.emplace_back(window->itemTemplate.Instantiate(window->items[0]->node()->Parent())
                                   ->GetComponent<OurGamesDialogItem>());
  Open();
  EXPECT_EQ(window->items.size(), 3u);
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(window->items[0]->_gameName, "Game 0");
}

TEST_F(OurGamesWindowTest, TapsOpenAGameAndCloseTheWindow) {
  LoadCatalog(3);
  Open();
  Tap(CentreOf("Game_2"));
  ASSERT_EQ(urls.Opened().size(), 1u);
  EXPECT_EQ(urls.Opened()[0],
            "https://play.example/store/apps/details?id=com.studio.game&referrer=utm_source%3Dmy_games%26utm_medium%3DMy_Game");
  EXPECT_TRUE(logger.Has("OpenOurGameLink: 'Game 2'"));
  EXPECT_TRUE(window->node()->ActiveSelf()) << "a tap on the content leaves it open";

  // This point lies outside the panel, so the tap reaches the background. Closing this way, or by
  // the button afterwards, must not open a second link.
  Tap({0.f, 900.f});  // the background beside the panel
  EXPECT_FALSE(window->node()->ActiveSelf());
  Open();
  Tap(CentreOf("Btn_Close"));
  EXPECT_FALSE(window->node()->ActiveSelf());
  EXPECT_EQ(urls.Opened().size(), 1u);
}

TEST_F(OurGamesWindowTest, TheButtonsActionBuildsTheWindowOnceOnAnyScreen) {
  Publish(1, {{"Dice Tower", "tower.png"}});
  StartAndFinish();
  EXPECT_FALSE(OpenOurGamesWindow(*runtime, localization)) << "no canvas, nothing to open on";
  engine::Node* screen = runtime->CreateRoot("Canvas");
  screen->SetTag("MainCanvas");
  screen->AddComponent<engine::Canvas>();
  // Gives the screen one child beforehand, so the count of 2 at the end means this panel plus a
  // single window.
  screen->CreateChild("HeroPanel");
  ASSERT_TRUE(OurGamesReady());
  ASSERT_TRUE(OpenOurGamesWindow(*runtime, localization));
  runtime->Step(1.0 / 60.0);
  engine::Node* built = screen->Find(kOurGamesWindowName);
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->ActiveInHierarchy());
  EXPECT_EQ(built->GetComponent<OurGamesWindow>()->items[0]->_gameName, "Dice Tower");
  // Closing only hides the window, so the next opening finds it by name instead of building
  // another.
  built->GetComponent<OurGamesWindow>()->Close();
  ASSERT_TRUE(OpenOurGamesWindow(*runtime, localization));
  EXPECT_EQ(screen->ChildCount(), 2u) << "the same window opens again";
}

// Runs a catalog script against this fixture's server; returns the addresses the game opened.
std::vector<std::string> RunCatalogScript(const std::string& file, const std::string& serverRoot,
                                          nlohmann::json& dump) {
  const std::string text =
      scripting::testing::ReadFile(std::filesystem::path(PIPS_TEST_DIR) / "scripts" / "catalog" / (file + ".pips"));
  auto parsed = scripting::ParseScript(text);
  EXPECT_TRUE(parsed.ok());
  auto arguments = parsed.script.launchArguments;
  // Added after the script's own arguments, this points the game at the test server in place of
  // the address from its settings.
  arguments.insert(arguments.end(), {"--catalog-url", serverRoot});
  scripting::testing::LiveGame game(arguments);
  const auto out = game.data.path() / "out";
  std::filesystem::create_directory(out);
  std::ostringstream log;
  const auto outcome = game.Run(text, out, &log);
  EXPECT_EQ(outcome.status, scripting::ScriptStatus::Passed) << outcome.message << "\n" << log.str();
  // Parsing is set not to throw. A broken dump becomes a discarded value, and the caller's
  // comparison then fails with a readable message.
  dump = nlohmann::json::parse(scripting::testing::ReadFile(out / (file + ".json")), nullptr, false);
  auto* opener = dynamic_cast<engine::RecordingUrlOpener*>(&game.app->Urls());
  // If the game's opener is not the recording kind, the list is empty, and that also fails the
  // caller's comparison.
  return opener ? opener->Opened() : std::vector<std::string>{};
}

TEST_F(OurGamesWindowTest, ScriptsPlayTheWindowFromTheHeroScreenAndItsOwnScene) {
  Publish(2, {{"Dice Tower", "tower.png"}, {"Card Keep", "keep.png"}});
  // The game started by the script has its own name, so the referrer carries Pips & Perils and not
  // the fixture's My Game. Its & appears as %2526 after being escaped twice.
  const std::string referrer = "&referrer=utm_source%3Dmy_games%26utm_medium%3DPips_%2526_Perils";
  const std::string link = "https://play.example/store/apps/details?id=com.studio.game" + referrer;
  const nlohmann::json listed = {{"ready", true}, {"games", {"Dice Tower", "Card Keep"}}};
  for (const char* script : {"hero_screen_catalog", "our_games_window"}) {
    SCOPED_TRACE(script);
    nlohmann::json dump;
    // Exactly one link is expected from each script, so a tap that opened the store twice would
    // fail as well.
    EXPECT_EQ(RunCatalogScript(script, server.Root(), dump), std::vector<std::string>{link});
    EXPECT_EQ(dump["catalog"], listed);
  }
}

TEST_F(OurGamesWindowTest, WithTheShippedSettingsTheCatalogIsNeverReady) {
  scripting::testing::LiveGame game(std::vector<std::string>{"--scene", "OurGames"});
  // Half a second of game time gives the start a chance to run before the state is read.
  game.runtime.RunFor(0.5);
  const auto dump = game.Dump();
  EXPECT_EQ(dump["catalog"], (nlohmann::json{{"ready", false}, {"games", nlohmann::json::array()}}));
  // The button must not exist at all while the catalog is not ready, so there is no way to open an
  // empty window.
  EXPECT_FALSE(game.runtime.FindByName("Btn_OurGames"));
  EXPECT_EQ(game.app->CatalogSettings().rootUrl, kUnreachableCatalogUrl);
}

}  // namespace
}  // namespace game::catalog::testing
