// The game's data files under bad input: a settings or story file that is a named pipe, a link
// to a device or larger than the cap is kept aside and replaced by the default at once (it never
// hangs start-up); the application refuses a data folder that cannot hold its files, and opening
// one removes the temporary files killed writes left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/TempFolder.h"
#include "game/assembly/GameApp.h"
#include "game/data/Plot.h"
#include "game/data/Settings.h"
#include "game/save/XMLLoadEpisode.h"
#include "game/save/XMLSettings.h"
#include "game/save/XmlFileSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

struct DataFilesLimitsTest : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::DiskDataFolder folder{temp.path()};
  engine::Runtime rt;

  bool Exists(const char* name) const { return fs::exists(fs::symlink_status(temp.path() / name)); }
  // Well-formed XML, padded past the data folder's cap with spaces.
  void WriteOversized(const char* name, const std::string& xml) {
    std::ofstream out(temp.path() / name, std::ios::binary);
    out << xml << std::string(engine::kDataFileMaxBytes, ' ');
  }
};

TEST_F(DataFilesLimitsTest, SettingsThatAreAPipeADeviceOrTooLargeAreKeptAsideAndReplaced) {
  const std::string valid =
      "<Settings><Audio_Music Music=\"false\">GlobalSettings</Audio_Music>"
      "<Audio_Sound Sound=\"false\">GlobalSettings</Audio_Sound></Settings>";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"named pipe", [&] { ASSERT_EQ(::mkfifo((temp.path() / "Settings.xml").c_str(), 0600), 0); }},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", temp.path() / "Settings.xml"); }},
      {"over the cap", [&] { WriteOversized("Settings.xml", valid); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(temp.path() / "Settings.xml");  // the default the case before wrote
    c.make();
    Settings settings;
    rt.CreateRoot("settings")->AddComponent<XMLSettings>(settings, folder);
    EXPECT_TRUE(settings.Music) << "the default, not the unusable file's false";
    const std::string aside = "Settings.xml.bad-" + std::to_string(++n);
    EXPECT_TRUE(Exists(aside.c_str()));
    auto text = folder.ReadText("/Settings.xml");
    ASSERT_TRUE(text) << text.error();
    EXPECT_NE(text->find("Music=\"true\""), std::string::npos);
  }
}

TEST_F(DataFilesLimitsTest, AStoryFileOverTheCapIsKeptAsideAndReplaced) {
  WriteOversized("StoryKnight.xml",
                 XmlToText(MakeStoryDocument("StoryKnight", {true, true, true, true, true, true})));
  Plot plot;
  auto* loader = rt.CreateRoot("l")->AddComponent<XMLLoadEpisode>(plot, folder);
  loader->Load_XML("StoryKnight");
  EXPECT_EQ(loader->isActivRoom, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(Exists("StoryKnight.xml.bad-1"));
  EXPECT_LT(fs::file_size(temp.path() / "StoryKnight.xml"), engine::kDataFileMaxBytes);
}

AppConfig ConfigFor(const fs::path& dataDir) {
  AppConfig config;
  config.contentDir = PIPS_CONTENT_DIR;
  config.dataDir = dataDir;
  config.openUrls = false;
  return config;
}

TEST_F(DataFilesLimitsTest, TheApplicationRefusesADataFolderThatCannotHoldFiles) {
  std::ofstream(temp.path() / "file") << "x";
  for (const fs::path& bad : {temp.path() / "file" / "data", temp.path() / "file", fs::path("/proc")}) {
    SCOPED_TRACE(bad.string());
    try {
      GameApp app(rt, ConfigFor(bad));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("as the data folder"), std::string::npos) << e.what();
    }
  }
}

TEST_F(DataFilesLimitsTest, StartingRemovesTheTemporariesOfKilledWrites) {
  const fs::path data = temp.path() / "data";
  fs::create_directories(data);
  for (const char* name : {".prefs.json.tmp-Ab12Cd", ".StoryKnight.xml.tmp-9zY8xW", ".Settings.xml.tmp-000aaa"})
    std::ofstream(data / name) << std::string(1 << 20, '<');
  {
    GameApp app(rt, ConfigFor(data));
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
  rt.Shutdown();
}

}  // namespace
