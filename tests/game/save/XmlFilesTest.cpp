// The settings, story and marker files: defaults, unlocking, and damaged files kept aside.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"
#include "game/data/Settings.h"
#include "game/shell/CheckTutorial.h"
#include "game/save/PrivacyPolicyManager.h"
#include "game/save/XMLBuyEpisode.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/save/XMLSettings.h"
#include "game/save/XMLLoadEpisode.h"
#include "game/save/XmlFileSupport.h"

using namespace game;
using engine::Node;

namespace {

// Runs the settings, story and marker components against a real temporary folder, with a fresh
// folder and runtime for each test. A test puts a file in place or leaves it absent, adds the
// component to a root node, and judges it by its in-memory fields and by what is on disk
// afterwards. The folder is built from temp's path and members are constructed in declaration
// order, so temp must stay declared first.
struct XmlFilesTest : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::DiskDataFolder folder{temp.path()};
  engine::Runtime rt;
  Settings settings;

  // A file that cannot be read and a document whose flags cannot be read under this hero's root
  // both come back as EpisodeFlags{}, so an expectation equal to that value could not tell the two
  // apart.
  EpisodeFlags Flags(const std::string& hero) {
    auto doc = ReadXmlFile(folder, StoryFileName(hero));
    if (!doc) return {};
    return ReadStoryFlags(*doc, StoryRootName(hero)).value_or(EpisodeFlags{});
  }
  void WriteFlags(const std::string& hero, EpisodeFlags flags) {
    folder.WriteText(StoryFileName(hero), XmlToText(MakeStoryDocument(StoryRootName(hero), flags)));
  }
  std::size_t BadCopies(const std::string& path) {
    std::size_t n = 0;
    // Directory entries carry no leading slash, so the first character of the path is dropped:
    // "/Settings.xml" counts the names that begin with "Settings.xml.bad-". The rfind at position
    // 0 is a prefix test.
    for (auto& e : std::filesystem::directory_iterator(temp.path()))
      if (e.path().filename().string().rfind(path.substr(1) + ".bad-", 0) == 0) ++n;
    return n;
  }
};

TEST_F(XmlFilesTest, SettingsFileIsCreatedWithDefaultsAndRoundTrips) {
  // Starts away from the default, so the true expected below can only come from the component,
  // which has to set it during AddComponent because no frame is stepped here.
  settings.Music = false;
  auto* xml = rt.CreateRoot("settings")->AddComponent<XMLSettings>(settings, folder);
  EXPECT_TRUE(settings.Music);
  EXPECT_TRUE(settings.Sound);
  EXPECT_FALSE(settings.TutorFinished);
  auto text = folder.ReadText("/Settings.xml");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("<?xml"), std::string::npos) << "written without a declaration";
  EXPECT_NE(text->find("<Audio_Music Music=\"true\">GlobalSettings</Audio_Music>"), std::string::npos) << *text;

  // Two of the three values move off their defaults, so a reread that merely fell back to defaults
  // would fail.
  settings.Sound = false;
  settings.TutorFinished = true;
  xml->Update_Settings();
  Settings reread;
  // A second component fills a separate Settings object, so the values can reach it only through
  // the file.
  rt.CreateRoot("again")->AddComponent<XMLSettings>(reread, folder);
  EXPECT_TRUE(reread.Music);
  EXPECT_FALSE(reread.Sound);
  EXPECT_TRUE(reread.TutorFinished);
}

TEST_F(XmlFilesTest, SettingsKeepTheAnimationSpeedAndContrastAndRefuseUnofferedSpeeds) {
  auto* xml = rt.CreateRoot("settings")->AddComponent<XMLSettings>(settings, folder);
  EXPECT_EQ(settings.Speed, 1.f);
  EXPECT_FALSE(settings.HighContrast);
  settings.Speed = 2.f;
  settings.HighContrast = true;
  xml->Update_Settings();
  Settings reread;
  rt.CreateRoot("again")->AddComponent<XMLSettings>(reread, folder);
  EXPECT_EQ(reread.Speed, 2.f);
  EXPECT_TRUE(reread.HighContrast);

  // A file from before the speed existed reads as 1x; a hand-edited speed that is not offered too.
  const struct {
    const char* display;
    // The speed expected after reading: 3 and 0.5 are accepted, while 50, a word, a negative
    // number and an absent Display element all give 1.
    float speed;
  } cases[] = {{"", 1.f}, {"<Display Speed=\"3\" HighContrast=\"false\"/>", 3.f},
               {"<Display Speed=\"0.5\"/>", 0.5f}, {"<Display Speed=\"50\"/>", 1.f},
               {"<Display Speed=\"fast\"/>", 1.f}, {"<Display Speed=\"-1\"/>", 1.f}};
  for (const auto& c : cases) {
    folder.WriteText("/Settings.xml", std::string("<Settings><Audio_Music Music=\"true\">GlobalSettings</Audio_Music>"
                                                  "<Audio_Sound Sound=\"true\">GlobalSettings</Audio_Sound>") +
                                          c.display + "</Settings>");
    Settings read;
    // Neither the default nor any expected speed, so a loader that leaves the field untouched
    // fails in every case.
    read.Speed = 2.f;
    rt.CreateRoot("read")->AddComponent<XMLSettings>(read, folder);
    EXPECT_EQ(read.Speed, c.speed) << c.display;
    // Refusing a speed resets that value alone; the file is not treated as damaged.
    EXPECT_EQ(BadCopies("/Settings.xml"), 0u) << "an old file is still a good file";
  }
}

TEST_F(XmlFilesTest, SettingsReadsCaseInsensitiveBoolsAndMissingTutorFlagAsFalse) {
  folder.WriteText("/Settings.xml",
                   "<Settings><Audio_Music Music=\"False\">GlobalSettings</Audio_Music>"
                   "<Audio_Sound Sound=\"True\">GlobalSettings</Audio_Sound></Settings>");
  rt.CreateRoot("s")->AddComponent<XMLSettings>(settings, folder);
  EXPECT_FALSE(settings.Music);
  EXPECT_TRUE(settings.Sound);
  EXPECT_FALSE(settings.TutorFinished);
}

TEST_F(XmlFilesTest, DamagedFilesAreKeptAsideAndReplacedByDefaults) {
  // Must exist before the first damaged file is loaded, since the last check looks for the message
  // logged along the way.
  engine::ScopedLogCapture log;
  struct Case { const char* path; const char* text; };
  // The first text is cut off and does not parse; the second parses but lacks the audio elements.
  // Both count as damaged.
  for (const Case& c : {Case{"/Settings.xml", "<Settings><Audio_Music"}, Case{"/Settings.xml", "<Settings/>"}}) {
    folder.WriteText(c.path, c.text);
    Settings s;
    s.Music = false;
    rt.CreateRoot("s")->AddComponent<XMLSettings>(s, folder);
    EXPECT_TRUE(s.Music) << c.text;
  }
  // Both copies come from the same path, so the second must get a name of its own instead of
  // overwriting the first.
  EXPECT_EQ(BadCopies("/Settings.xml"), 2u);

  folder.WriteText("/StoryKnight.xml", "not xml at all");
  Plot plot;
  auto* loader = rt.CreateRoot("l")->AddComponent<XMLLoadEpisode>(plot, folder);
  loader->Load_XML("StoryKnight");
  // Load_XML takes the name without slash or extension. The default story opens the first episode
  // only.
  EXPECT_EQ(loader->isActivRoom, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(BadCopies("/StoryKnight.xml"), 1u);
  EXPECT_TRUE(log.Contains("kept as"));
}

TEST_F(XmlFilesTest, StoryLoaderReplacesAForeignRootAndOpensDoors) {
  // The foreign story has all six episodes open, so accepting it by mistake would open every door.
  folder.WriteText("/StoryKnight.xml", XmlToText(MakeStoryDocument("StorySharper", {true, true, true, true, true, true})));
  Plot plot;
  auto* loader = rt.CreateRoot("l")->AddComponent<XMLLoadEpisode>(plot, folder);
  // Starting at -1 separates a door whose callback never ran from one that was told to stay
  // closed, which stores 0.
  std::vector<int> doors(6, -1);
  for (int i = 0; i < 6; ++i) loader->allRoom.push_back([&doors, i](bool open) { doors[static_cast<std::size_t>(i)] = open; });
  loader->Load_XML("StoryKnight");
  EXPECT_EQ(doors, (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Flags("Knight"), (EpisodeFlags{true, false, false, false, false, false}));
}

TEST_F(XmlFilesTest, BeatingABossUnlocksTheNextEpisodeAndANewHeroOnce) {
  WriteFlags("Knight", {true, true, true, false, false, false});
  // The episode number counts from one: 4 sets the flag at index 3, turning three open episodes
  // into four. The hero named last gets a new story with its first episode open.
  auto* boss = rt.CreateRoot("boss")->AddComponent<XMLSaveEpisode>(folder, 4, "Sharper");
  boss->SaveNewEpisode("Knight");
  EXPECT_EQ(Flags("Knight"), (EpisodeFlags{true, true, true, true, false, false}));
  EXPECT_EQ(Flags("Sharper"), (EpisodeFlags{true, false, false, false, false, false}));

  // Again, with a fresh boss object as a new run would have: nothing changes.
  WriteFlags("Sharper", {true, true, false, false, false, false});
  // The Sharper now has two episodes open, so writing a new story again would show up as a fall
  // back to one.
  auto* again = rt.CreateRoot("boss2")->AddComponent<XMLSaveEpisode>(folder, 4, "Sharper");
  again->SaveNewEpisode("Knight");
  EXPECT_EQ(Flags("Knight"), (EpisodeFlags{true, true, true, true, false, false}));
  EXPECT_EQ(Flags("Sharper"), (EpisodeFlags{true, true, false, false, false, false}));
}

TEST_F(XmlFilesTest, ABossWinOverADamagedStoryFileKeepsItAsideAndWritesTheDefaultPlusTheUnlock) {
  folder.WriteText(StoryFileName("Knight"), "<not a story");
  // With no hero named, the win only unlocks an episode: the default opens the first and the 2
  // adds the second.
  auto* boss = rt.CreateRoot("boss")->AddComponent<XMLSaveEpisode>(folder, 2);
  boss->SaveNewEpisode("Knight");
  EXPECT_EQ(Flags("Knight"), (EpisodeFlags{true, true, false, false, false, false}));
  EXPECT_EQ(BadCopies(StoryFileName("Knight")), 1u);
}

TEST_F(XmlFilesTest, UnlockRouteOrsItsEpisodesAndGreysTheButton) {
  WriteFlags("Knight", {true, true, false, false, false, false});
  Node* root = rt.CreateRoot("buy");
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* image = root->AddComponent<engine::Image>();
  auto* buy = root->AddComponent<XMLBuyEpisode>(folder);
  buy->buyForHero = "Knight";
  buy->buyEpisodes = {false, false, false, false, true, true};
  buy->button = image;
  buy->alpha = group;
  // The fields are filled in before this first step, because the button state checked next depends
  // on the hero and episodes they name.
  rt.Step(1.0 / 60);
  EXPECT_TRUE(image->raycastTarget) << "nothing of this route is open yet";
  buy->BuyEpisode();
  // The route adds the last two episodes to the two already open; the false entries in buyEpisodes
  // close nothing.
  EXPECT_EQ(Flags("Knight"), (EpisodeFlags{true, true, false, false, true, true}));
  EXPECT_FALSE(image->raycastTarget);
  rt.RunFor(1.0);
  // A second after buying, alpha must be close to 0.5 but still above it: the accepted range is
  // 0.5 to 0.55, both ends excluded.
  EXPECT_GT(group->alpha, 0.5f);
  EXPECT_LT(group->alpha, 0.5f + 0.05f);
}

TEST_F(XmlFilesTest, MarkersCountByExistence) {
  Node* root = rt.CreateRoot("markers");
  auto* pp = root->AddComponent<PrivacyPolicyManager>(folder);
  Node* window = root->CreateChild("settings-window");
  // Hidden beforehand, so finding it active after the step shows that the manager opened it.
  window->SetActive(false);
  pp->_settingsWindow = window;
  rt.Step(1.0 / 60);
  EXPECT_TRUE(window->ActiveSelf()) << "shown until the policy is accepted";
  folder.WriteText("/PP.xml", "");
  EXPECT_TRUE(pp->IsPrivacyPolicyAccepted()) << "any content, even none, counts";

  auto* tutorial = root->AddComponent<CheckTutorial>(folder);
  EXPECT_FALSE(tutorial->TutorialDone());
  tutorial->CreateFileTytorial();
  EXPECT_TRUE(tutorial->TutorialDone());
  // The tutorial marker must also parse as XML, although for the policy marker an empty file was
  // enough.
  EXPECT_TRUE(ReadXmlFile(folder, "/Tutorial.xml").has_value());
}

}  // namespace
