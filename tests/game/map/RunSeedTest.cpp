// A run's seed: the same seed gives the same maps and the same first battle whatever the game
// did before the run started; the seed is in the dump for the player to share.
#include <gtest/gtest.h>

#include "game/map/RunStart.h"
#include "game/scripting/ScriptFixture.h"

using namespace game;
using namespace game::scripting;
using game::scripting::testing::LiveGame;

namespace {

struct FirstBattle {
  std::vector<MapTemplateId> maps;
  nlohmann::json map, battle;
};

// Starts a run of the Knight's first episode from `runSeed` in a game launched with `launchSeed`,
// then taps the map's enemies in order until one of them opens a battle.
FirstBattle PlayToTheFirstBattle(std::uint64_t launchSeed, std::uint64_t runSeed) {
  LiveGame game(launchSeed);
  game.app->Context().services.random.Range(0, 100);  // what the game drew before differs too
  RunStartOptions options;
  options.seed = runSeed;
  EXPECT_EQ(StartRun(game.app->Context(), "Knight", 1, options), "");
  game.runtime.RunFor(0.5);
  FirstBattle out;
  out.maps = game.app->Records().dataMap.NowListMaps;
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["run"]["seed"], runSeed);
  out.map = dump["map"];
  const auto out_folder = game.data.path() / "out";
  std::filesystem::create_directory(out_folder);
  for (const auto& platform : out.map["platforms"]) {
    const std::string name = platform["name"];
    if (name.rfind("E_", 0) != 0) continue;
    game.Run("tap " + name + "\nwait 3\n", out_folder);
    if (game.Dump()["enemy"]["_name"] != "") break;
  }
  game.runtime.RunFor(3.0);
  dump = game.Dump();
  out.battle = nlohmann::json{{"enemy", dump["enemy"]}, {"dice", dump["dice"]}, {"cards", dump["cards"]}};
  return out;
}

TEST(RunSeedTest, TheSameSeedGivesTheSameMapsAndFirstBattleAndAnotherSeedOtherMaps) {
  const FirstBattle a = PlayToTheFirstBattle(3, 424242);
  const FirstBattle b = PlayToTheFirstBattle(977, 424242);
  EXPECT_EQ(a.maps, b.maps);
  EXPECT_EQ(a.map, b.map);
  ASSERT_NE(a.battle["enemy"]["_name"], "") << "a battle started";
  EXPECT_EQ(a.battle, b.battle);
  EXPECT_GT(a.battle["dice"]["count"], 0);

  // Other seeds draw other maps for some level of the run.
  bool differs = false;
  for (std::uint64_t seed = 1; seed <= 6 && !differs; ++seed) {
    LiveGame game(3);
    RunStartOptions options;
    options.seed = seed;
    StartRun(game.app->Context(), "Knight", 1, options);
    differs = game.app->Records().dataMap.NowListMaps != a.maps;
  }
  EXPECT_TRUE(differs);
}

TEST(RunSeedTest, ARunWithoutATypedSeedDrawsOneAndRecordsIt) {
  LiveGame game(11);
  EXPECT_EQ(game.Dump()["run"]["seed"], 0) << "no run yet";
  StartRun(game.app->Context(), "Knight", 1);
  const std::uint64_t drawn = game.app->Records().dataMap.RunSeed;
  EXPECT_GE(drawn, 1u);
  EXPECT_LE(drawn, kMaxRunSeed);
  const auto maps = game.app->Records().dataMap.NowListMaps;
  LiveGame again(12);
  RunStartOptions options;
  options.seed = drawn;
  StartRun(again.app->Context(), "Knight", 1, options);
  EXPECT_EQ(again.app->Records().dataMap.NowListMaps, maps) << "the recorded seed replays the run";
}

}  // namespace
