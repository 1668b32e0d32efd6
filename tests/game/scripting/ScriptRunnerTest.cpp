// Running scripts against the real game: taps go through the event system, conditions read the
// tree and the dump, and failures name their step without stopping the program.
#include <gtest/gtest.h>

#include "game/scripting/ScriptFixture.h"

using namespace game::scripting;
using game::scripting::testing::LiveGame;
using game::scripting::testing::ReadFile;

namespace {

// Records what reaches the input sink, with the frame it was fed at.
struct TimelineInput : IScriptInput {
  // Held by reference so Log reads the frame count at the moment an event arrives; the runtime
  // must outlive this recorder.
  engine::Runtime& rt;
  std::vector<std::string> events;
  explicit TimelineInput(engine::Runtime& r) : rt(r) {}
  void Log(const std::string& what, engine::Vec2 p) {
    // The casts drop fractions toward zero, so 540.0 is logged as "540" and the expected strings
    // can be compared exactly.
    events.push_back(std::to_string(rt.time.frameCount) + " " + what + " " + std::to_string(static_cast<int>(p.x)) +
                     "," + std::to_string(static_cast<int>(p.y)));
  }
  void PointerDown(int, engine::Vec2 p) override { Log("down", p); }
  void PointerMove(int, engine::Vec2 p) override { Log("move", p); }
  void PointerUp(int, engine::Vec2 p) override { Log("up", p); }
  void Scroll(int, engine::Vec2 p, engine::Vec2) override { Log("scroll", p); }
  void KeyPress(std::string_view k) override { events.push_back(std::to_string(rt.time.frameCount) + " key " + std::string(k)); }
};

TEST(ScriptRunnerTest, TapsReachButtonsThroughTheEventSystem) {
  LiveGame game(1, "Practice");
  // The Enchantress's story is open, so the practice chooser takes her.
  ASSERT_TRUE(game.app->Files().WriteText("/StoryEnchantress.xml", "<StoryEnchantress/>").ok());
  std::ostringstream log;
  // Two steps forward and one back leave the chooser one foe past where it began: 0, 1, 2, then 1.
  // The single frames let the game act on the last tap or key before the next step reads the
  // result.
  const auto outcome = game.Run(
      "expect scene == Practice\n"
      "tap Btn_NextEnemy\n"
      "tap Btn_NextEnemy hold 5\n"
      "tap Btn_PrevEnemy\n"
      "expect node Hero_0.exists == true\n"
      "tap Hero_2+100,0\n"  // the frame's right edge still belongs to it
      "frames 1\n"
      "press Escape\n"  // opens the pause panel (keys reach the game at once)
      "frames 1\n"
      "expect menu.paused == true\n",
      game.data.path(), &log);
  EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
  const auto enemies = game.app->GameContent().Enemies();
  // Index 1 is where the two "next" taps and one "previous" tap end up, so a lost or doubled tap
  // shows here.
  EXPECT_EQ(game.app->Context().options.battleEnemy, enemies.at(1)->Name_En());
  EXPECT_EQ(game.app->Context().options.battleHero, "Enchantress");
  // Keys only: the taps before it must not appear in this list.
  EXPECT_EQ(game.keys, (std::vector<std::string>{"Escape"}));
  EXPECT_NE(log.str().find("script passed"), std::string::npos);
}

TEST(ScriptRunnerTest, StepsFeedInputOnAFixedFrameTimeline) {
  engine::Runtime rt;
  // The scene builds nothing, so there is no canvas and positions are measured from the middle of
  // the screen.
  rt.RegisterScene("S", [](engine::Runtime&) {});
  rt.LoadSceneNow("S");
  TimelineInput input(rt);
  // No step here reads a condition, so an empty state object is enough.
  ScriptRunner runner(rt, input, [] { return nlohmann::json::object(); });
  // Frames add up across steps: 2 to begin, the tap holds from 2 to 5, the drag presses at 5 and
  // covers 50 units on each of frames 6 and 7. The key takes no frame, and 0.05 s is three frames
  // at 60 per second, so the last press falls on 10.
  const auto outcome = runner.RunText(
      "frames 2\n"
      "tap 0,0 hold 3\n"
      "drag 0,0 to 100,0 over 2\n"
      "press Space\n"
      "wait 0.05\n"
      "down 10,10\n");
  ASSERT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
  // Canvas (0,0) is the screen's centre without a canvas: (540, 960).
  EXPECT_EQ(input.events, (std::vector<std::string>{"2 down 540,960", "5 up 540,960", "5 down 540,960",
                                                     "6 move 590,960", "7 move 640,960", "7 up 640,960",
                                                     "7 key Space", "10 down 550,970"}));
  // The last press is fed at frame 10, and one more frame runs so the game can react to it, giving
  // 11.
  EXPECT_EQ(rt.time.frameCount, 11u) << "input fed by the last step is handled before the run ends";
  EXPECT_EQ(runner.FramesStepped(), 11);
}

TEST(ScriptRunnerTest, FailuresNameTheStepTheExpressionAndTheActualValue) {
  // One game serves all the cases in turn, so each also shows that the failure before it left the
  // game able to run another script.
  LiveGame game(1, "Practice");
  struct Case {
    const char* script;
    ScriptStatus status;
    int line;
    const char* says;
  };
  // The line counts from 1 within each script. The cases run in order on the same practice scene,
  // where no battle has given the hero any HP, hence the actual 0 in the first.
  const Case cases[] = {
      {"frames 1\nexpect hero.HP == 30\n", ScriptStatus::Failed, 2, "line 2: expect hero.HP == 30: actual 0"},
      {"tap Card_9\n", ScriptStatus::Failed, 1, "no node 'Card_9' in scene Practice"},
      {"drag Hero_0 to Nowhere\n", ScriptStatus::Failed, 1, "no node 'Nowhere'"},
      {"until node Btn_Fight.active == false timeout 0.1\n", ScriptStatus::Failed, 1,
       "timed out after 0.1 s waiting for node Btn_Fight.active == false, actual true"},
      {"expect node Btn_Fight.text == Run\n", ScriptStatus::Failed, 1, "actual \"Fight!\""},
      {"dump /tmp/state.json\n", ScriptStatus::Failed, 1, "must be a relative path"},
      {"dump ../state.json\n", ScriptStatus::Failed, 1, "must not climb out"},
      {"dump no/such/folder/state.json\n", ScriptStatus::Failed, 1, "cannot write"},
      {"screenshot a.png\n", ScriptStatus::Failed, 1, "need the game's renderer"},
      {"frames 1\nfly away\n", ScriptStatus::Malformed, 2, "line 2: unknown step 'fly'"},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, because earlier scripts have already moved the shared game's clock
    // on.
    const auto frameBefore = game.runtime.time.frameCount;
    const auto outcome = game.Run(c.script, game.data.path());
    EXPECT_EQ(outcome.status, c.status) << c.script;
    EXPECT_EQ(outcome.line, c.line) << c.script;
    // A substring match, so an entry may give just the part of the message that matters to it.
    EXPECT_NE(outcome.message.find(c.says), std::string::npos) << c.script << " -> " << outcome.message;
    // The malformed script begins with a valid "frames 1", yet the count must not move: the whole
    // text is parsed before its first step runs.
    if (c.status == ScriptStatus::Malformed) {
      EXPECT_EQ(game.runtime.time.frameCount, frameBefore) << "nothing ran";
    }
  }
  // A zero timeout still passes when the condition already holds, so the condition is tested
  // before time runs out.
  EXPECT_EQ(game.Run("until scene == Practice timeout 0\n", game.data.path()).status, ScriptStatus::Passed);
}

TEST(ScriptRunnerTest, TheDumpHoldsRecordsEffectsPreferencesAndTheActiveTree) {
  LiveGame game(1, "Practice");
  // The records are set directly, with a different number for hero and enemy, so a path that reads
  // the wrong side fails.
  game.app->Records().dataHero.HP = 41;
  game.app->Records().dataEnemy._hp = 17;
  // The false argument picks the enemy's set of effects; the script expects 3 there and 0 for the
  // hero.
  game.app->GameContent().Effect(game::EffectKind::Poison, false).SetCountEffect(3);
  game.app->Preferences().SetInt("Story", 2);
  game.app->Preferences().SetString("Hero", "Knight");
  game.providers.Register("step", [] { return 5; });
  // A provider that throws must cost only its own entry: the exception's text lands under "cards"
  // as "error", and the rest of the dump is still written.
  game.providers.Register("cards", []() -> nlohmann::json { throw std::runtime_error("no table"); });
  const auto outcome = game.Run(
      "expect hero.HP == 41\n"
      "expect enemy._hp == 17\n"
      "expect effects.enemy.Poison == 3\n"
      "expect effects.hero.Poison == 0\n"
      "expect prefs.Story == 2\n"
      "expect prefs.Hero == Knight\n"
      "expect dice.count == 0\n"
      "expect step == 5\n"
      "expect inventory.table.0 == \"Null_Item\"\n"
      "dump state.json\n",
      game.data.path());
  // Stops here on failure, since the dump is the script's last step and there may be no file to
  // parse.
  ASSERT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
  const auto dump = nlohmann::json::parse(ReadFile(game.data.path() / "state.json"));
  EXPECT_EQ(dump["scene"], "Practice");
  EXPECT_EQ(dump["cards"]["error"], "no table");
  EXPECT_EQ(dump["inventory"]["bag"].size(), 24u);
  EXPECT_EQ(dump["effects"]["hero"].size(), 12u);
  // The tree lists active nodes only (the roots that outlive scenes first), with canvas positions.
  ASSERT_GE(dump["nodes"].size(), 3u);
  EXPECT_EQ(dump["nodes"][0]["name"], "Shell");
  EXPECT_EQ(dump["nodes"][1]["name"], "PauseCanvas");
  const auto& canvas = dump["nodes"][2];
  ASSERT_EQ(canvas["name"], "Canvas");
  // Without this flag a missing button would skip every check in the loop and the test would pass.
  bool sawFight = false;
  for (const auto& child : canvas["children"]) {
    if (child["name"] != "Btn_Fight") continue;
    sawFight = true;
    EXPECT_EQ(child["x"], 0);
    EXPECT_EQ(child["y"], -540);  // the practice chooser's "Fight!"
    EXPECT_EQ(child["alpha"], 1);
  }
  EXPECT_TRUE(sawFight);
}

TEST(ScriptRunnerTest, TheSameSeedAndScriptGiveByteIdenticalDumps) {
  const char* script =
      "tap Btn_NextEnemy\n"
      "drag Hero_0 to Hero_1 over 6\n"
      "tap Hero_1\n"
      "wait 1.5\n"
      "dump state.json\n";
  std::string first, second;
  // Each pass builds a fresh game from the same seed and destroys it before the next begins, so
  // nothing carries over but the saved text.
  for (std::string* text : {&first, &second}) {
    LiveGame game(42, "Practice");
    ASSERT_EQ(game.Run(script, game.data.path()).status, ScriptStatus::Passed);
    *text = ReadFile(game.data.path() / "state.json");
  }
  // Two empty reads would compare equal, so an empty dump is ruled out first.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
