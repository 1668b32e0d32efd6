// Bot runs and the run save: every teleport's save is said once durable, a run's end erases it,
// and "--continue" plays on from the saved level, or says there is no saved run (exit 3).
#include <gtest/gtest.h>

#include <sstream>

#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/TempFolder.h"
#include "game/autoplay/AutoplayRun.h"

namespace game {
namespace {

// Each test hands RunAutoplayRuns a temporary data folder, empty or seeded with save keys through
// FilePreferences, and checks the exit code, the printed lines and which keys remain. Options
// fixes the hero, episode and seed, so the tests differ only in what the folder holds. The
// preferences that seed a folder live in an inner scope and are destroyed before the run opens it.
// Checks on the remaining keys open the folder afresh, so they read what the run left there.
AutoplayRunOptions Options(const std::filesystem::path& data, bool continueRun) {
  AutoplayRunOptions options;
  options.hero = "Knight";
  options.episode = 1;
  options.seed = 5;
  options.dataDir = data.string();
  options.continueRun = continueRun;
  return options;
}

// rfind with position 0 can match only at the start, so it serves as a starts-with test here and
// below. Indexes into the result count kept lines only, however many battles were printed between
// them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The per-battle lines aside: these tests read the run's and the levels' lines.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("battle=", 0) != 0) lines.push_back(line);
  return lines;
}

// The empty output shows that no fresh run is started in place of the missing one.
TEST(AutoplayContinue, WithoutASavedRunItSaysSoAndExits3) {
  engine::testing::TempFolder data;
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayRuns(Options(data.path(), true), out, err), 3);
  EXPECT_NE(err.str().find("no saved run"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

TEST(AutoplayContinue, EachSaveIsSaidAndAContinuedRunGoesOnFromTheSavedLevel) {
  engine::testing::TempFolder data;
  // A run saved when the hero entered level 3: its keys as the teleport wrote them.
  {
    engine::DiskDataFolder folder(data.path());
    engine::FilePreferences prefs(folder);
    prefs.SetString("Story", "Story_Knight");
    prefs.SetInt("Episode", 1);
    for (int n = 1; n <= 5; ++n) prefs.SetString("Level_" + std::to_string(n), "Knight_E1_L" + std::to_string(n) + "_B");
    prefs.SetString("Level_6", "Knight_E1_L6_Boss");
    // NowMap counts from zero: 2 selects Level_3, hence the "continued=3 map=Knight_E1_L3_B"
    // expected below.
    prefs.SetInt("NowMap", 2);
    prefs.SetString("Hero_Name_Ru", "Рыцарь");
    prefs.SetString("Hero_Name_En", "Knight");
    // Health, coins, dice and hero level all differ, so two keys read in each other's place would
    // show in the "continued=" line.
    prefs.SetInt("Hero_NowHp", 40);
    prefs.SetInt("Hero_MaxHp", 42);
    prefs.SetInt("Hero_Money", 21);
    prefs.SetInt("Hero_NumberDice", 3);
    prefs.SetInt("Hero_Level", 4);
    prefs.SetInt("Hero_Experience", 1);
    prefs.SetInt("P_Card_0", 1);  // Fire Sword
    prefs.SetInt("P_Card_1", 4);  // Wooden Shield
    prefs.SetInt("SaveHeroMenu", 0);
    ASSERT_TRUE(prefs.Save());
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplayRuns(Options(data.path(), true), out, err), 0) << err.str();
  const auto lines = Lines(out.str());
  // Guards the indexing of lines[0] and lines[1].
  ASSERT_GE(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[0], "continued=3 map=Knight_E1_L3_B hero_hp=40/42 coins=21 dice=3 hero_level=4");
  EXPECT_EQ(lines[1].rfind("level=3 map=Knight_E1_L3_B ", 0), 0u) << lines[1];
  int saves = 0, levelLines = 0;
  for (const std::string& line : lines) {
    if (line.rfind("saved=", 0) == 0 && line != "saved=none") {
      ++saves;
      // The run starts on level 3 and saves is already incremented, so the first save must name
      // level 4 and the second level 5. The prefix stops at the underscore, so it fits both the
      // "_B" maps and "Knight_E1_L6_Boss".
      EXPECT_EQ(line.rfind("saved=" + std::to_string(3 + saves) + " map=Knight_E1_L" + std::to_string(3 + saves) + "_", 0), 0u)
          << line;
    }
    levelLines += line.rfind("level=", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(lines.back().rfind("runs=1 ", 0), 0u);
  EXPECT_NE(out.str().find("\nsaved=none\n"), std::string::npos) << "the run's end erases the save";
  // The starting level has a level line but no saved line, as its save was made beforehand. A run
  // that ends on level 5 prints levels 3, 4 and 5 and saves 4 and 5: three against two.
  EXPECT_EQ(levelLines, saves + 1);
  // The run's end left the store without a run, and the key that is not the run's.
  engine::DiskDataFolder folder(data.path());
  engine::FilePreferences after(folder);
  EXPECT_FALSE(after.HasKey("Story"));
  EXPECT_TRUE(after.HasKey("SaveHeroMenu"));
  // Nothing to continue now.
  std::ostringstream again, againErr;
  EXPECT_EQ(RunAutoplayRuns(Options(data.path(), true), again, againErr), 3);
}

// The options ask for the Knight while the store holds the Sharper's run. That gives exit code 2,
// distinct from the 3 for having nothing to continue, and the message names whose run is saved.
TEST(AutoplayContinue, ASavedRunOfAnotherHeroIsNotContinuedAsThisOne) {
  engine::testing::TempFolder data;
  {
    engine::DiskDataFolder folder(data.path());
    engine::FilePreferences prefs(folder);
    prefs.SetString("Story", "Story_Sharper");
    prefs.SetInt("Episode", 1);
    for (int n = 1; n <= 5; ++n) prefs.SetString("Level_" + std::to_string(n), "Sharper_E1_L" + std::to_string(n) + "_A");
    prefs.SetInt("NowMap", 1);
    prefs.SetString("Hero_Name_Ru", "Шулер");
    prefs.SetString("Hero_Name_En", "Sharper");
    for (const char* k : {"Hero_NowHp", "Hero_MaxHp", "Hero_NumberDice", "Hero_Level"}) prefs.SetInt(k, 3);
    prefs.SetInt("Hero_Money", 0);
    prefs.SetInt("Hero_Experience", 0);
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayRuns(Options(data.path(), true), out, err), 2);
  EXPECT_NE(err.str().find("Sharper's episode 1"), std::string::npos) << err.str();
}

// The error quotes the offending key and its value, yet the exit code is the same 3 as for no save
// at all.
TEST(AutoplayContinue, ABrokenSavedRunIsErasedAndNotContinued) {
  engine::testing::TempFolder data;
  {
    engine::DiskDataFolder folder(data.path());
    engine::FilePreferences prefs(folder);
    prefs.SetString("Story", "Story_Knight");
    prefs.SetInt("Episode", 9);
    prefs.SetInt("PostProcess", 1);
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayRuns(Options(data.path(), true), out, err), 3);
  EXPECT_NE(err.str().find("\"Episode\" holds \"9\""), std::string::npos) << err.str();
  engine::DiskDataFolder folder(data.path());
  engine::FilePreferences after(folder);
  EXPECT_FALSE(after.HasKey("Story"));
  // Erasing removes the run's keys only: a setting kept in the same store must retain its value.
  EXPECT_EQ(after.GetInt("PostProcess"), 1);
}

}  // namespace
}  // namespace game
