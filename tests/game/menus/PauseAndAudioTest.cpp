// The settings panel (switches, languages, privacy, keys, pausing the game), the configured
// addresses, and the audio manager's fades and cross-fades.
#include "game/menus/MenuFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/ui/Dropdown.h"
#include "game/content/ContentLoader.h"
#include "game/menus/AudioManager.h"
#include "game/menus/MenuConfig.h"

namespace game::testing {
namespace {

// Drives the settings panel through taps, key presses and direct calls, and compares what it shows
// with the records, the mixer and the files it leaves behind; the last test follows the volumes of
// the music sources over time. P and MusicDb read the running game without a null check, so Start
// has to come first. Files that should affect the start are written before it. Log captures are
// created ahead of the calls whose messages they look for.
struct PauseAndAudio : ::testing::Test, MenuGame {
  Pause& P() { return *Pause::Instance; }
  float MusicDb() { return *app->Audio().Mixer().GetFloat("Music"); }
};

TEST_F(PauseAndAudio, EscapeAndTheBackKeyOpenAndCloseThePanelAndThePanelPausesTheGame) {
  Start();
  EXPECT_FALSE(P().Shown());
  app->KeyPress("Escape");
  EXPECT_TRUE(P().Shown());
  EXPECT_EQ(runtime.time.timeScale, 0.f);
  // The time is compared exactly: with timeScale at 0 nothing is added to it, however many frames
  // run.
  const double before = runtime.time.time;
  Seconds(0.5);
  EXPECT_EQ(runtime.time.time, before) << "the game's clock stands still under the panel";
  app->KeyPress("AC Back");
  EXPECT_FALSE(P().Shown());
  EXPECT_EQ(runtime.time.timeScale, 1.f);
  app->KeyPress("Space");
  EXPECT_FALSE(P().Shown());
}

TEST_F(PauseAndAudio, BeforeThePrivacyPolicyIsAcceptedThePanelCannotBeClosed) {
  // The empty scene name picks the first scene, and false keeps the fixture from writing /PP.xml,
  // which is what makes the policy count as not accepted.
  Start({}, false);
  EXPECT_TRUE(P().Shown()) << "shown on the first frame";
  EXPECT_FALSE(Find("Btn_ClosePause"));
  app->KeyPress("Escape");
  EXPECT_TRUE(P().Shown());
  // Accepting stores the answer and swaps the buttons: the close button can now be found and the
  // accept button no longer can.
  Tap("Btn_Accept");
  EXPECT_TRUE(app->Files().Exists("/PP.xml"));
  EXPECT_TRUE(Find("Btn_ClosePause"));
  EXPECT_FALSE(Find("Btn_Accept"));
  Tap("Btn_ClosePause");
  EXPECT_FALSE(P().Shown());
  EXPECT_TRUE(app->Files().Exists("/Settings.xml"));
}

TEST_F(PauseAndAudio, MusicToggledTwiceEndsAsItWasAndTheFileKeepsTheSwitches) {
  Start();
  P().Show();
  ASSERT_EQ(MusicDb(), 0.f);
  Tap("Btn_Music");
  EXPECT_FALSE(Ctx().records.settings.Music);
  EXPECT_EQ(MusicDb(), engine::AudioMixer::kSilenceDb);
  EXPECT_FALSE(Find("Btn_Music")->Find("On")->ActiveSelf());
  EXPECT_TRUE(Find("Btn_Music")->Find("Off")->ActiveSelf());
  Tap("Btn_Music");
  EXPECT_TRUE(Ctx().records.settings.Music);
  EXPECT_EQ(MusicDb(), 0.f);
  // The sound switch is flipped once, unlike the music, so the stored text must differ from the
  // starting state. The file is read only after Hide.
  Tap("Btn_Sound");
  P().Hide();
  EXPECT_NE(app->Files().ReadText("/Settings.xml")->find("Sound=\"false\""), std::string::npos);
}

TEST_F(PauseAndAudio, PickingALanguageShowsItAndStoresIt) {
  Start();
  P().Show();
  Tap("Dropdown_Language");
  ASSERT_TRUE(P().m_LanguageDropdown->IsExpanded());
  // Items count from zero, so Item_2 is the third language, German; English is index 0.
  Tap("Item_2");
  EXPECT_EQ(Ctx().services.localization.CurrentLanguage(), "de");
  EXPECT_EQ(*app->Files().ReadText("/LANG.txt"), "de");
  EXPECT_EQ(P().m_LanguageDropdown->captionText->text, "Deutsch");
  engine::ScopedLogCapture log;
  // There are 13 languages, with indexes 0 to 12, so 13 and -1 are the nearest wrong values on
  // either side. Both are logged and leave German in place.
  P().OnLanguageDropdownValueChanged(13);
  P().OnLanguageDropdownValueChanged(-1);
  EXPECT_TRUE(log.sink().Contains("Wrong language index '13'"));
  EXPECT_TRUE(log.sink().Contains("Wrong language index '-1'"));
  EXPECT_EQ(Ctx().services.localization.CurrentLanguage(), "de");
}

TEST_F(PauseAndAudio, AStoredUnknownLanguageReadsAsEnglishAndTheFileWaitsForAPick) {
  // Written through a folder object of its own because the game, and with it app->Files(), does
  // not exist before Start.
  engine::DiskDataFolder(data.path()).WriteText("/LANG.txt", "xx");
  Start();
  EXPECT_EQ(Ctx().services.localization.CurrentLanguage(), "en") << "read as English at start";
  // The panel holds to the same rule for a code set some other way.
  Ctx().services.localization.SetLanguage("xx");
  P().Show();
  EXPECT_EQ(Ctx().services.localization.CurrentLanguage(), "en");
  EXPECT_EQ(P().m_LanguageDropdown->Value(), 0);
  EXPECT_EQ(*app->Files().ReadText("/LANG.txt"), "xx") << "kept until the player picks";
}

TEST_F(PauseAndAudio, ADropdownWithFifteenEntriesIsCutToThirteen) {
  Start();
  // A reference to the live list, so the cut made by Show is visible here. 13 entries plus 2
  // extras make 15; the surplus goes from the end, which leaves Japanese last.
  auto& options = P().m_LanguageDropdown->options;
  options.push_back("Extra 1");
  options.push_back("Extra 2");
  ASSERT_EQ(options.size(), 15u);
  P().Show();
  EXPECT_EQ(options.size(), LANGUAGE_CODES.size());
  EXPECT_EQ(options.back(), "日本語");
}

TEST_F(PauseAndAudio, OnlyHttpAddressesAreOfferedAndBadConfigurationStopsStartUp) {
  engine::ScopedLogCapture log;
  // An unusable address is only logged and read as empty, so the other links survive. A wrong
  // structure throws instead.
  const MenuAddresses a = ParseMenuConfig(
      R"j({"storePage": "javascript:alert(1)", "privacyPolicy": "https://example.com/p", "termsOfUse": ""})j");
  EXPECT_EQ(a.storePage, "");
  EXPECT_EQ(a.privacyPolicy, "https://example.com/p");
  EXPECT_EQ(a.termsOfUse, "");
  EXPECT_TRUE(log.sink().Contains("\"storePage\" is \"javascript:alert(1)\", not an http or https address"));
  // Keys are matched by case: "storepage" is an unknown key, not another spelling of storePage.
  const std::string misspelt = "{\"storepage\": \"https://example.com\"}";
  const std::string notText = "{\"storePage\": 3}";
  EXPECT_THROW(ParseMenuConfig(misspelt), ContentError);
  EXPECT_THROW(ParseMenuConfig(notText), ContentError);
  EXPECT_THROW(ParseMenuConfig("[1]"), ContentError);
  EXPECT_THROW(ParseMenuConfig("{"), ContentError);
  // The shipped file's links are offered in the panel.
  Start();
  P().Show();
  EXPECT_TRUE(Find("Btn_PrivacyPolicy"));
  Tap("Btn_PrivacyPolicy");
  // Start sets openUrls to false, so an opener that only records is expected here and no browser
  // comes up during the test.
  auto* urls = dynamic_cast<engine::RecordingUrlOpener*>(&Ctx().services.urls);
  ASSERT_EQ(urls->Opened().size(), 1u);
  EXPECT_EQ(urls->Opened()[0], Ctx().menus.addresses.privacyPolicy);
}

TEST_F(PauseAndAudio, FadesStepByFiveHundredthsAndScreensCrossFadeTheirMusic) {
  Start();
  AudioManager* audio = AudioManager::Instance;
  ASSERT_NE(audio, nullptr);
  // The hero selection's music has come in: after the one-second wait, 0.3 in six 0.05 s steps.
  Seconds(1.0 + 0.28);
  ASSERT_NE(audio->Music_Main, nullptr);
  EXPECT_EQ(audio->Music_Main->Clip(), "music_menu");
  EXPECT_LT(audio->Music_Main->Volume(), 0.3f);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(audio->Music_Main->Volume(), 0.3f);
  // Out from 0.3 to 0 takes about as long (six or seven steps, each waiting for a frame).
  AudioSource& battle = *audio->Music_Battle;
  battle.SetVolume(0.3f);
  battle.Play();
  audio->EndSmoothAudio(&battle);
  // At 0.27 s the source must still be heard, at 0.52 s it must be silent. The gap leaves room for
  // steps that wait for a frame.
  Seconds(0.27);
  EXPECT_GT(battle.Volume(), 0.f);
  Seconds(0.25);
  EXPECT_EQ(battle.Volume(), 0.f);
  EXPECT_FALSE(battle.IsPlaying()) << "a faded-out source that is not the main music stops";
  // Another screen with the same music keeps it playing; a screen without music lets it go.
  AudioSource* menu = audio->Music_Main;
  runtime.LoadSceneNow("Practice");
  // Longer than the one-second wait plus the fade, so music that was restarted by mistake would
  // show up as a different source in Music_Main.
  Seconds(1.5);
  EXPECT_EQ(audio->Music_Main, menu);
  EXPECT_FLOAT_EQ(menu->Volume(), 0.3f);
  runtime.LoadSceneNow("Inventory");
  Seconds(0.5);
  EXPECT_EQ(audio->Music_Main, nullptr);
  EXPECT_FALSE(menu->IsPlaying());
}

}  // namespace
}  // namespace game::testing
