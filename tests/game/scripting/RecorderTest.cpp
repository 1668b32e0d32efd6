// Recording a person's play: the lines it writes, written as they happen, and a replay of them
// that ends in the same state as the play did.
#include <gtest/gtest.h>

#include "game/scripting/Recorder.h"
#include "game/scripting/SceneQuery.h"
#include "game/scripting/ScriptFixture.h"
#include "game/scripting/ScriptParser.h"

using namespace game::scripting;
using game::scripting::testing::LiveGame;
using game::scripting::testing::ReadFile;
using engine::Vec2;

namespace {

Vec2 ScreenOf(LiveGame& game, const char* name) {
  std::string error;
  Target t;
  t.path = name;
  return TargetScreenPoint(game.runtime, t, {1080, 1920}, error).value_or(Vec2{});
}

// A person's play, fed frame by frame as the front end would: several moves a frame, a still
// tap, a drag, a jittery press and a key, with the runtime stepped at the fixed 1/60 s.
void Play(LiveGame& game, IScriptInput& in) {
  const Vec2 next = ScreenOf(game, "Btn_NextEnemy");
  const Vec2 hero0 = ScreenOf(game, "Hero_0");
  const Vec2 hero1 = ScreenOf(game, "Hero_1");
  const Vec2 hero2 = ScreenOf(game, "Hero_2");
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 3) in.PointerMove(0, next);  // hover: not written
    if (frame == 3) in.PointerDown(0, next);
    if (frame == 6) in.PointerUp(0, next);
    if (frame == 10) in.PointerDown(0, hero0);
    if (frame > 10 && frame < 20) {
      const float t = static_cast<float>(frame - 10) / 10.f;
      in.PointerMove(0, Vec2::Lerp(hero0, hero1, t - 0.05f));
      in.PointerMove(0, Vec2::Lerp(hero0, hero1, t));
    }
    if (frame == 20) in.PointerUp(0, hero1);
    if (frame == 25) in.PointerDown(0, hero2);
    if (frame == 26) in.PointerMove(0, hero2 + Vec2{2, 1});
    if (frame == 27) in.PointerUp(0, hero2 + Vec2{2, 1});
    if (frame == 30) in.KeyPress("Escape");
    if (frame == 31) in.PointerDown(0, next);
    if (frame == 31) in.PointerUp(0, next);
    game.runtime.Step(kFrameSeconds);
  }
}

TEST(RecorderTest, ARecordedPlayReplaysToTheSameDump) {
  const auto out = std::filesystem::temp_directory_path();
  std::string recording, played, playedHero;
  {
    LiveGame game(9, "Practice");
    std::ostringstream text;
    Recorder recorder(game.runtime, *game.input, text);
    recorder.describe = [&](Vec2 s) {
      engine::Node* n = game.app->Events().Raycast(s);
      return n ? n->Name() : std::string();
    };
    recorder.WriteHeader({"--seed", "9", "--battle", "Knight", "Big Rat"});
    Play(game, recorder);
    recorder.Finish();
    recorder.Finish();
    recording = text.str();
    played = StateDumpText(game.Dump());
    playedHero = game.app->Context().options.battleHero;
  }
  EXPECT_EQ(recording.rfind("# Pips & Perils play recording", 0), 0u) << recording;
  const auto parsed = ParseScript(recording);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message;
  EXPECT_EQ(parsed.script.launchArguments,
            (std::vector<std::string>{"--seed", "9", "--battle", "Knight", "Big Rat"}));
  EXPECT_NE(recording.find("frames 3\ntap 420,-200 hold 3  # "), std::string::npos) << recording;
  EXPECT_NE(recording.find("press Escape\nframes 1\ntap 420,-200 hold 0"), std::string::npos) << recording;
  EXPECT_NE(recording.find("down -340,360"), std::string::npos) << "a moving press is written as it came";
  EXPECT_NE(recording.find("up 0,360"), std::string::npos) << recording;
  EXPECT_EQ(recording.substr(recording.size() - 10), "frames 29\n") << "the frames after the last input";

  LiveGame replay(9, "Practice");
  const auto outcome = replay.Run(recording + "dump replayed.json\n", replay.data.path());
  ASSERT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
  EXPECT_EQ(ReadFile(replay.data.path() / "replayed.json"), played);
  EXPECT_EQ(replay.app->Context().options.battleHero, playedHero);
  EXPECT_EQ(replay.keys, (std::vector<std::string>{"Escape"}));
}

TEST(RecorderTest, EveryLineIsOnDiskAsSoonAsItIsWritten) {
  LiveGame game;
  const auto path = game.data.path() / "play.pips";
  std::ofstream file(path);
  Recorder recorder(game.runtime, *game.input, file);
  recorder.WriteHeader({"--seed", "1"});
  game.runtime.Step(kFrameSeconds);
  recorder.PointerDown(0, {540, 960});
  EXPECT_EQ(ReadFile(path).find("down"), std::string::npos) << "a press that may be a tap waits for its release";
  game.runtime.Step(kFrameSeconds);
  recorder.KeyPress("Left Shift");
  // No Finish: as after a crash, what happened so far is in the file.
  EXPECT_EQ(ReadFile(path), "# Pips & Perils play recording; replay it with: pips --script FILE\n"
                            "# pips-args: --seed 1\n"
                            "frames 1\n"
                            "down 0,0\n"
                            "frames 1\n"
                            "press \"Left Shift\"\n");
}

// A recorded battle: a die dragged onto a card, the turn ended, the enemy's answer; the replay
// starts the same battle from the recording's header and ends in the same state.
TEST(RecorderTest, ARecordedBattleReplaysToTheSameDump) {
  const std::vector<std::string> launch{"--seed", "5", "--battle", "Knight", "Goblin"};
  std::string recording, played;
  {
    LiveGame game(launch);
    ASSERT_EQ(game.runtime.ActiveScene(), "Battle");
    std::ostringstream text;
    Recorder recorder(game.runtime, *game.input, text);
    recorder.WriteHeader(launch);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) game.runtime.Step(kFrameSeconds);
    };
    frames(170);  // the dice have rolled in and rest in the tray
    const Vec2 die = ScreenOf(game, "Dicey_0");
    const Vec2 cell = ScreenOf(game, "Card_0/Cell");
    recorder.PointerDown(0, die);
    for (int k = 1; k <= 8; ++k) {
      frames(1);
      recorder.PointerMove(0, Vec2::Lerp(die, cell, static_cast<float>(k) / 8.f));
    }
    recorder.PointerUp(0, cell);
    frames(120);
    const Vec2 endTurn = ScreenOf(game, "Btn_EndOfTurn");
    recorder.PointerDown(0, endTurn);
    frames(2);
    recorder.PointerUp(0, endTurn);
    frames(600);
    recorder.Finish();
    recording = text.str();
    played = StateDumpText(game.Dump());
    EXPECT_LT(game.app->Context().records.dataEnemy._hp, 12) << "the die hit the enemy";
    EXPECT_GE(game.Dump()["step"].get<int>(), 2) << "the turn ended";
  }
  const auto parsed = ParseScript(recording);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message;
  LiveGame replay(parsed.script.launchArguments);
  const auto outcome = replay.Run(recording + "dump replayed.json\n", replay.data.path());
  ASSERT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
  EXPECT_EQ(ReadFile(replay.data.path() / "replayed.json"), played);
}

}  // namespace
