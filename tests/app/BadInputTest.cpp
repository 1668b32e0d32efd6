// The real binary under bad input: content it cannot read ends start-up and the autoplay with the
// loader's message and exit 1 (never an abort), a script that is not a small regular file is
// refused, a data folder that cannot hold files is refused before anything is written, and a
// recorded header's quoted words come back whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CommandLine.h"

namespace {

namespace fs = std::filesystem;

// Two parent_path calls strip the test's file name and its folder, so the game is expected one
// level above the tests, whatever the working directory is.
fs::path GameBinary() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "pips"; }

// Gives each test a scratch folder and a way to launch the game there. Run overwrites out.txt on
// every launch and Printed reads that file, so the output must be checked before the next Run.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    folder = fs::temp_directory_path() / ("pips_bad_input_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the game with `args`; the exit code (-1 when it did not exit, e.g. killed by a signal).
  int Run(const std::string& args) {
    // The offscreen and dummy drivers remove the need for a display or sound device. A hanging
    // game is stopped after 60 s, and timeout then returns 124, which no test here expects.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 '" + GameBinary().string() +
                            "' " + args + " > '" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Printed() const {
    std::ifstream out(folder / "out.txt");
    return {std::istreambuf_iterator<char>(out), {}};
  }
  // The shipped content with one text replaced in one file.
  fs::path ContentWith(const char* file, const std::string& from, const std::string& to) {
    const fs::path dir = folder / "content";
    fs::create_directories(dir);
    // Overwriting restores the shipped text of every file before the one replacement is made.
    fs::copy(PIPS_CONTENT_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(dir / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto at = text.find(from);
    // If the shipped content no longer holds the text, the test fails here instead of quietly
    // running on unchanged content.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game is launched.
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    return dir;
  }
  std::string Data() const { return " --data-dir '" + (folder / "data").string() + "'"; }
  fs::path folder;
};

TEST_F(BadInputTest, ANumberTheReaderCannotHoldEndsWithTheLoadersMessage) {
  // 1e309 lies above the largest double, about 1.8e308.
  const fs::path content = ContentWith("enemies.json", "\"hp\": 8", "\"hp\": 1e309");
  EXPECT_EQ(Run("--autoplay-battle Knight Rat --content '" + content.string() + "'"), 1);
  EXPECT_NE(Printed().find("bad content: enemies.json: not valid JSON"), std::string::npos) << Printed();
  // The same content goes through normal start-up as well, which must report it the same way as
  // the autoplay.
  EXPECT_EQ(Run("--content '" + content.string() + "' --screenshot '" + (folder / "x.png").string() + "'" + Data()), 1);
  EXPECT_NE(Printed().find("bad content: enemies.json: not valid JSON"), std::string::npos) << Printed();
}

TEST_F(BadInputTest, AContentIndexBeyondItsRangeEndsWithTheLoadersMessage) {
  // 2147483647 still fits a signed 32-bit integer, so it is the field's range check that has to
  // refuse it, not the JSON reader.
  const fs::path content = ContentWith("cards.json", "\"idxPatternCard\": 31", "\"idxPatternCard\": 2147483647");
  EXPECT_EQ(Run("--autoplay-battle Knight Rat --content '" + content.string() + "'"), 1);
  EXPECT_NE(Printed().find("field \"idxPatternCard\": must be between 0 and 9999"), std::string::npos) << Printed();
}

TEST_F(BadInputTest, AScriptThatIsNotASmallRegularFileIsRefused) {
  const fs::path big = folder / "big.pips";
  {
    // The inner scope closes the stream, so the whole file is written before the game opens it.
    std::ofstream out(big, std::ios::binary);
    const std::string comment = "# a comment line of a script that is far too long to be a play script\n";
    // The limit is 16 << 20 = 16777216 bytes; the loop goes on while the count is at or below it,
    // so the file always ends up larger.
    for (std::size_t written = 0; written <= (std::size_t{16} << 20); written += comment.size()) out << comment;
  }
  EXPECT_EQ(Run("--script '" + big.string() + "'" + Data()), 2);
  EXPECT_NE(Printed().find("is larger than 16 MiB"), std::string::npos) << Printed();

  // Nothing ever writes to this pipe, so a game that tried to read it would wait until the
  // timeout.
  const fs::path pipe = folder / "pipe.pips";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(Run("--script '" + pipe.string() + "'" + Data()), 2);
  EXPECT_NE(Printed().find("is a named pipe"), std::string::npos) << Printed();

  // Reading this device never reaches an end, so the refusal has to come from the kind of file.
  EXPECT_EQ(Run("--script /dev/zero" + Data()), 2);
  EXPECT_NE(Printed().find("is a device"), std::string::npos) << Printed();
}

TEST_F(BadInputTest, ADataFolderThatCannotHoldFilesIsRefused) {
  // A regular file stands where a parent folder would be needed, so "file/data" cannot be created
  // whatever the user's rights.
  std::ofstream(folder / "file") << "x";
  for (const std::string& dir : {(folder / "file" / "data").string(), std::string("/proc")}) {
    EXPECT_EQ(Run("--data-dir '" + dir + "' --screenshot '" + (folder / "x.png").string() + "'"), 1) << dir;
    EXPECT_NE(Printed().find("as the data folder"), std::string::npos) << Printed();
    // No picture may appear: the refusal has to come before the screenshot is written.
    EXPECT_FALSE(fs::exists(folder / "x.png"));
  }
}

// In these literals \\r is a backslash and the letter r, while \r is a real carriage return. Both
// must survive inside the quotes; only the carriage return before the line feed belongs to the
// line ending.
TEST(ScriptLaunchArgumentsTest, QuotedWordsOfTheHeaderComeBackWhole) {
  const std::string script =
      "# Pips & Perils play recording\n"
      "# pips-args: --seed 7 --content \"my content\\r\" --battle Knight \"Big\rRat\"\r\n"
      "frames 1\n";
  EXPECT_EQ(app::ScriptLaunchArguments(script),
            (std::vector<std::string>{"--seed", "7", "--content", "my content\\r", "--battle", "Knight", "Big\rRat"}));
}

}  // namespace
