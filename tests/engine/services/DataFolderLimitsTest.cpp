// The data folder under bad input: only regular files within the size cap are read (a named
// pipe, a device or a huge file fails at once), temporary files that killed writes left behind
// are removed when the folder is opened, and a folder that cannot hold files is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file of `size` bytes that takes no disk space: `head`, then zero bytes.
void MakeSparseFile(const fs::path& path, std::string_view head, std::uintmax_t size) {
  std::ofstream(path, std::ios::binary) << head;
  fs::resize_file(path, size);
}

TEST(DataFolderLimits, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  testing::TempFolder temp;
  DiskDataFolder folder(temp.path());
  const fs::path pipe = temp.path() / "Settings.xml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto read = folder.ReadText("/Settings.xml");  // no writer ever comes: it must not wait
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("named pipe"), std::string::npos) << read.error();
  EXPECT_EQ(folder.UnusableReason("/Settings.xml"), "is a named pipe, not a file");
}

TEST(DataFolderLimits, ADeviceAndAFileOverTheCapAreRefusedWithoutReadingThem) {
  testing::TempFolder temp;
  DiskDataFolder folder(temp.path());
  fs::create_symlink("/dev/zero", temp.path() / "prefs.json");
  auto device = folder.ReadText("prefs.json");
  ASSERT_FALSE(device);
  EXPECT_NE(device.error().find("is a device"), std::string::npos) << device.error();

  // 3 GB that take no disk space: refused from its size alone, never read.
  MakeSparseFile(temp.path() / "StoryKnight.xml", "<StoryKnight>", std::uintmax_t{3} << 30);
  auto huge = folder.ReadText("/StoryKnight.xml");
  ASSERT_FALSE(huge);
  EXPECT_NE(huge.error().find("is larger than 4 MiB"), std::string::npos) << huge.error();
  EXPECT_EQ(folder.UnusableReason("/StoryKnight.xml"), "is larger than 4 MiB");

  // At the cap a file is read; a byte over it is not.
  MakeSparseFile(temp.path() / "a.txt", "x", kDataFileMaxBytes);
  EXPECT_TRUE(folder.ReadText("a.txt"));
  EXPECT_EQ(folder.UnusableReason("a.txt"), "");
  MakeSparseFile(temp.path() / "b.txt", "x", kDataFileMaxBytes + 1);
  EXPECT_FALSE(folder.ReadText("b.txt"));
  EXPECT_EQ(folder.UnusableReason("missing.txt"), "");

  auto content = ReadRegularFile(temp.path() / "b.txt", kDataFileMaxBytes + 1);
  ASSERT_TRUE(content) << content.error();
  EXPECT_EQ(content->size(), kDataFileMaxBytes + 1);
}

TEST(DataFolderLimits, PreferencesOverTheCapAreKeptAsideAndReplaced) {
  testing::TempFolder temp;
  DiskDataFolder folder(temp.path());
  // Well-formed JSON, padded past the cap with spaces.
  {
    std::ofstream out(temp.path() / "prefs.json", std::ios::binary);
    out << "{\"ints\": {\"coins\": 7}}";
    out << std::string(kDataFileMaxBytes, ' ');
  }
  {
    FilePreferences prefs(folder);
    EXPECT_FALSE(prefs.HasKey("coins")) << "a file over the cap is not read";
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(fs::exists(temp.path() / "prefs.json.bad-1")) << "the oversized file is kept aside";
  EXPECT_GT(fs::file_size(temp.path() / "prefs.json.bad-1"), kDataFileMaxBytes);
  FilePreferences reopened(folder);
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST(DataFolderLimits, OpeningRemovesTemporariesThatKilledWritesLeftBehind) {
  testing::TempFolder temp;
  const fs::path root = temp.path() / "data";
  fs::create_directories(root / "OurGames");
  for (const char* name : {".prefs.json.tmp-a1B2c3", ".StoryKnight.xml.tmp-XyZ789", "OurGames/.pic.png.tmp-000000"})
    std::ofstream(root / name) << std::string(1 << 20, 'x');
  // Not of our naming: kept.
  for (const char* name : {"prefs.json", ".prefs.json.tmp-toolong1", "prefs.json.tmp-abcdef", ".tmp-abcdef"})
    std::ofstream(root / name) << "keep";
  // A temporary that a live write holds locked: kept.
  const fs::path live = root / ".Settings.xml.tmp-LIVE01";
  std::ofstream(live) << "writing";
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  DiskDataFolder folder(root);
  ASSERT_TRUE(folder.Open());
  ::close(held);

  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(entry.path(), root).string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".Settings.xml.tmp-LIVE01", ".prefs.json.tmp-toolong1", ".tmp-abcdef",
                                             "OurGames", "prefs.json", "prefs.json.tmp-abcdef"}));

  EXPECT_TRUE(IsTemporaryFileName(".prefs.json.tmp-a1B2c3"));
  EXPECT_FALSE(IsTemporaryFileName(".prefs.json.tmp-a1B2c"));
  EXPECT_FALSE(IsTemporaryFileName("prefs.json"));
}

TEST(DataFolderLimits, WritesLeaveNoTemporaryBehind) {
  testing::TempFolder temp;
  DiskDataFolder folder(temp.path());
  ASSERT_TRUE(folder.Open());
  ASSERT_TRUE(folder.WriteText("prefs.json", "{}"));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(DataFolderLimits, TheFileSystemRootAndFoldersThatCannotHoldFilesAreRefused) {
  for (const char* root : {"/", "//", "/."}) {
    auto opened = DiskDataFolder(root).Open();
    ASSERT_FALSE(opened) << root;
    EXPECT_NE(opened.error().find("it is the file-system root"), std::string::npos) << opened.error();
  }
  testing::TempFolder temp;
  // A link to the root is the root.
  fs::create_directory_symlink("/", temp.path() / "top");
  EXPECT_FALSE(DiskDataFolder(temp.path() / "top").Open());

  std::ofstream(temp.path() / "file") << "x";
  auto underFile = DiskDataFolder(temp.path() / "file" / "data").Open();
  ASSERT_FALSE(underFile);
  EXPECT_NE(underFile.error().find("cannot create it"), std::string::npos) << underFile.error();
  auto aFile = DiskDataFolder(temp.path() / "file").Open();
  ASSERT_FALSE(aFile);

  // /proc takes no new files, even from root.
  auto proc = DiskDataFolder("/proc").Open();
  ASSERT_FALSE(proc);
  EXPECT_NE(proc.error().find("cannot create files in it"), std::string::npos) << proc.error();

  // A missing folder is created, and leaves no probe behind.
  DiskDataFolder fresh(temp.path() / "new" / "data");
  ASSERT_TRUE(fresh.Open());
  EXPECT_TRUE(fs::is_directory(temp.path() / "new" / "data"));
  EXPECT_TRUE(fs::is_empty(temp.path() / "new" / "data"));
}

}  // namespace
}  // namespace engine
