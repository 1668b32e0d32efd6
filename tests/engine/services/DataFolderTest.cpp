/*
 * Checks that DiskDataFolder keeps each read, write and delete under its root. Each folder test
 * makes a temporary folder, usually with a root inside it that does not exist yet, acts through
 * the folder's methods and then looks at the disk directly, so a wrong path shows up even if the
 * folder reports success. The last test covers the default root, which depends on environment
 * variables.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/DataFolder.h"
#include "engine/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the names are sorted before they are compared.
// Subfolders appear as entries of their own, next to the files in them.
std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, ReadsAndWritesFilesUnderTheRoot) {
    testing::TempFolder temp;
    DiskDataFolder folder(temp.path() / "data");  // the root does not exist yet

    ASSERT_TRUE(folder.WriteText("/Settings.xml", "<Settings/>"));
    EXPECT_TRUE(fs::exists(temp.path() / "data" / "Settings.xml"));
    EXPECT_TRUE(folder.Exists("Settings.xml"));
    EXPECT_EQ(folder.ReadText("/Settings.xml").value_or(""), "<Settings/>");

    std::vector<std::uint8_t> bytes;
    // Every byte value once, including zero, newline and carriage return, so any text conversion
    // or cut at a zero would show.
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(folder.CreateFolder("OurGames"));
    ASSERT_TRUE(folder.WriteBytes("OurGames/pic.png", bytes));
    auto read = folder.ReadBytes("OurGames/pic.png");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, bytes);

    // Replacing keeps no temporary file behind.
    ASSERT_TRUE(folder.WriteText("/Settings.xml", "<Settings a=\"1\"/>"));
    EXPECT_EQ(folder.ReadText("/Settings.xml").value_or(""), "<Settings a=\"1\"/>");
    EXPECT_EQ(FolderListing(folder.Root()), (std::vector<std::string>{"OurGames", "OurGames/pic.png", "Settings.xml"}));

    ASSERT_TRUE(folder.Delete("/Settings.xml"));
    EXPECT_FALSE(folder.Exists("/Settings.xml"));
    EXPECT_TRUE(folder.Delete("/Settings.xml")) << "deleting a missing file is not an error";
    auto missing = folder.ReadText("/Settings.xml");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("Settings.xml"), std::string::npos) << missing.error();
}

TEST(DataFolder, RefusesNamesThatLeaveTheRoot) {
    testing::TempFolder temp;
    DiskDataFolder folder(temp.path() / "data");
    std::ofstream(temp.path() / "outside.txt") << "secret";

    // Some names climb above the root, while "a/..", "" and "/" come down to the root itself,
    // which is no file.
    for (const char* name : {"../x", "../outside.txt", "OurGames/../../outside.txt", "a/..", "..", "", "/", "a\\..\\x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.WriteText(name, "overwritten"));
        EXPECT_FALSE(folder.ReadText(name));
        EXPECT_FALSE(folder.Delete(name));
        EXPECT_FALSE(folder.Exists(name));
    }
    EXPECT_FALSE(folder.Move("x", "../x"));
    std::ifstream in(temp.path() / "outside.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "secret");
    // The "data" root is absent too: a refused write must not even create the folder.
    EXPECT_EQ(FolderListing(temp.path()), (std::vector<std::string>{"outside.txt"}));

    // A leading slash and "." parts stay inside: "/etc/x" means <root>/etc/x.
    ASSERT_TRUE(folder.WriteText("/./etc/x", "inside"));
    EXPECT_TRUE(fs::exists(temp.path() / "data" / "etc" / "x"));
}

TEST(DataFolder, DefaultRootFollowsTheUserDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because changing the environment may invalidate the pointer from getenv.
    std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(DefaultDataFolderRoot(), fs::path("/tmp/xdg-data/pips-and-perils"));
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(DefaultDataFolderRoot(), fs::path(home) / ".local/share/pips-and-perils");
    }
    if (previous) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
