/*
 * Checks that preferences survive on disk and that a damaged file never costs the user silently.
 * Most tests write through one FilePreferences, let it go out of scope and open another on the
 * same folder, so the values must come from prefs.json and not from memory. Raw file access plants
 * broken content and reads back what was kept. The in-memory store is held to the same rules.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/TempFolder.h"

namespace engine {
namespace {

class PreferencesOnDisk : public ::testing::Test {
protected:
    testing::TempFolder temp;
    // Must stay below `temp`: members are built in order, and this one takes its path.
    DiskDataFolder folder{temp.path()};

    void WriteRaw(const std::string& name, const std::string& content) {
        // Bypasses the preferences and the data folder, so a test can plant content that they
        // would not write.
        std::ofstream(temp.path() / name, std::ios::binary) << content;
    }
    // The marker lets a comparison tell a missing file from an empty one.
    std::string ReadRaw(const std::string& name) { return folder.ReadText(name).value_or("<missing>"); }
};

TEST_F(PreferencesOnDisk, ValuesSurviveReopening) {
    {
        FilePreferences prefs(folder);
        prefs.SetInt("Money", 120);
        prefs.SetInt("Negative", -7);
        prefs.SetString("NowHero", "Knight");
        prefs.SetString("Name", "Рыцарь \"quoted\"\n");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.IsDirty());
    }
    FilePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("Money"), 120);
    EXPECT_EQ(reopened.GetInt("Negative"), -7);
    EXPECT_EQ(reopened.GetString("NowHero"), "Knight");
    EXPECT_EQ(reopened.GetString("Name"), "Рыцарь \"quoted\"\n");
    EXPECT_FALSE(reopened.HasKey("Gone"));

    // Entries come sorted by key, not in the order they were set: "Name" was set after "NowHero"
    // but is listed before it.
    std::vector<std::string> keys;
    for (const auto& entry : reopened.Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Money", "Name", "Negative", "NowHero"}));
}

TEST_F(PreferencesOnDisk, UnsavedChangesAreSavedOnClose) {
    { FilePreferences(folder).SetInt("Level", 3); }
    EXPECT_EQ(FilePreferences(folder).GetInt("Level"), 3);
}

TEST_F(PreferencesOnDisk, KindsAreSeparateAndMissingKeysGiveDefaults) {
    FilePreferences prefs(folder);
    prefs.SetInt("Count", 5);
    prefs.SetString("Label", "12");
    // An integer read as text gives the default, as a missing key does; nothing is converted.
    EXPECT_EQ(prefs.GetString("Count"), "");
    EXPECT_EQ(prefs.GetString("Count", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Label"), 0);
    EXPECT_EQ(prefs.GetInt("Missing", 9), 9);
    EXPECT_EQ(prefs.GetString("Missing", "x"), "x");

    prefs.SetString("Count", "five");  // a set of the other kind replaces the value
    EXPECT_EQ(prefs.GetInt("Count", -1), -1);
    EXPECT_EQ(prefs.GetString("Count"), "five");

    ASSERT_TRUE(prefs.Save());
    FilePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("Label", -1), -1) << "a text of digits must not come back as an integer";
    EXPECT_EQ(reopened.GetString("Label"), "12");

    reopened.DeleteAll();
    ASSERT_TRUE(reopened.Save());
    EXPECT_TRUE(FilePreferences(folder).Entries().empty());
}

TEST_F(PreferencesOnDisk, InterruptedWriteLeavesTheLastSavedValues) {
    {
        FilePreferences prefs(folder);
        prefs.SetInt("Money", 50);
        ASSERT_TRUE(prefs.Save());
    }
    // A crash between writing the temporary file and renaming it leaves this behind.
    WriteRaw(".prefs.json.tmp-Ab12Cd", "{\"ints\":{\"Money\":99");
    // Opening must ignore the half-written temporary with 99 and read the renamed file with 50.
    FilePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("Money"), 50);
}

TEST_F(PreferencesOnDisk, MalformedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "{\"ints\":{\"Money\":5",                    // truncated
        "",                                          // empty
        "[1,2,3]",                                   // not an object
        "{\"ints\":{\"Money\":\"lots\"}}",           // wrong kind
        "{\"ints\":{\"Money\":99999999999}}",        // beyond 32 bits
    };
    // Carried across the cases because files kept earlier stay in the folder: the first case gives
    // "bad-1", the fifth "bad-5".
    int badIndex = 0;
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        WriteRaw("prefs.json", content);
        // A new capture for each case, so a message from an earlier case cannot satisfy the check.
        ScopedLogCapture log;
        {
            FilePreferences prefs(folder);
            EXPECT_TRUE(prefs.Entries().empty());
            prefs.SetInt("Fresh", 1);
            ASSERT_TRUE(prefs.Save());
        }
        std::string kept = "prefs.json.bad-" + std::to_string(++badIndex);
        // The kept copy must match byte for byte, even for the empty file.
        EXPECT_EQ(ReadRaw(kept), content);
        EXPECT_TRUE(log.Contains(kept)) << "the log names where the file went";
        EXPECT_EQ(FilePreferences(folder).GetInt("Fresh"), 1);
    }
}

TEST(MemoryPreferences, FollowsTheSameRules) {
    MemoryPreferences prefs;
    prefs.SetInt("A", 2);
    prefs.SetString("B", "b");
    EXPECT_TRUE(prefs.HasKey("A"));
    EXPECT_EQ(prefs.GetString("A"), "");
    EXPECT_EQ(prefs.GetInt("B", 4), 4);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("B"));
    // Save has no file to write here but still has to report success.
    EXPECT_TRUE(prefs.Save());
}

}  // namespace
}  // namespace engine
