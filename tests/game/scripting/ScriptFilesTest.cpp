// Every play script under tests/scripts passes against the real game, and running it again with
// the same seed writes the same dumps byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scripting/ScriptFixture.h"
#include "game/scripting/ScriptParser.h"

using namespace game::scripting;
using game::scripting::testing::LiveGame;
using game::scripting::testing::ReadFile;

namespace {

// Plays each .pips script twice, each time in a new game launched with the arguments from the
// script's own header, and compares the files the two runs wrote. ScriptFiles lists the scripts
// and RunScript returns a run's output keyed by file name.
std::vector<std::filesystem::path> ScriptFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PIPS_TEST_DIR) / "scripts"))
    if (entry.path().extension() == ".pips") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the run order the same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// The dumps a run wrote, by file name.
std::map<std::string, std::string> RunScript(const std::filesystem::path& file) {
  const std::string text = ReadFile(file);
  const auto parsed = ParseScript(text);
  EXPECT_TRUE(parsed.ok()) << file << ": " << (parsed.ok() ? "" : parsed.error->message);
  // Without a parsed header there are no launch arguments, so the run ends with an empty map.
  if (!parsed.ok()) return {};
  LiveGame game(parsed.script.launchArguments);
  const auto out = game.data.path() / "out";
  std::filesystem::create_directory(out);
  std::ostringstream log;
  const auto outcome = game.Run(text, out, &log);
  EXPECT_EQ(outcome.status, ScriptStatus::Passed) << file.filename() << ": " << outcome.message;
  std::map<std::string, std::string> dumps;
  // Takes in whatever the script wrote to its output folder, so any screenshots are compared along
  // with the dumps.
  for (const auto& entry : std::filesystem::directory_iterator(out)) dumps[entry.path().filename()] = ReadFile(entry.path());
  return dumps;
}

TEST(ScriptFilesTest, EveryScriptPassesAndRepeatsItsDumpsExactly) {
  const auto files = ScriptFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto first = RunScript(file);
    const auto second = RunScript(file);
    // Two empty maps would compare equal, so this keeps a script that wrote nothing from passing
    // as repeatable.
    EXPECT_FALSE(first.empty()) << "each script writes at least one dump";
    EXPECT_EQ(first, second);
  }
}

}  // namespace
