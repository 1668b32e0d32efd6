// The hero selection: the first start, open / locked / coming heroes, the remembered hero, the
// cursor's one move, the language, and the catalog button's seam.
#include "game/menus/MenuFixture.h"

#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "game/menus/CharacterSelectionScreen.h"
#include "game/menus/Cursor.h"
#include "game/menus/InformationHeroes.h"
#include "game/menus/LoadHeroMenu.h"
#include "game/menus/LoadStoryMenu.h"

namespace game::testing {
namespace {

// Runs the real menu scene through MenuGame and judges it from outside: a test taps nodes by name,
// lets frames or seconds pass, then reads labels, colours, records, preferences and files. Story
// files have to be written before Start, which builds the game over the same data folder. The
// accessors look up the node tagged MainCanvas and use it unchecked, so they are valid only once
// Start has brought a scene up.
struct HeroSelection : ::testing::Test, MenuGame {
  LoadHeroMenu* Menu() { return runtime.FindWithTag("MainCanvas")->GetComponent<LoadHeroMenu>(); }
  Cursor* TheCursor() { return runtime.FindWithTag("MainCanvas")->GetComponent<Cursor>(); }
  engine::Image* MainImage() { return Get<engine::Image>("Btn_Main"); }
};

TEST_F(HeroSelection, AFirstStartOpensTheKnightAndShowsTheOthersDark) {
  Start();
  EXPECT_TRUE(app->Files().Exists("/StoryKnight.xml"));
  auto flags = ReadStoryFlags(*ReadXmlFile(app->Files(), "/StoryKnight.xml"), "StoryKnight");
  ASSERT_TRUE(flags);
  EXPECT_EQ(*flags, (EpisodeFlags{true, false, false, false, false, false}));
  EXPECT_EQ(TextOf("NameHero"), "Knight");
  EXPECT_EQ(Ctx().records.plot.nowHero, Ctx().records.plot.Knight);
  EXPECT_TRUE(Get<engine::Button>("Btn_Main")->interactable);
  EXPECT_EQ(MainImage()->color.a, 1.f);
  // Each hero button has its own child named Icon, so the lookup goes through the button; a search
  // of the whole scene by that name could return another hero's icon.
  EXPECT_EQ(Find("Hero_1")->Find("Icon")->GetComponent<engine::Image>()->color, LoadStoryMenu::kLockedIconTint);
  EXPECT_EQ(Find("Hero_2")->Find("Icon")->GetComponent<engine::Image>()->color, LoadStoryMenu::kLockedIconTint);
  EXPECT_EQ(Find("Hero_0")->Find("Icon")->GetComponent<engine::Image>()->color, engine::Color::White());
  EXPECT_EQ(Find("FloderHero")->GetChild(0)->Name(), "Knight(Clone)");
}

TEST_F(HeroSelection, ALockedSharperShowsAsUnknownAndOpensNothing) {
  Start();
  Tap("Hero_1");
  EXPECT_EQ(TextOf("NameHero"), "Unknown");
  EXPECT_EQ(TextOf("DescriptionHero"), "Opens after completing the story of another hero");
  EXPECT_EQ(Find("FloderHero")->Children().back()->Name(), "Sharper_Locked(Clone)");
  // The story is still the Sharper's, but the buttons fade to half and take no taps.
  EXPECT_EQ(Ctx().records.plot.nowHero, Ctx().records.plot.Sharper);
  EXPECT_EQ(Ctx().records.plot.nowStory, Ctx().records.plot.HeroStory_Sharper);
  EXPECT_FALSE(Get<engine::Button>("Btn_Main")->interactable);
  EXPECT_FALSE(Get<engine::Button>("Btn_Information")->interactable);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(MainImage()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(Get<engine::Image>("Btn_Information")->color.a, 0.5f);
  // OpenWindow is called directly because the faded button takes no taps. This way the check
  // covers the refusal inside InformationHeroes and not just the button's state.
  auto* info = runtime.FindWithTag("MainCanvas")->GetComponent<InformationHeroes>();
  info->OpenWindow();
  EXPECT_FALSE(Find("Win_Information_Sharper"));  // no window came up (inactive nodes are not found)
  // The choice is remembered even though the hero is locked: tapping Hero_1 leaves index 1 in the
  // preferences.
  EXPECT_EQ(Ctx().services.prefs.GetInt("SaveHeroMenu"), 1);
  // The coming-soon place clears the story.
  Tap("Hero_3");
  EXPECT_EQ(TextOf("NameHero"), "Coming soon");
  EXPECT_EQ(Ctx().records.plot.nowHero, nullptr);
  EXPECT_TRUE(Ctx().records.dataHero.IsSelectedNull);
}

TEST_F(HeroSelection, TheRememberedHeroIsShownAndAStrayValueIsIgnored) {
  WriteStory("Enchantress", 1);
  Start();
  Tap("Hero_2");
  EXPECT_EQ(TextOf("NameHero"), "Enchantress");
  Frames(1);
  auto* menu = Menu();
  ASSERT_NE(menu, nullptr);
  // The preference is changed behind the menu's back and Refresh has to pick it up: a stored 2
  // gives idxOldHero 2, while a stored 5 matches no hero and falls back to 0, the Knight.
  Ctx().services.prefs.SetInt("SaveHeroMenu", 2);
  menu->Refresh();
  EXPECT_EQ(menu->idxOldHero, 2);
  Ctx().services.prefs.SetInt("SaveHeroMenu", 5);
  menu->Refresh();
  EXPECT_EQ(menu->idxOldHero, 0);
  EXPECT_EQ(TextOf("NameHero"), "Knight");
}

TEST_F(HeroSelection, TwoQuickSwitchesLeaveOneCursorMoveTowardTheLast) {
  Start();
  Cursor* cursor = TheCursor();
  // Counted after Start, so a move made while the scene came up does not enter the sum.
  const int before = cursor->MovesStarted();
  Tap("Hero_1");
  Tap("Hero_2");
  // Tap steps a single frame, so the second move begins while the first is still under way. Both
  // are counted, yet the cursor must come to rest at Hero_2.
  EXPECT_EQ(cursor->MovesStarted(), before + 2);
  EXPECT_TRUE(cursor->Moving());
  Seconds(0.6);
  EXPECT_FALSE(cursor->Moving());
  const engine::Vec2 at = Find("Cursor")->transform.position;
  EXPECT_NEAR(at.x, Find("Hero_2")->transform.position.x, 0.5f);
  EXPECT_NEAR(at.y, Find("Hero_2")->transform.position.y, 0.5f);
  // The hero buttons take taps again.
  EXPECT_TRUE(Get<engine::Image>("Hero_0")->raycastTarget);
}

TEST_F(HeroSelection, AnotherLanguageShowsTheHeroAgainInIt) {
  Start();
  // No tap, Refresh or frame follows, so the screen must react to the language change itself.
  Ctx().services.localization.SetLanguage("ru");
  EXPECT_EQ(TextOf("NameHero"), "Рыцарь");
  EXPECT_EQ(Find("Btn_Main")->Find("Text")->GetComponent<engine::Text>()->text, "Играть");
}

TEST_F(HeroSelection, TheCatalogButtonWaitsForTheCatalog) {
  Start();
  Frames(2);
  EXPECT_FALSE(Find("Btn_OurGames")) << "not ready: hidden";
  bool ready = false;
  int opened = 0;
  // Both callbacks capture locals by reference, which lets the test flip ready later; they are
  // valid only while this test body runs.
  Ctx().menus.catalog.isReady = [&] { return ready; };
  Ctx().menus.catalog.open = [&] { ++opened; };
  Frames(2);
  EXPECT_FALSE(Find("Btn_OurGames"));
  ready = true;
  Frames(1);
  ASSERT_TRUE(Find("Btn_OurGames"));
  ready = false;
  Frames(1);
  EXPECT_TRUE(Find("Btn_OurGames")) << "once shown it stays";
  Tap("Btn_OurGames");
  EXPECT_EQ(opened, 1);
}

TEST_F(HeroSelection, TheInformationWindowFadesInForAnOpenHeroAndOut) {
  Start();
  Tap("Btn_Information");
  // The pointer is kept because the lookup by name misses inactive nodes, and the last check needs
  // the window after it has been switched off.
  engine::Node* window = Find("Win_Information_Knight");
  ASSERT_NE(window, nullptr);
  Seconds(0.6);
  EXPECT_EQ(window->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
  Tap("Btn_CloseInformation");
  // At 0.3 s the fade is still running and the node must stay active; by 0.8 s it has to be
  // inactive.
  Seconds(0.3);
  EXPECT_TRUE(window->ActiveSelf());
  Seconds(0.5);
  EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
