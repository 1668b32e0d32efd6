// The episode selection: door states from the story file, the glide to the highest open door, the
// mode texts and button, the unlock routes, a short level list, and a door starting the run.
#include "game/menus/MenuFixture.h"

#include "engine/services/Log.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/ContentLoader.h"
#include "game/menus/ActivationsRoom.h"
#include "game/menus/OpenEpisodeViaReview.h"
#include "game/menus/OpenEpisodeViaVideo.h"
#include "game/menus/QuickSearchDoor.h"
#include "game/menus/SetTextInLevelSelection.h"
#include "game/presentation/OkWindowManager.h"
#include "game/save/XMLBuyEpisode.h"

namespace game::testing {
namespace {

// Joins the running menu game to a test case. The helpers look nodes up by name on each call, so
// they only work once Start has loaded the scene.
struct EpisodeSelection : ::testing::Test, MenuGame {
  float ContentX() { return Find("Content")->transform.position.x; }
  // Shares its scale with ContentX, with the sign turned round: door n is in the middle when
  // ContentX equals -DoorX(n), so a door at 900 needs the content at -900.
  float DoorX(int n) { return Find(("Door_" + std::to_string(n)).c_str())->transform.position.x; }
  ActivationsRoom* Door(int n) { return Get<ActivationsRoom>(("Door_" + std::to_string(n)).c_str()); }
  engine::CanvasGroup* ModButton() { return Get<engine::CanvasGroup>("Btn_ModInformation"); }
};

TEST_F(EpisodeSelection, WithOnlyDoorOneOpenNothingGlidesAndTheModeButtonIsDimmed) {
  // Must come before Start, since the doors take their states from this file. The number opens the
  // episodes from the first up to it, so 1 leaves only door 1 open.
  WriteStory("Knight", 1);
  Start("LevelSelection");
  // Longer than the half second a glide waits before it starts, so an unmoved row means no glide
  // rather than one still to come.
  Seconds(1.5);
  EXPECT_EQ(ContentX(), 0.f);
  EXPECT_TRUE(Door(1)->IsActivRoom());
  EXPECT_FALSE(Door(2)->IsActivRoom());
  EXPECT_FALSE(Get<engine::Button>("Door_2")->interactable);
  EXPECT_FALSE(Find("Door_1")->Find("PanelClose")->ActiveSelf());
  EXPECT_EQ(TextOf("NameEpisode"), "EPISODE 1");
  EXPECT_EQ(TextOf("ModName"), "Standard");
  EXPECT_FALSE(ModButton()->interactable);
  EXPECT_NEAR(ModButton()->alpha, 0.5f, 0.06f);
  // Episode 1 has no mode to explain, for every hero.
  for (const char* hero : {"Knight", "Sharper", "Enchantress"}) EXPECT_TRUE(ModesOfHero(hero)->descriptions[0].empty()) << hero;
}

TEST_F(EpisodeSelection, WithFourOpenTheRowGlidesToDoorFourWithinTwoAndAHalfSeconds) {
  WriteStory("Knight", 4);
  Start("LevelSelection");
  Seconds(0.4);
  EXPECT_EQ(ContentX(), 0.f) << "the glide waits half a second";
  // Together with the 0.4 s above this makes 2.5 s, which covers the half-second wait and the
  // whole glide.
  Seconds(2.1);
  EXPECT_NEAR(ContentX(), -DoorX(4), 0.5f);
  Frames(2);
  EXPECT_EQ(TextOf("NameEpisode"), "EPISODE 4");
  EXPECT_EQ(TextOf("ModName"), "Gain I");
  EXPECT_TRUE(ModButton()->interactable);
  EXPECT_TRUE(Get<engine::CanvasGroup>("Doors")->blocksRaycasts) << "taps are back after the glide";
}

TEST_F(EpisodeSelection, WithNoDoorOpenNothingGlidesAndDoorOneStays) {
  WriteStory("Knight", 0);  // a damaged story file: well formed, every episode closed
  // Capturing begins before the scene loads, so a message from its first frame is caught too.
  engine::ScopedLogCapture log;
  Start("LevelSelection");
  // Outlasts the 2.5 s in which a glide would have ended, so the row at 0 is its final position.
  Seconds(2.6);
  EXPECT_EQ(ContentX(), 0.f);
  EXPECT_EQ(TextOf("NameEpisode"), "EPISODE 1");
  EXPECT_TRUE(log.sink().Contains("no episode door is open"));
}

TEST_F(EpisodeSelection, TheModePanelOpensAndClosesAndLocksTheDoorsMeanwhile) {
  WriteStory("Knight", 2);
  Start("LevelSelection");
  Seconds(3);
  // The panel describes the episode in the middle of the row, so the glide to door 2 must have
  // ended before the mode text can be compared.
  ASSERT_EQ(TextOf("NameEpisode"), "EPISODE 2");
  Tap("Btn_ModInformation");
  Seconds(1);
  EXPECT_TRUE(Find("ModInformation")->Find("Panel")->ActiveSelf());
  EXPECT_EQ(TextOf("ModDescription"), Ctx().services.localization.Get("Modes/Descr_Curse Of Greed"));
  EXPECT_EQ(Find("Btn_ModInformation")->Find("Text")->GetComponent<engine::Text>()->text, "BACK");
  // The whole button component is off here, although door 2 is open. A closed door is told apart
  // by interactable instead. The row's scrolling is locked too, so the chosen episode cannot
  // change behind the panel.
  EXPECT_FALSE(Get<engine::Button>("Door_2")->Enabled());
  EXPECT_FALSE(Get<engine::ScrollRect>("Doors")->Enabled());
  Tap("Btn_ModInformation");
  Seconds(1);
  EXPECT_FALSE(Find("ModInformation")->Find("Panel")->ActiveSelf());
  EXPECT_EQ(Find("Btn_ModInformation")->Find("Text")->GetComponent<engine::Text>()->text, "INFORMATION");
  EXPECT_TRUE(Get<engine::Button>("Door_2")->Enabled());
}

TEST_F(EpisodeSelection, ThreeVideosOpenADoorAndAFourthChangesNothing) {
  WriteStory("Knight", 1);
  Start("LevelSelection");
  int shown = 0;
  // The routes ask again while the scene runs, so replacing these functions after Start is enough
  // and one frame later the button is there.
  Ctx().menus.video.isLoaded = [] { return true; };
  Ctx().menus.video.show = [&](std::function<void()> watched) {
    ++shown;
    // Reports the video as watched before show returns, so each tap counts in full without
    // waiting.
    watched();
  };
  Frames(1);
  ASSERT_TRUE(Find("Btn_Video_3")) << "a loaded video shows the button";
  auto* video = Get<OpenEpisodeViaVideo>("Door_3");
  for (int i = 0; i < 3; ++i) Tap("Btn_Video_3");
  EXPECT_EQ(video->countVideo, 3);
  EXPECT_EQ(video->textDoor->text, "Opened!");
  Seconds(1);
  EXPECT_TRUE(Door(3)->IsActivRoom());
  // Read back from the saved file, not from the door, to prove that the unlock was stored. Door 2
  // stays closed: opening door 3 does not open the ones before it.
  auto flags = ReadStoryFlags(*ReadXmlFile(app->Files(), "/StoryKnight.xml"), "StoryKnight");
  EXPECT_EQ(*flags, (EpisodeFlags{true, false, true, false, false, false}));
  // Calls the end-of-video step directly for a fourth time. Neither the count nor the file may
  // move, and the shown count stays 3 because no video was played.
  video->EndWitchVideo();
  EXPECT_EQ(video->countVideo, 3);
  EXPECT_EQ(*ReadStoryFlags(*ReadXmlFile(app->Files(), "/StoryKnight.xml"), "StoryKnight"), *flags);
  EXPECT_EQ(shown, 3);
}

TEST_F(EpisodeSelection, WithoutAVideoOrAStorePageNoRouteIsOffered) {
  WriteStory("Knight", 1);
  Start("LevelSelection");
  Frames(2);
  EXPECT_FALSE(Find("Btn_Video_2"));
  EXPECT_FALSE(Find("Btn_Review_2")) << "the shipped configuration names no store page";
}

TEST_F(EpisodeSelection, TheReviewRouteOpensAfterTheStoreWasInFrontLongEnough) {
  WriteStory("Knight", 1);
  Start("LevelSelection");
  // The services expose only the general opener. The test needs the recording one, which keeps the
  // addresses in a list instead of leaving the game.
  auto* urls = dynamic_cast<engine::RecordingUrlOpener*>(&Ctx().services.urls);
  ASSERT_NE(urls, nullptr);
  ASSERT_FALSE(Get<OpenEpisodeViaReview>("Door_2")->Offered());
  // Two doors given a store page: the player stays away 62 s from one, 3 s from the other.
  auto* door2 = Find("Door_2")->AddComponent<OpenEpisodeViaReview>(Ctx().services.urls, "https://example.com/store");
  auto* door3 = Find("Door_3")->AddComponent<OpenEpisodeViaReview>(Ctx().services.urls, "https://example.com/store");
  // The constructor takes only the opener and the address, so the links to the door, its save and
  // its panels are set by hand before the first frame.
  for (auto [route, n] : {std::pair{door2, 2}, std::pair{door3, 3}}) {
    route->activationsRoom = Door(n);
    route->buyEpisode = Get<XMLBuyEpisode>(("Door_" + std::to_string(n)).c_str());
    // Fetched through its parent, because the message is not up yet and the plain lookup by name
    // is what tells below whether it shows.
    route->noReview = Find("Canvas")->Find("NoReview");
    route->closeDoor = Find(("Door_" + std::to_string(n)).c_str())->Find("PanelClose");
    route->alphaDoor = route->closeDoor->GetComponent<engine::CanvasGroup>();
  }
  Frames(1);
  door2->LoadURL();
  // The time away runs from this pause to the resume, after LoadURL. Door 3 hears the same pause,
  // but its page was not asked for, so these 62 seconds must not open it.
  runtime.NotifyPause(true);  // the store comes to the front
  Seconds(62);
  runtime.NotifyPause(false);
  Seconds(2);
  EXPECT_TRUE(Door(2)->IsActivRoom());
  door3->LoadURL();
  runtime.NotifyPause(true);
  Seconds(3);
  runtime.NotifyPause(false);
  Seconds(0.2);
  EXPECT_TRUE(Find("NoReview")) << "too soon: the message is up";
  // By 2.8 s after the return the message must have gone by itself.
  Seconds(2.6);
  EXPECT_FALSE(Find("NoReview"));
  EXPECT_FALSE(Door(3)->IsActivRoom());
  // Both visits are recorded, although only the longer one opened its door.
  EXPECT_EQ(urls->Opened().size(), 2u);
  auto flags = ReadStoryFlags(*ReadXmlFile(app->Files(), "/StoryKnight.xml"), "StoryKnight");
  EXPECT_EQ(*flags, (EpisodeFlags{true, true, false, false, false, false}));
}

TEST_F(EpisodeSelection, AShortLevelListIsLoggedAndKeepsWhatCameBefore) {
  WriteStory("Knight", 1);
  Start("LevelSelection");
  AssetEpisode episode;
  episode._level_1 = {"A1", "B1", "C1"};
  episode._level_2 = {"A2", "B2"};  // one variant short
  episode._level_6 = "Boss";
  AssetStory story;
  story.episode_3 = &episode;
  Ctx().records.plot.nowStory = &story;
  engine::ScopedLogCapture log;
  ActivationsRoom* door = Door(3);
  // Blanks all six places first, so a level that could not be filled shows as an empty string:
  // level 1 gets A1, while the short level 2 stays empty.
  door->listMaps.assign(6, "");
  door->FillingEpisode();
  EXPECT_TRUE(log.sink().Contains("Episide_3 does not have level..."));
  EXPECT_EQ(door->listMaps[0], "A1");
  EXPECT_EQ(door->listMaps[1], "");
  // A door without its level-1 map starts nothing.
  door->listMaps.assign(6, "");
  // The door is opened on purpose, so that the missing first map is the only thing left to stop
  // the start.
  door->IsActivRoom(true);
  door->LoadEpisode();
  EXPECT_FALSE(door->Starting());
}

TEST_F(EpisodeSelection, AnOpenDoorStartsThatEpisodesRun) {
  WriteStory("Knight", 2);
  Start("LevelSelection");
  // Lets the glide to door 2 finish, because the row takes no taps while it moves.
  Seconds(3);
  Tap("Door_2");
  Seconds(1.2);
  EXPECT_EQ(runtime.ActiveScene(), "GameMap");
  EXPECT_EQ(Ctx().records.plot.nowEpisode, 2);
  // One map for each of the episode's six levels.
  EXPECT_EQ(Ctx().records.dataMap.NowListMaps.size(), 6u);
}

}  // namespace
}  // namespace game::testing
