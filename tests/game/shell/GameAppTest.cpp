// The application starts from the real content, shows the first scene, and its start screen
// drives a quick battle through real pointer events.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Graphics.h"
#include "game/menus/Pause.h"
#include "game/menus/Pause.h"
#include "game/shell/Game.h"
#include "game/assembly/GameApp.h"
#include "game/content/ContentLoader.h"

using namespace game;

namespace {

struct GameAppTest : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::Runtime rt;
  std::unique_ptr<GameApp> app;

  void SetUp() override {
    AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = temp.path();
    config.openUrls = false;
    app = std::make_unique<GameApp>(rt, config);
    app->Start();
    rt.Step(1.0 / 60);
  }
  // The screen point of a node's centre, as the front end would send it.
  engine::Vec2 ScreenOf(const char* name) {
    engine::Node* n = rt.FindByName(name);
    EXPECT_NE(n, nullptr) << name;
    auto* canvas = rt.FindWithTag("MainCanvas")->GetComponent<engine::Canvas>();
    return canvas->CanvasToScreen(n ? n->WorldPosition() : engine::Vec2{});
  }
};

TEST_F(GameAppTest, StartsOnTheHeroSelectionWithOneApplicationObject) {
  EXPECT_EQ(rt.ActiveScene(), "CharactersSelection");
  EXPECT_EQ(rt.ActiveSceneIndex(), 0);
  ASSERT_NE(Game::Instance, nullptr);
  EXPECT_TRUE(Game::Instance->Initialized());
  EXPECT_TRUE(app->Files().Exists("/Settings.xml"));
  EXPECT_EQ(app->Records().plot.Knight->name_en, "Knight");
  EXPECT_TRUE(app->Files().Exists("/StoryKnight.xml")) << "a first start opens the Knight's story";
  EXPECT_FALSE(app->Files().Exists("/StorySharper.xml"));
  EXPECT_EQ(app->Records().plot.nowHero, app->Records().plot.Knight);
  // The privacy policy is not accepted yet: the settings panel is up and the game waits under it.
  ASSERT_NE(Pause::Instance, nullptr);
  EXPECT_TRUE(Pause::Instance->Shown());
  EXPECT_EQ(rt.time.timeScale, 0.f);
  // Before any run, every card place holds the empty card record.
  const auto& inventory = app->Records().dataInventory;
  for (const AssetItem* item : inventory.Items_Parent) EXPECT_EQ(item, &app->GameContent().NullItem());
  for (const AssetItem* item : inventory.Items_Children) EXPECT_EQ(item, &app->GameContent().NullItem());
}

// Quick battle stays as practice: from the hero selection, an open hero and a foe chosen by tap.
TEST_F(GameAppTest, PracticeTakesOpenHeroesAndAFoeByTap) {
  Pause::Instance->AcceptPrivacyPolicy();
  Pause::Instance->Hide();
  app->Events().Click(ScreenOf("Btn_Practice"));
  rt.Step(1.0 / 60);
  rt.Step(1.0 / 60);
  ASSERT_EQ(rt.ActiveScene(), "Practice");
  app->Events().Click(ScreenOf("Hero_1"));
  rt.Step(1.0 / 60);
  EXPECT_EQ(app->Context().options.battleHero, "Knight") << "the Sharper's story is not open";
  ASSERT_TRUE(app->Files().WriteText("/StorySharper.xml", "<StorySharper/>").ok());
  app->Events().Click(ScreenOf("Hero_1"));
  app->Events().Click(ScreenOf("Btn_NextEnemy"));
  rt.Step(1.0 / 60);
  EXPECT_EQ(app->Context().options.battleHero, "Sharper");
  EXPECT_EQ(app->Context().options.battleEnemy, app->GameContent().Enemies().at(1)->Name_En());
  app->Events().Click(ScreenOf("Btn_Fight"));
  rt.Step(1.0 / 60);
  rt.Step(1.0 / 60);
  EXPECT_EQ(rt.ActiveScene(), "Battle");
}

// --lang picks the language at start and stores it as a pick in the pause panel would; a
// language file holding a code the game does not know shows English and is left as it is.
TEST(GameAppLanguage, TheLaunchLanguageIsStoredAndAnUnknownStoredOneShowsEnglish) {
  struct Case {
    const char* stored;  // nullptr: no language file
    const char* flag;    // "": no --lang
    const char* shown;
    const char* file;    // the language file afterwards
  };
  const Case cases[] = {
      {nullptr, "ja", "ja", "ja"},
      {"ru", "ar", "ar", "ar"},
      {"de", "", "de", "de"},
      {"xx", "", "en", "xx"},
      {"tlh\n", "", "en", "tlh\n"},
      {"xx", "ko", "ko", "ko"},
  };
  for (const Case& c : cases) {
    engine::testing::TempFolder temp;
    engine::Runtime rt;
    AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = temp.path();
    config.openUrls = false;
    config.language = c.flag;
    if (c.stored) engine::DiskDataFolder(temp.path()).WriteText("/LANG.txt", c.stored);
    GameApp app(rt, config);
    EXPECT_EQ(app.Localization().CurrentLanguage(), c.shown) << c.flag;
    app.Start();
    rt.Step(1.0 / 60);  // the application object reads the file again on its first frame
    EXPECT_EQ(app.Localization().CurrentLanguage(), c.shown) << c.flag;
    EXPECT_EQ(app.Files().ReadText("/LANG.txt").value_or(""), c.file) << c.flag;
    // The table holds the picked language's texts, not English copies.
    if (std::string(c.shown) != "en") {
      EXPECT_NE(app.Localization().Get("Battle/Victory"), "Victory!") << c.shown;
    }
  }
}

}  // namespace
