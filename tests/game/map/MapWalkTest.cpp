// Walking the map through taps: the greedy steps and their ties, walks that loop, enemies that
// stop a walk, the warning without a damage card, the camera's drags and zoom, food and the
// teleport's next-level sequence.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/map/FoodPlatform.h"
#include "game/map/MapEnvironment.h"
#include "game/map/SetPositionHero.h"
#include "game/data/CardLists.h"
#include "game/map/MapFixture.h"

namespace game {
namespace {

using testing::MapFixture;
using testing::MapText;

// Platform_0 at the origin; 1 and 2 east of it on one line (0 lists 2 before 1); 3 north, then
// the rat, then the teleport; food to the west.
std::string LineMap() {
  return MapText{}
      .Add("Platform_0", 0, 0, "2, 1, 3, 4")
      .Add("Platform_1", 300, 0, "0, 2")
      .Add("Platform_2", 600, 0, "1, 0")
      .Add("Platform_3", 0, 300, "0, 5")
      .Add("Food_4", -300, 0, "0", R"({"kind": "food", "hp": 5})")
      .Add("E_Rat_5", 0, 600, "3, 6", R"({"kind": "enemy", "enemy": "Rat"})")
      .Add("Teleport_6", 0, 900, "5", R"({"kind": "teleport"})")
      .Json();
}

TEST(MapWalk, AdjacentStepsDirectlyAndTiesGoToTheLaterNeighbour) {
  MapFixture map({{"Test_A", LineMap()}});
  EXPECT_EQ(map.Standing(), "Platform_0");
  map.Walk("Platform_3");
  EXPECT_EQ(map.Standing(), "Platform_3");
  EXPECT_FALSE(map.Hero().isMov);
  map.Walk("Platform_0");
  // Platform_1 lies on the way to Platform_2 and comes later in the list: the first step is onto it.
  map.Tap("Platform_2");
  map.Step(0.2);
  EXPECT_EQ(map.Standing(), "Platform_1");
  map.Step(1.0);
  EXPECT_EQ(map.Standing(), "Platform_2");
  EXPECT_EQ(map.Records().dataHero.heroPosition, (Vector2{600.f, 100.f}));
}

TEST(MapWalk, AnEnemyIsNeverCrossedAndTheStopPlatformStaysVisited) {
  MapFixture map({{"Test_A", LineMap()}});
  map.Walk("Teleport_6");
  EXPECT_EQ(map.Standing(), "Platform_3");  // in front of the rat
  EXPECT_TRUE(map.Platform("E_Rat_5") != nullptr);
  EXPECT_EQ(map.Records().dataEnemy._name, "");
  // The stop platform is in the visited list: the next walk ends at once, the one after walks.
  map.Walk("Platform_0");
  EXPECT_EQ(map.Standing(), "Platform_3");
  map.Walk("Platform_0");
  EXPECT_EQ(map.Standing(), "Platform_0");
}

TEST(MapWalk, WithoutADamageCardTheWarningShowsOnceAndTheSharperIsExempt) {
  for (const char* hero : {"Knight", "Sharper"}) {
    SCOPED_TRACE(hero);
    MapFixture map({{"Test_A", LineMap()}}, hero);
    ClearCards(map.Records().dataInventory.Items_Parent, map.app->GameContent().NullItem());
    map.Walk("Platform_3");
    map.Tap("E_Rat_5");
    map.Step(0.5);
    if (std::string(hero) == "Sharper") {
      EXPECT_EQ(map.Records().dataEnemy._name, "Rat");  // the battle begins
      continue;
    }
    EXPECT_EQ(map.Standing(), "Platform_3");
    EXPECT_TRUE(map.Hero().isWarning);
    ASSERT_TRUE(map.Hero().activWarnings);
    EXPECT_TRUE(map.Hero().activWarnings->ActiveSelf());
    map.Step(2.5);
    map.Tap("E_Rat_5");  // while it shows: not restarted
    map.Step(1.2);
    EXPECT_FALSE(map.Hero().isWarning);
    EXPECT_FALSE(map.Hero().activWarnings->ActiveSelf());
    EXPECT_EQ(map.Standing(), "Platform_3");
  }
}

TEST(MapWalk, AWalkThatLoopsBackEndsOnTheRevisitedPlatform) {
  const std::string loop = MapText{}
                               .Add("Platform_0", 0, 0, "1")
                               .Add("Platform_1", 100, 0, "0, 2")
                               .Add("Platform_2", 100, 300, "1, 3, 4")
                               .Add("Platform_3", -200, 0, "2")
                               .Add("Teleport_4", 400, 600, "2", R"({"kind": "teleport"})")
                               .Json();
  MapFixture map({{"Test_Loop", loop}});
  map.Walk("Platform_3", 3.0);
  EXPECT_EQ(map.Standing(), "Platform_1");
  EXPECT_FALSE(map.Hero().isMov);
}

TEST(MapWalk, FoodAtFullHealthStaysAndNeverHealsPastTheMaximum) {
  MapFixture map({{"Test_A", LineMap()}});
  DataHero& hero = map.Records().dataHero;
  map.Walk("Food_4");
  EXPECT_EQ(map.Standing(), "Food_4");
  ASSERT_NE(map.Platform("Food_4")->GetChild(0), nullptr);
  EXPECT_NE(map.Platform("Food_4")->GetChild(0)->GetComponent<FoodPlatform>(), nullptr);
  map.Walk("Platform_0");
  hero.HP = hero.maxHP - 3;
  map.Walk("Food_4");
  EXPECT_EQ(hero.HP, hero.maxHP);
  EXPECT_EQ(map.Platform("Food_4")->ChildCount(), 0u);  // eaten
}

TEST(MapWalk, ADragMovesTheCameraTapsDuringItDoNothingAndInputOffFreezesIt) {
  MapFixture map({{"Test_A", LineMap()}});
  auto& events = map.app->Events();
  DynamicCamera& camera = map.Camera();
  const engine::Vec2 before = camera.Position();
  const engine::Vec2 start{540.f, 700.f};
  events.Process(engine::PointerInput::Down(0, start));
  for (int i = 1; i <= 10; ++i) {
    events.Process(engine::PointerInput::Move(0, start + engine::Vec2{0.f, 30.f * static_cast<float>(i)}));
    map.Step(1.0 / 60.0);
  }
  map.Step(0.5);
  EXPECT_LT(camera.Position().y, before.y - 2.f);  // dragged up: the map follows the finger
  EXPECT_TRUE(camera.click);
  map.Tap("Platform_3");  // another finger's tap while the map is dragged
  map.Step(0.5);
  EXPECT_EQ(map.Standing(), "Platform_0");
  events.Process(engine::PointerInput::Up(0, start + engine::Vec2{0.f, 300.f}));
  map.Step(0.1);
  EXPECT_FALSE(camera.click);

  DynamicCamera::CameraActive(false);
  const engine::Vec2 frozen = camera.Position();
  const float size = camera._camera->orthographicSize;
  events.Process(engine::PointerInput::Down(0, start));
  for (int i = 1; i <= 10; ++i) {
    events.Process(engine::PointerInput::Move(0, start + engine::Vec2{0.f, 30.f * static_cast<float>(i)}));
    map.Step(1.0 / 60.0);
  }
  events.Process(engine::PointerInput::Up(0, start));
  events.Process(engine::PointerInput::Wheel(0, start, {0.f, 3.f}));
  map.Step(0.2);
  EXPECT_EQ(camera.Position(), frozen);
  EXPECT_EQ(camera._camera->orthographicSize, size);
  DynamicCamera::CameraActive(true);
  events.Process(engine::PointerInput::Wheel(0, start, {0.f, 3.f}));
  EXPECT_EQ(camera._camera->orthographicSize, camera.zoomMin);  // 10 is the closest
}

// Records when the run save is asked for and what the maps looked like then.
struct SaveProbe final : IRunSaveWriter {
  MapFixture* map = nullptr;
  engine::Ref<engine::Node> oldMap;
  int saves = 0;
  bool oldMapAlive = false;
  std::string nowMap;
  void Save() override {
    ++saves;
    oldMapAlive = oldMap && !oldMap->DestroyRequested();
    nowMap = map->Records().dataMap.NowMap;
  }
  void Clear() override {}
};

TEST(MapWalk, TheTeleportRunsItsSequenceOnceAndSavesBeforeTheMapGoes) {
  engine::testing::TempFolder logs;
  const std::string logFile = (logs.path() / "analytics.jsonl").string();
  MapText second;
  second.name = "Option_2_2";
  second.Add("Platform_0", 0, 0, "1").Add("Teleport_1", 0, 300, "0", R"({"kind": "teleport"})");
  const std::string direct = MapText{}.Add("Platform_0", 0, 0, "1").Add("Teleport_1", 0, 300, "0", R"({"kind": "teleport"})").Json();
  MapFixture map({{"Test_L1", direct}, {"Test_L2", second.Json()}}, "Knight", logFile);
  SaveProbe probe;
  probe.map = &map;
  probe.oldMap = map.CurrentMap();
  map.Find<SetMaps>()->Environment().saveGame = &probe;
  map.Walk("Teleport_1", 1.5);
  EXPECT_EQ(probe.saves, 1);
  EXPECT_TRUE(probe.oldMapAlive);
  EXPECT_EQ(probe.nowMap, "Test_L2");
  map.Step(1.0);
  EXPECT_EQ(probe.saves, 1);
  EXPECT_FALSE(probe.oldMap);
  EXPECT_EQ(map.Find<SetMaps>()->CurrentLevel(), 2);
  EXPECT_EQ(map.Standing(), "Platform_0");

  std::ifstream in(logFile);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    calls.push_back(j["name"].get<std::string>() + j["args"].dump());
  }
  const std::vector<std::string> expected = {"StartLevelinEpisode[1,1,1]", "StartEpisode[1]",
                                             "EndLevelinEpisode[1,1,1]", "StartLevelinEpisode[1,2,2]"};
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace game
