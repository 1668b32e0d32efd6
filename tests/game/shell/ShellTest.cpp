// The application object and the shared scene-change buttons.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/TempFolder.h"
#include "game/data/Settings.h"
#include "game/save/XMLSettings.h"
#include "game/shell/All_Button.h"
#include "game/shell/Game.h"
#include "game/core/SceneNames.h"
#include "game/shell/WebPortalBridge.h"

using namespace game;
using engine::Node;

namespace {

// The runtime is declared last and so destroyed first: the folder, language table and bridge that
// components were given are still alive while its nodes go.
struct ShellTest : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::DiskDataFolder folder{temp.path()};
  engine::LocalizationTable localization{"en"};
  RecordingWebPortalBridge bridge;
  engine::Runtime rt;

  void SetUp() override {
    // The scenes build nothing; registering the names is enough for the tests to follow which one
    // is active.
    for (const char* name : {"CharactersSelection", "LevelSelection", "GameMap", "Tutorial", "Battle"})
      rt.RegisterScene(name, [](engine::Runtime&) {});
    rt.LoadSceneNow("CharactersSelection");
  }
  Game* MakeGame(const char* name) { return rt.CreateRoot(name)->AddComponent<Game>(folder, localization, bridge); }
};

TEST_F(ShellTest, OneGameForTheWholeRunAndStartUpNoticesOnce) {
  // Written before the first frame, when the application object reads it; the table starts in
  // "en", so "ru" can only come from this file.
  folder.WriteText("/LANG.txt", "ru");
  Game* first = MakeGame("Game");
  rt.Step(1.0 / 60);
  EXPECT_EQ(Game::Instance, first);
  EXPECT_EQ(localization.CurrentLanguage(), "ru");
  EXPECT_EQ(bridge.notices, (std::vector<std::string>{"init", "loading-started", "loading-stopped", "game-ready"}));

  rt.LoadScene("LevelSelection");
  rt.Step(1.0 / 60);
  // A Ref turns empty once its node is destroyed, where a plain pointer would be left dangling.
  engine::Ref<Node> second(MakeGame("Game (2)")->node());
  rt.Step(1.0 / 60);
  EXPECT_FALSE(second) << "a second copy removes itself";
  EXPECT_EQ(Game::Instance, first);
  // Still the four start-up notices: neither the scene change nor the short-lived second copy
  // sends them again.
  EXPECT_EQ(bridge.notices.size(), 4u);

  // Pausing on a menu sends nothing; during gameplay it does.
  rt.NotifyPause(true);
  rt.NotifyPause(false);
  EXPECT_EQ(bridge.notices.size(), 4u);
  // This flag decides whether a pause is reported; the same pause sent nothing while it was unset.
  first->SetGameplayState(true);
  rt.NotifyPause(true);
  EXPECT_EQ(bridge.notices.back(), "gameplay-ended");

  localization.SetLanguage("en");
  first->SaveLang();
  EXPECT_EQ(folder.ReadText("/LANG.txt").value_or(""), "en");
  // Destruction takes effect during the next step, which also clears Instance; left set, it would
  // make the next test's Game look like a second copy.
  first->node()->Destroy();
  rt.Step(1.0 / 60);
  EXPECT_EQ(Game::Instance, nullptr);
}

TEST_F(ShellTest, WithoutALanguageFileTheDefaultStays) {
  MakeGame("Game");
  rt.Step(1.0 / 60);
  EXPECT_EQ(localization.CurrentLanguage(), "en");
  Game::Instance->node()->Destroy();
  rt.Step(1.0 / 60);
}

TEST_F(ShellTest, SceneButtonsWaitOneSecondAndTheFirstEpisodePressPlaysTheTutorial) {
  Settings settings;
  engine::RecordingUrlOpener urls;
  Node* root = rt.CreateRoot("Buttons");
  auto* xml = root->AddComponent<XMLSettings>(settings, folder);
  auto* buttons = root->AddComponent<All_Button>(settings, urls);
  // The link is made by hand before the first press, which saves the settings through it.
  buttons->xmlSettings = xml;
  // The same buttons are pressed across several scene changes, so their root must outlive each
  // load.
  rt.DontDestroyOnLoad(root);

  buttons->Load_Scene_LevelSelection();
  EXPECT_TRUE(settings.TutorFinished);
  EXPECT_TRUE(xml->TutorFinished()) << "the settings file is written before the tutorial loads";
  // The two runs straddle the one-second wait: at 0.9 s the old scene is still active, at 1.1 s
  // the new one is.
  rt.RunFor(0.9);
  EXPECT_EQ(rt.ActiveScene(), "CharactersSelection");
  rt.RunFor(0.2);
  EXPECT_EQ(rt.ActiveScene(), "Tutorial");

  // TutorFinished is now set, so the same button leads to the level selection instead.
  buttons->Load_Scene_LevelSelection();
  rt.RunFor(1.1);
  EXPECT_EQ(rt.ActiveScene(), "LevelSelection");

  buttons->Load_Scene_Battle();
  rt.Step(1.0 / 60);
  EXPECT_EQ(rt.ActiveScene(), "Battle") << "the map and battle load at once";

  buttons->Btn_OfflineDice();
  ASSERT_EQ(urls.Opened().size(), 1u);
  buttons->ExitGame();
  rt.RunFor(1.1);
  // Quitting is only a request recorded on the runtime, so the test can go on and read it.
  EXPECT_TRUE(rt.QuitRequested());
}

}  // namespace
