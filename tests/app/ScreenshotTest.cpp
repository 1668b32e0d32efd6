// Starts the real game binary offscreen and checks the pictures it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;

// The game binary sits two folders above this test program: build/<preset>/tests/app_tests.
fs::path GameBinary() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "pips"; }

// Keeps everything a started game reads or writes in one folder: its data, its printed output, the
// scripts and the pictures. The folder lives for one test, so several starts within a test share
// the stored data, while the next test begins with none.
class ScreenshotTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side out of each other's files. Tests in
  // one process reuse the same name one after another, which is why TearDown has to remove the
  // whole folder.
  void SetUp() override {
    folder = fs::temp_directory_path() / ("pips_shots_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Starts the game through the shell and returns its exit code. args goes into the command
  // unquoted, so a caller puts its own single quotes around paths. Each call overwrites out.txt,
  // stdout and stderr together, so the output has to be read before the next call.
  int Run(const std::string& args) {
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + GameBinary().string() + "' --data-dir '" +
                            (folder / "data").string() + "' " + args + " > '" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // Anything but a normal exit becomes -1, which equals none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path folder;
};

// What the tests compare of a picture. The zeros stay when the file can't be loaded, so the size
// and colour expectations fail instead of the test crashing.
struct Shot {
  int width = 0, height = 0;
  std::size_t colours = 0;
  Uint32 left = 0, centre = 0;
};

// Counts distinct colours on a grid of every seventh pixel, which is enough to tell a drawn screen
// from a flat one: 1080 x 1920 gives 155 x 275 = 42625 samples.
Shot Inspect(const fs::path& png) {
  Shot s;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) return s;
  // One fixed format lets each pixel be read as a single 32-bit value, however the PNG was stored.
  // The converted surface is a copy, so the loaded one can go at once.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  s.width = img->w;
  s.height = img->h;
  std::set<Uint32> colours;
  auto at = [&](int x, int y) {
    // The pitch counts bytes and may include padding, so the row offset is added to a byte pointer
    // before the cast to pixels. The mask drops alpha and leaves 0xRRGGBB.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) + y * img->pitch)[x] & 0xffffff;
  };
  for (int y = 0; y < img->h; y += 7)
    for (int x = 0; x < img->w; x += 7) colours.insert(at(x, y));
  s.colours = colours.size();
  // Five pixels in from the left edge at half height: inside the side panel when the window is
  // wider than 9:16.
  s.left = at(5, img->h / 2);
  s.centre = at(img->w / 2, img->h / 2);
  SDL_FreeSurface(img);
  return s;
}

// The binary is looked for first, so a game that wasn't built reads differently from one that
// fails to draw.
TEST_F(ScreenshotTest, WritesAPortraitPictureWithRealContent) {
  ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary();
  const fs::path png = folder / "shot.png";
  ASSERT_EQ(Run("--screenshot '" + png.string() + "' --frames 3"), 0);
  ASSERT_TRUE(fs::exists(png));
  const Shot s = Inspect(png);
  EXPECT_EQ(s.width, 1080);
  EXPECT_EQ(s.height, 1920);
  EXPECT_GT(s.colours, 200u) << "the picture is (nearly) one flat colour";
}

// At 800 x 450 the 9:16 column is about 253 pixels wide (450 * 9 / 16) and starts near x = 273.
// The left sample at x = 5 therefore lies in a side panel and the centre one at x = 400 in the
// column.
TEST_F(ScreenshotTest, AWideWindowShowsTheColumnBetweenSidePanels) {
  const fs::path png = folder / "wide.png";
  ASSERT_EQ(Run("--screenshot '" + png.string() + "' --frames 2 --size 800x450"), 0);
  const Shot s = Inspect(png);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 450);
  // Beside the 9:16 column the side panels: their colour or their stripes, not the bare bar.
  EXPECT_TRUE(s.left == 0x2a2019u || s.left == 0x3a2c21u) << std::hex << s.left;
  // Panels painted across the whole window would pass the check above; a different centre shows
  // that the column is drawn between them.
  EXPECT_NE(s.centre, s.left);
}

// Code 2 stands for a command line the game refuses: a flag without its value, an unknown flag, an
// unknown scene. Asking for help is no error and ends with 0.
TEST_F(ScreenshotTest, BadFlagsExitWithUsage) {
  EXPECT_EQ(Run("--frames"), 2);
  EXPECT_EQ(Run("--no-such-flag"), 2);
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_EQ(Run("--screenshot '" + (folder / "x.png").string() + "' --scene Nowhere"), 2);
}

}  // namespace

namespace {

// Scripts run through the real binary: the exit code tells passed, failed and malformed apart,
// and a script's own header chooses the seed it was recorded with.
TEST_F(ScreenshotTest, ScriptsExitWithTheirOutcome) {
  // The stream is a temporary, destroyed at the end of its statement. That flushes and closes the
  // file before the game opens it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
  };
  // One script with the exit code it must end in and a piece of text the game must print along
  // with it.
  struct Case {
    const char* name;
    std::string text;
    int exitCode;
    const char* message;
  };
  // A script that runs but doesn't hold ends in 1, whether an expectation is wrong or a button is
  // missing. One that can't be read, here "frames" without a number, ends in 2. The messages must
  // name the line or the button, so a script's author can find the spot.
  const Case cases[] = {
      {"pass.pips", "# pips-args: --seed 5\nexpect scene == CharactersSelection\nuntil node Btn_Accept.active == true timeout 1\ntap Btn_Accept\nscreenshot shot.png\n", 0,
       "script passed"},
      {"fail.pips", "expect hero.HP == 12345\n", 1, "line 1"},
      {"missing.pips", "tap No_Such_Button\n", 1, "No_Such_Button"},
      {"malformed.pips", "frames\n", 2, "line 1"},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.name, c.text);
    EXPECT_EQ(Run("--script '" + path + "'"), c.exitCode) << c.name;
    std::ifstream out(folder / "out.txt");
    // The empty braces make the end-of-stream iterator, so the whole file lands in the string.
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(printed.find(c.message), std::string::npos) << c.name << ": " << printed;
  }
}

}  // namespace

namespace {

// An unknown name is refused with 2 like any bad flag, and the answer lists what would be
// accepted. The heroes are matched as one string, so their order and separators count too.
TEST_F(ScreenshotTest, UnknownHeroOrEnemyListsTheKnownNames) {
  struct Case {
    const char* args;
    const char* listed;
  };
  for (const Case& c : {Case{"--battle Paladin Rat", "Knight, Sharper, Enchantress"}, Case{"--battle Knight Dragon", "Goblin"}}) {
    EXPECT_EQ(Run(std::string(c.args) + " --screenshot '" + (folder / "x.png").string() + "'"), 2) << c.args;
    std::ifstream out(folder / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(printed.find(c.listed), std::string::npos) << printed;
  }
}

}  // namespace

namespace {

// Without a display the interactive game would run unseen forever; it says what to use instead.
TEST_F(ScreenshotTest, WithoutADisplayTheGameSaysHowToRunHeadless) {
  // Run sets the offscreen video driver, which is how this test comes to have no display. The game
  // has to leave by itself: std::system waits for it, so a game that kept running would hang the
  // test here.
  EXPECT_EQ(Run(""), 1);
  std::ifstream out(folder / "out.txt");
  const std::string printed((std::istreambuf_iterator<char>(out)), {});
  EXPECT_NE(printed.find("--screenshot"), std::string::npos) << printed;
}

}  // namespace

namespace {

// Each menu screen draws real content: the hero selection (under the first start's settings
// panel, then on its own), the episode doors and the practice chooser.
TEST_F(ScreenshotTest, EveryMenuScreenRendersWithRealContent) {
  // accepted decides whether PP.xml is written before the start. The first two cases have the same
  // empty arguments and differ in nothing else: without the file the settings panel covers the
  // hero selection.
  struct Case {
    const char* name;
    const char* args;
    bool accepted;
  };
  std::vector<std::size_t> colours;
  for (const Case& c : {Case{"settings", "", false}, Case{"heroes", "", true}, Case{"doors", "--scene LevelSelection", true},
                        Case{"practice", "--scene Practice", true}, Case{"tutorial", "--scene Tutorial", true}}) {
    // Each case starts from an emptied data folder, so nothing a former start stored can change
    // the next picture.
    fs::remove_all(folder / "data");
    if (c.accepted) {
      fs::create_directories(folder / "data");
      std::ofstream(folder / "data" / "PP.xml") << "True";
    }
    const fs::path png = folder / (std::string(c.name) + ".png");
    ASSERT_EQ(Run(std::string(c.args) + " --screenshot '" + png.string() + "' --frames 40"), 0) << c.name;
    const Shot s = Inspect(png);
    EXPECT_EQ(s.width, 1080) << c.name;
    EXPECT_GT(s.colours, 200u) << c.name;
    colours.push_back(s.colours);
  }
  // Different pictures, not the same one again and again.
  std::set<std::size_t> distinct(colours.begin(), colours.end());
  // The colour count stands in for the picture. Equal counts collapse into one entry of the set,
  // so five cases must leave five entries.
  EXPECT_EQ(distinct.size(), colours.size());
}

}  // namespace

namespace {

// The battle and the start screen, full of text, in each of the thirteen languages: every text
// finds its glyphs (the game counts the missing-glyph boxes it draws), and the language given
// at start is the one stored for the next start.
class LanguageScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<const char*> {};

// Three starts for each language, 39 over the suite. They share the data folder, and the stored
// language is checked after each of them.
TEST_P(LanguageScreenshotTest, NoTextFallsBackToTheMissingGlyphBox) {
  const std::string code = GetParam();
  for (const std::string screen : {"--battle Knight Goblin --frames 90", "--frames 30", "--scene Tutorial --frames 90"}) {
    // The three screens write to the same picture, so each one is inspected before the next start
    // replaces it.
    const fs::path png = folder / (code + ".png");
    ASSERT_EQ(Run("--lang " + code + " " + screen + " --screenshot '" + png.string() + "'"), 0) << code << " " << screen;
    std::ifstream out(folder / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    // The text is matched from its label to the end of the line, so a count such as 10 can't pass
    // for 0.
    EXPECT_NE(printed.find("missing glyphs: 0\n"), std::string::npos) << code << " " << screen << ": " << printed;
    EXPECT_GT(Inspect(png).colours, 200u) << code;
    std::ifstream stored(folder / "data" / "LANG.txt");
    const std::string lang((std::istreambuf_iterator<char>(stored)), {});
    // The file holds the bare code: a trailing newline would already fail the comparison.
    EXPECT_EQ(lang, code);
  }
}

// The test below expects these codes in this order in the game's message, so a new language has to
// be added in both places.
INSTANTIATE_TEST_SUITE_P(Thirteen, LanguageScreenshotTest,
                         ::testing::Values("en", "ru", "de", "es", "fr", "hi", "tr", "pt", "it", "ko", "ar", "zh", "ja"));

// A refused code must not be stored either, or the next start would find a language the game
// doesn't know.
TEST_F(ScreenshotTest, AnUnknownLanguageListsTheKnownCodes) {
  EXPECT_EQ(Run("--lang xx --screenshot '" + (folder / "x.png").string() + "'"), 2);
  std::ifstream out(folder / "out.txt");
  const std::string printed((std::istreambuf_iterator<char>(out)), {});
  EXPECT_NE(printed.find("en, ru, de, es, fr, hi, tr, pt, it, ko, ar, zh, ja"), std::string::npos) << printed;
  EXPECT_FALSE(fs::exists(folder / "data" / "LANG.txt"));
}

}  // namespace

namespace {

// The map of a run, straight from the command line: platforms, trails, the hero, the counters.
TEST_F(ScreenshotTest, TheMapOfARunIsDrawn) {
  // The level and variant flags open a map in the middle of a run directly, with no need to play
  // the levels before it.
  const fs::path png = folder / "map.png";
  ASSERT_EQ(Run("--run Knight 1 --level 5 --variant 2 --screenshot '" + png.string() + "' --frames 20"), 0);
  const Shot s = Inspect(png);
  EXPECT_EQ(s.height, 1920);
  EXPECT_GT(s.colours, 300u);
}

// One bad value at a time: the hero, the number after it, then the level. The autoplay flag has to
// refuse an unknown hero with the same list.
TEST_F(ScreenshotTest, ABadRunNamesTheKnownValues) {
  struct Case {
    const char* args;
    const char* listed;
  };
  for (const Case& c : {Case{"--run Paladin 1", "Knight, Sharper, Enchantress"}, Case{"--run Knight 7", "1 to 6"},
                        Case{"--run Knight 1 --level 9", "levels are 1 to 6"},
                        Case{"--autoplay-run Paladin 1", "Knight, Sharper, Enchantress"}}) {
    EXPECT_EQ(Run(std::string(c.args) + " --screenshot '" + (folder / "x.png").string() + "'"), 2) << c.args;
    std::ifstream out(folder / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(printed.find(c.listed), std::string::npos) << c.args << ": " << printed;
  }
}

// A seeded run played by the bot gives the same lines every time (the speed figure aside).
TEST_F(ScreenshotTest, AutoplayRunsRepeatWithTheirSeed) {
  // Plays the two runs once and returns the lines that must repeat. Both calls use the same data
  // folder, so the second result must not depend on anything the first one stored.
  auto lines = [&] {
    EXPECT_EQ(Run("--autoplay-run Knight 1 --seed 11 --count 2"), 0);
    std::ifstream out(folder / "out.txt");
    std::string text, line;
    while (std::getline(out, line))
      if (line.rfind("runs=", 0) != 0 && line.rfind("[", 0) != 0) text += line + "\n";  // log lines aside
    return text;
  };
  const std::string first = lines();
  // The content is checked before the comparison, because two empty outputs would be equal as
  // well.
  EXPECT_NE(first.find("level=1 map=Knight_E1_L1_"), std::string::npos) << first;
  EXPECT_NE(first.find("run="), std::string::npos) << first;
  EXPECT_EQ(first, lines());

}

}  // namespace

namespace {

// The Lich King's five cards, shown by the flip and laid on the enemy's turn, pictured through
// real taps.
TEST_F(ScreenshotTest, TheBattleWithFiveEnemyCards) {
  // The script waits for the dice before it taps and checks the table's state before it takes the
  // picture, so a wrong state stops it with a message and not with a puzzling image.
  std::ofstream(folder / "lich.pips") << "until dice.count == 2 timeout 4\n"
                                         "wait 1\n"
                                         "tap Btn_LookEnemyCard\n"
                                         "wait 3\n"
                                         "expect table.enemyCards == 5\n"
                                         "expect table.showingEnemy == true\n"
                                         "screenshot lich_enemy_cards.png\n";
  // The script names its picture without a folder, so the game is started from inside the test's
  // folder, which Run doesn't do. The binary and data paths are absolute and still hold after the
  // cd. The quotes keep the enemy's two words one argument.
  const std::string cmd = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          GameBinary().string() + "' --data-dir '" + (folder / "data").string() +
                          "' --seed 3 --battle Knight 'Lich King' --script lich.pips > out.txt 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream out(folder / "out.txt");
  const std::string printed((std::istreambuf_iterator<char>(out)), {});
  // The game's output goes with the failure, as the exit code alone doesn't tell which script line
  // went wrong.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  const Shot s = Inspect(folder / "lich_enemy_cards.png");
  EXPECT_EQ(s.width, 1080);
  EXPECT_EQ(s.height, 1920);
  EXPECT_GT(s.colours, 200u);
}

}  // namespace

namespace {

// A run saved on entering level 3, continued from the hero screen's window through real taps.
TEST_F(ScreenshotTest, TheContinueWindowOffersTheSavedRunAndContinuesIt) {
  fs::create_directories(folder / "data");
  // With this file present no settings panel covers the hero screen, so the continue window can be
  // reached.
  std::ofstream(folder / "data" / "PP.xml") << "True";
  // The saved state of a run. NowMap counts from zero, so 2 means the third level, and the script
  // expects map.level == 3. The list of maps counts the same way: entry 1 is the text stored as
  // Level_2.
  std::ofstream(folder / "data" / "prefs.json")
      << R"({"ints": {"Episode": 1, "NowMap": 2, "Hero_NowHp": 20, "Hero_MaxHp": 34, "Hero_Money": 40,)"
         R"( "Hero_NumberDice": 3, "Hero_Level": 2, "Hero_Experience": 5, "P_Card_0": 0, "SaveHeroMenu": 0},)"
         R"( "texts": {"Story": "Story_Knight", "Level_1": "Knight_E1_L1_A", "Level_2": "Knight_E1_L2_B",)"
         R"( "Level_3": "Knight_E1_L3_C", "Level_4": "Knight_E1_L4_A", "Level_5": "Knight_E1_L5_A",)"
         R"( "Level_6": "Knight_E1_L6_Boss", "Hero_Name_Ru": "Рыцарь", "Hero_Name_En": "Knight"}})";
  // Money and health must come back exactly as saved. Health is stored as 20 of 34, so a hero
  // restored at full health would fail the script.
  std::ofstream(folder / "continue.pips") << "until node WinSave.active == true timeout 1\n"
                                             "expect node Btn_Continue.active == true\n"
                                             "expect node Btn_SaveOk.active == false\n"
                                             "screenshot continue_window.png\n"
                                             "tap Btn_Continue\n"
                                             "until scene == GameMap timeout 3\n"
                                             "until map.level == 3 timeout 1\n"
                                             "wait 0.3\n"
                                             "expect hero.Money == 40\n"
                                             "expect hero.HP == 20\n"
                                             "expect plot.NowListMaps.1 == Knight_E1_L2_B\n"
                                             "expect prefs.Story == Story_Knight\n";
  // No hero, level or seed is passed: all the game knows about the run has to come from the prefs
  // file.
  const std::string cmd = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          GameBinary().string() + "' --data-dir '" + (folder / "data").string() +
                          "' --script continue.pips > out.txt 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream out(folder / "out.txt");
  const std::string printed((std::istreambuf_iterator<char>(out)), {});
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  const Shot s = Inspect(folder / "continue_window.png");
  EXPECT_EQ(s.width, 1080);
  EXPECT_GT(s.colours, 100u);
}

}  // namespace

namespace {

// The room windows as a player sees them, each opened by a tap on its room beside the start:
// the chest with its card, the shop's row of offers, the trader's pair of cards. Three different
// pictures full of real content.
TEST_F(ScreenshotTest, TheRoomWindowsAreDrawn) {
  // name serves three times: as the window the script expects, as the picture's file name and as
  // the label in failures.
  struct Case {
    const char* name;
    const char* run;
    const char* taps;
  };
  std::set<std::size_t> colours;
  for (const Case& c : {Case{"chest", "--level 2 --variant 1", "tap Chest_2\nwait 1.5\n"},
                        Case{"shop", "--level 2 --variant 2", "tap Shop_1\nwait 1.5\n"},
                        Case{"trade", "--level 4 --variant 2", "tap Platform_1\nwait 1\ntap Trade_4\nwait 2\n"}}) {
    // The script is rewritten for each case. Checking rooms.window before the screenshot makes
    // sure that the tap opened the intended window.
    std::ofstream(folder / "room.pips") << "wait 0.5\n" << c.taps << "expect rooms.window == " << c.name << "\nscreenshot "
                                        << c.name << ".png\n";
    // c.run adds the level and variant to the run's hero. The fixed seed keeps the rooms the same
    // from one test run to the next.
    const std::string cmd = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                            GameBinary().string() + "' --data-dir '" + (folder / "data").string() + "' --seed 5 --run Knight 1 " +
                            c.run + " --script room.pips > out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream out(folder / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": " << printed;
    const Shot s = Inspect(folder / (std::string(c.name) + ".png"));
    EXPECT_EQ(s.width, 1080) << c.name;
    EXPECT_GT(s.colours, 200u) << c.name;
    colours.insert(s.colours);
  }
  // Compared by colour count, so two cases showing the same window would leave fewer than three
  // entries.
  EXPECT_EQ(colours.size(), 3u);
}

}  // namespace
