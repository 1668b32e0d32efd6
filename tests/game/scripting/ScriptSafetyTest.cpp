// Scripts under bad input: dumps and screenshots never leave the output folder through a link,
// a recorded argument holding a carriage return replays whole, and a long state path costs no
// more than its length (and is refused past the limit).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/scripting/Conditions.h"
#include "game/scripting/Recorder.h"
#include "game/scripting/ScriptFixture.h"
#include "game/scripting/ScriptParser.h"

using namespace game::scripting;
using game::scripting::testing::LiveGame;
namespace fs = std::filesystem;

namespace {

TEST(ScriptSafetyTest, DumpsAndScreenshotsDoNotFollowLinksOutOfTheOutputFolder) {
  LiveGame game;
  const fs::path out = game.data.path() / "out";
  const fs::path outside = game.data.path() / "outside";
  fs::create_directories(out);
  fs::create_directories(outside);
  fs::create_directory_symlink("../outside", out / "lnk");           // a folder link leading out
  fs::create_symlink("../outside/target.json", out / "file.json");   // a file link leading out
  std::ofstream(outside / "kept.json") << "precious";
  fs::create_symlink("../outside/kept.json", out / "kept.json");     // a link onto an existing file
  fs::create_directories(out / "inner");
  fs::create_directory_symlink("inner", out / "same");               // a link that stays inside

  struct Case {
    const char* script;
    const char* says;
  };
  const Case refused[] = {
      {"dump lnk/state.json\n", "leads out of the output folder through a link"},
      {"dump file.json\n", "is a link"},
      {"dump kept.json\n", "is a link"},
      {"dump lnk/../out/x.json\n", "must not climb out"},
      {"screenshot lnk/shot.png\n", "leads out of the output folder through a link"},
      {"screenshot kept.json\n", "is a link"},
  };
  for (const Case& c : refused) {
    const ScriptOutcome outcome = game.Run(c.script, out);
    EXPECT_EQ(outcome.status, ScriptStatus::Failed) << c.script;
    EXPECT_NE(outcome.message.find(c.says), std::string::npos) << c.script << " -> " << outcome.message;
  }
  EXPECT_FALSE(fs::exists(outside / "state.json"));
  EXPECT_FALSE(fs::exists(outside / "target.json"));
  EXPECT_EQ(game::scripting::testing::ReadFile(outside / "kept.json"), "precious");

  // Links that stay inside the folder, and plain names, still work.
  ASSERT_EQ(game.Run("dump same/state.json\ndump top.json\n", out).status, ScriptStatus::Passed);
  EXPECT_TRUE(fs::exists(out / "inner" / "state.json"));
  EXPECT_TRUE(fs::exists(out / "top.json"));
  // And so does an output folder that is itself reached through a link.
  fs::create_directory_symlink(out, game.data.path() / "alias");
  ASSERT_EQ(game.Run("dump via.json\n", game.data.path() / "alias").status, ScriptStatus::Passed);
  EXPECT_TRUE(fs::exists(out / "via.json"));
}

TEST(ScriptSafetyTest, ARecordedArgumentHoldingACarriageReturnReplaysWhole) {
  for (const std::string& word : {std::string("a\rb"), std::string("\r"), std::string("x\r"), std::string("tab\there"),
                                  std::string("bell\a")}) {
    const std::string quoted = QuoteWord(word);
    auto words = SplitWords(quoted);
    ASSERT_TRUE(words) << quoted;
    EXPECT_EQ(*words, std::vector<std::string>{word}) << quoted;
  }
  LiveGame game;
  std::ostringstream text;
  Recorder recorder(game.runtime, *game.input, text);
  recorder.WriteHeader({"--seed", "3", "--content", "my\rcontent", "--battle", "Knight", "Big\rRat"});
  recorder.KeyPress("Key\rName");
  recorder.Finish();
  const auto parsed = ParseScript(text.str());
  ASSERT_TRUE(parsed.ok()) << parsed.error->message;
  EXPECT_EQ(parsed.script.launchArguments,
            (std::vector<std::string>{"--seed", "3", "--content", "my\rcontent", "--battle", "Knight", "Big\rRat"}));
  ASSERT_EQ(parsed.script.steps.size(), 1u);
  EXPECT_EQ(parsed.script.steps[0].key, "Key\rName");
}

std::string LongPath(std::size_t parts) {
  std::string path;
  path.reserve(parts * 2);
  for (std::size_t i = 0; i < parts; ++i) path += i ? ".a" : "a";
  return path;
}

// Its cost per frame of an `until` is measured in bench/reliability_bench.cpp.
TEST(ScriptSafetyTest, AStatePathPastTheLimitIsRefusedWhenTheScriptIsRead) {
  nlohmann::json dump = {{"a", {{"a", {{"b", 1}}}}}, {"x", {{"y", 1}}}, {"x.y", 2}, {"hero", {{"HP", 30}}}};
  const std::string path = LongPath(300'000);
  EXPECT_EQ(FindStatePath(dump, path), nullptr);
  EXPECT_EQ(FindStatePath(dump, LongPath(3) + ".b"), nullptr);
  ASSERT_NE(FindStatePath(dump, "a.a.b"), nullptr);
  EXPECT_EQ(*FindStatePath(dump, "a.a.b"), 1);
  ASSERT_NE(FindStatePath(dump, "x.y"), nullptr);
  EXPECT_EQ(*FindStatePath(dump, "x.y"), 2) << "the longest key the path starts with";

  // Past the limit, a condition is refused when the script is read.
  std::vector<bool> quoted;
  for (const std::string& subject : {path, "node " + path + ".x"}) {
    auto words = SplitWords(subject + " == 1", nullptr, &quoted);
    ASSERT_TRUE(words);
    Condition condition;
    std::string error;
    EXPECT_FALSE(ParseCondition(*words, quoted, 0, condition, error));
    EXPECT_NE(error.find("longer than 4096 characters"), std::string::npos) << error;
    quoted.clear();
  }
  const auto parsed = ParseScript("until " + path + " == 1\n");
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error->line, 1);
  const auto fine = ParseScript("until " + LongPath(2000) + " == 1\n");
  EXPECT_TRUE(fine.ok());
}

}  // namespace

namespace {

// Found by the script fuzzer: "120,-34444...40" (47 digits) became an infinite point, which the
// recorder then wrote as "-inf" and no script could read back.
TEST(ScriptSafetyTest, ACoordinateSinglePrecisionCannotHoldIsNoTarget) {
  EXPECT_FALSE(ParseTarget("120,-34444444444444444444444444444444444444444444440"));
  EXPECT_FALSE(ParseTarget("1e39,0"));
  for (const char* edge : {"1e30,0", "340282346638528859811704183484516925440,-1"}) {
    const auto point = ParseTarget(edge);
    ASSERT_TRUE(point) << edge;
    EXPECT_TRUE(ParseTarget(FormatNumber(point->point.x) + "," + FormatNumber(point->point.y))) << edge;
  }
  EXPECT_FALSE(ParseTarget("Card_0+1e39,0"));
  const auto near = ParseTarget("1e29,-1e29");
  ASSERT_TRUE(near);
  EXPECT_TRUE(ParseTarget(FormatNumber(near->point.x) + "," + FormatNumber(near->point.y)));
  EXPECT_FALSE(ParseScript("scroll Panel 1e40,0\n").ok());
}

}  // namespace
