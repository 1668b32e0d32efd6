// The application starts from the real content, shows the first scene, and its start screen
// drives a quick battle through real pointer events.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Graphics.h"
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

TEST_F(GameAppTest, StartsInTheFirstSceneWithOneApplicationObject) {
  EXPECT_EQ(rt.ActiveScene(), "CharactersSelection");
  ASSERT_NE(Game::Instance, nullptr);
  EXPECT_TRUE(Game::Instance->Initialized());
  EXPECT_TRUE(app->Files().Exists("/Settings.xml"));
  EXPECT_EQ(app->Records().plot.Knight->name_en, "Knight");
  // Before any run, every card place holds the empty card record.
  const auto& inventory = app->Records().dataInventory;
  for (const AssetItem* item : inventory.Items_Parent) EXPECT_EQ(item, &app->GameContent().NullItem());
  for (const AssetItem* item : inventory.Items_Children) EXPECT_EQ(item, &app->GameContent().NullItem());
}

TEST_F(GameAppTest, PickingAHeroAndAnEnemyByTapSetsTheQuickBattle) {
  app->Events().Click(ScreenOf("Hero_1"));
  app->Events().Click(ScreenOf("Btn_NextEnemy"));
  rt.Step(1.0 / 60);
  EXPECT_EQ(app->Context().options.battleHero, "Sharper");
  EXPECT_EQ(app->Context().options.battleEnemy, app->GameContent().Enemies().at(1)->Name_En());
}

}  // namespace
