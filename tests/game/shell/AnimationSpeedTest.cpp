// The animation speed: the clock follows the setting and the hurry key, and a game played at 3x
// ends exactly where the same play at 1x ends, in fewer frames.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/data/Settings.h"
#include "game/scripting/ScriptFixture.h"
#include "game/scripting/ScriptParser.h"
#include "game/shell/AnimationSpeed.h"

using namespace game;
using namespace game::scripting;
using game::scripting::testing::LiveGame;
using game::scripting::testing::ReadFile;

namespace {

TEST(AnimationSpeedTest, TheClockRunsAtTheSpeedAndFasterWhileTheEnemysTurnIsHurried) {
  const struct {
    float speed;
    bool held, enemyTurn;
    float scale;
  } cases[] = {{1.f, false, false, 1.f}, {3.f, false, true, 3.f}, {0.5f, true, true, 0.5f * AnimationSpeed::kHurry},
               {2.f, true, false, 2.f},  // held during the hero's own turn: no hurry
               {7.f, false, false, 1.f}};  // not an offered speed
  for (const auto& c : cases) {
    engine::Runtime rt;
    Settings settings;
    settings.Speed = c.speed;
    auto* speed = rt.CreateRoot("clock")->AddComponent<AnimationSpeed>(settings);
    const bool enemyTurn = c.enemyTurn;
    speed->enemyTurn = [enemyTurn] { return enemyTurn; };
    speed->hurryHeld = c.held;
    rt.Step(1.0 / 60.0);
    rt.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(rt.time.timeScale, c.scale) << c.speed << " held " << c.held << " enemy " << c.enemyTurn;
    EXPECT_FLOAT_EQ(rt.time.deltaTime, c.scale / 60.f);
  }
  // A clock someone stopped (a pause panel) stays stopped.
  engine::Runtime rt;
  Settings settings;
  settings.Speed = 2.f;
  rt.CreateRoot("clock")->AddComponent<AnimationSpeed>(settings);
  rt.time.timeScale = 0.f;
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(rt.time.timeScale, 0.f);
}

// The camera and what follows it come to rest where the last of several restarted glides left
// them, which depends on the frames those restarts fell on; they show the map, they decide nothing.
void DropCameraPositions(nlohmann::json& nodes) {
  for (auto& n : nodes) {
    if (n["name"] == "Main Camera" || n["name"] == "MapBackground") {
      n.erase("x");
      n.erase("y");
    }
    if (n.contains("children")) DropCameraPositions(n["children"]);
  }
  for (auto& n : nodes)
    if (n["name"] == "Main Camera" && n.contains("children"))
      for (auto& child : n["children"]) child.erase("y");  // its children ride along
}

struct Played {
  std::string dump;
  long long frames = 0;
};

// Plays a script of tests/scripts at a speed, lets what still moves come to rest (the camera's
// glide after the teleport), and returns the dump without the frame count, the settings and the
// clock's rate, the things the speed changes.
Played PlayAt(const std::string& script, const char* speed) {
  const std::string text = ReadFile(std::filesystem::path(PIPS_TEST_DIR) / "scripts" / script);
  auto parsed = ParseScript(text);
  EXPECT_TRUE(parsed.ok());
  auto args = parsed.script.launchArguments;
  args.insert(args.end(), {"--speed", speed});
  LiveGame game(args);
  const auto out = game.data.path() / "out";
  std::filesystem::create_directory(out);
  ScriptRunnerOptions options;
  options.outputFolder = out.string();
  ScriptRunner runner(game.runtime, *game.input, [&game] { return game.Dump(); }, {}, options);
  const auto outcome = runner.RunText(text);
  EXPECT_EQ(outcome.status, ScriptStatus::Passed) << script << " at " << speed << ": " << outcome.message;
  const long long frames = runner.FramesStepped();
  game.runtime.RunFor(6.0);
  auto dump = game.Dump();
  EXPECT_EQ(dump["settings"]["speed"], std::stof(speed));
  dump.erase("frame");
  dump.erase("settings");
  if (dump.contains("menu")) dump["menu"].erase("timeScale");  // the clock's rate itself
  DropCameraPositions(dump["nodes"]);
  return {dump.dump(1), frames};
}

TEST(AnimationSpeedTest, AGamePlayedAtThreeTimesTheSpeedEndsAsAtOneInFewerFrames) {
  for (const char* script : {"battle_win.pips", "map_walk.pips"}) {
    const Played normal = PlayAt(script, "1");
    const Played fast = PlayAt(script, "3");
    const auto differences = nlohmann::json::diff(nlohmann::json::parse(normal.dump), nlohmann::json::parse(fast.dump));
    EXPECT_TRUE(differences.empty()) << script << ": " << differences.dump().substr(0, 2000);
    EXPECT_LT(fast.frames, normal.frames * 3 / 4) << script << ": the waits until things happen end sooner";
  }
}

}  // namespace

namespace {

TEST(AnimationSpeedTest, HoldingTheHurryKeySpeedsTheEnemysTurnOnly) {
  LiveGame game(std::vector<std::string>{"--seed", "5", "--battle", "Knight", "Goblin"});
  const auto out = game.data.path() / "out";
  std::filesystem::create_directory(out);
  game.app->HoldHurry(true);
  ASSERT_EQ(game.Run("until node Dicey_1.y == -478 timeout 3\nwait 0.2\n", out).status, ScriptStatus::Passed);
  EXPECT_FLOAT_EQ(game.runtime.time.timeScale, 1.f) << "the hero's own turn is never hurried";
  const auto played = game.Run(
      "drag Dicey_0 to Card_0/Cell over 12\nuntil enemy._hp == 6 timeout 3\n"
      "drag Dicey_1 to _DefaultCard(Clone)/Cell over 12\nuntil dice.count == 0 timeout 3\nwait 1.5\n"
      "tap Btn_EndOfTurn\nuntil node panel_EndStep.active == true timeout 5\nwait 0.5\n",
      out);
  ASSERT_EQ(played.status, ScriptStatus::Passed) << played.message;
  EXPECT_FLOAT_EQ(game.runtime.time.timeScale, AnimationSpeed::kHurry);
  game.app->HoldHurry(false);
  game.runtime.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(game.runtime.time.timeScale, 1.f);
}

}  // namespace
