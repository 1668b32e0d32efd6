/*
 * Checks the synthesized sounds and the device that plays them. The bank tests need no device:
 * they read a clip's samples directly and measure peak, loudness and length. The device tests
 * follow a voice from Play through Update to Stop, including clips whose samples are still to be
 * made on another thread. They keep the device in an inner block, so that it is destroyed before
 * SDL_Quit. The last kind of test feeds made-up folders to the check for a likely sound output.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/AudioDevice.h"
#include "app/Synth.h"

namespace {

TEST(SoundBank, EveryClipIsAudibleAndBelowClipping) {
  const app::SoundBank bank(22050);
  for (const char* name : {"dice_roll", "card_hit", "heal", "coin", "step", "chest", "shop", "anvil", "level_up", "card_pick",
                           "card_put", "music_map", "music_battle"}) {
    const auto clip = bank.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    float peak = 0.f;
    double energy = 0.0;
    for (float v : clip->Samples()) {
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * static_cast<double>(v);
    }
    const bool music = std::string(name).starts_with("music_");
    // The small allowance covers float rounding, as a clip scaled to its limit may land a hair
    // above it.
    EXPECT_LE(peak, (music ? app::SoundBank::kMusicPeak : app::SoundBank::kEffectPeak) + 1e-4f) << name;
    // The root mean square measures the whole clip, so a single click in silence doesn't count as
    // sound. A clip without samples fails too: 0 / 0 is not a number and compares greater than
    // nothing.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01) << name << " is silent";
    EXPECT_LE(clip->LengthSeconds(), music ? 10.0 : 2.0) << name;
    // The prefix matches card_pick and card_put but not card_hit, which may be longer and louder.
    if (std::string(name).starts_with("card_p")) {  // heard at every drag: short and soft
      EXPECT_LE(clip->LengthSeconds(), 0.25) << name;
      EXPECT_LE(peak, app::SoundBank::kSoftPeak + 1e-4f) << name;
    }
    if (music) {
      EXPECT_GE(clip->LengthSeconds(), 4.0) << name;
    }
  }
  EXPECT_EQ(bank.Find("no_such_sound"), nullptr);
}

// Every clip the bank makes, the battle's hits and voices included, stays under its peak, so no
// sample reaches full scale even with a few playing at once.
TEST(SoundBank, NoClipReachesItsPeakOrFullScale) {
  const app::SoundBank bank(22050);
  // With no names the loop would check nothing and the test would still pass.
  ASSERT_FALSE(bank.Names().empty());
  for (const std::string& name : bank.Names()) {
    const auto clip = bank.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    float peak = 0.f;
    int overFullScale = 0;
    for (float v : clip->Samples()) {
      peak = std::max(peak, std::fabs(v));
      // Counted apart from the peak limit, which is the bank's own constant: raising that to 1 or
      // more would still fail here.
      if (std::fabs(v) >= 1.f) ++overFullScale;
    }
    const bool music = name.starts_with("music_");
    EXPECT_EQ(overFullScale, 0) << name;
    EXPECT_LE(peak, (music ? app::SoundBank::kMusicPeak : app::SoundBank::kEffectPeak) + 1e-4f) << name;
  }
}

TEST(AudioDevice, PlaysAndStopsVoicesOnTheDummyDriver) {
  // Zero starts no SDL subsystem, so opening the audio is left to the device itself.
  ASSERT_EQ(SDL_Init(0), 0);
  {
    app::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    const app::SoundBank bank(22050);
    const auto music = bank.Find("music_battle");
    const engine::VoiceId loop = device.Play(*music, 0.5f, true);
    const engine::VoiceId shot = device.Play(*bank.Find("coin"), 0.5f, false);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(shot, loop);
    EXPECT_TRUE(device.IsPlaying(loop));
    device.SetGain(loop, 0.1f);
    device.Stop(loop);
    // A stopped voice is expected to be gone only after the next Update, so the check follows one.
    device.Update(0.016);
    EXPECT_FALSE(device.IsPlaying(loop));
    device.Stop(12345);  // unknown voices are ignored
    EXPECT_EQ(device.Play(*engine::AudioClip::FromLength("silent", 1.0), 1.f, false), 0u);  // no samples to play
  }
  SDL_Quit();
}

// Clips are synthesized off the frame: a voice of an unmade clip waits and starts once its samples
// are there; nothing is made for a silent one-shot, nor for a loop until it is turned up.
TEST(AudioDevice, VoicesOfUnmadeClipsWaitForTheSynthesisThread) {
  ASSERT_EQ(SDL_Init(0), 0);
  {
    app::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    const app::SoundBank bank(22050);
    const auto coin = bank.Find("coin"), music = bank.Find("music_map"), heal = bank.Find("heal");
    ASSERT_FALSE(coin->Ready()) << "naming the clips makes none of them";
    // 0 is the id for no voice. A one-shot at zero gain would end unheard, whereas the silent loop
    // below gets a real voice because its gain can be raised later.
    EXPECT_EQ(device.Play(*heal, 0.f, false), 0u);
    const engine::VoiceId quiet = device.Play(*music, 0.f, true);
    const engine::VoiceId shot = device.Play(*coin, 0.5f, false);
    EXPECT_NE(quiet, 0u);
    EXPECT_TRUE(device.IsPlaying(shot));
    // The loop and the coin wait; the refused heal doesn't count. A waiting voice already reports
    // that it is playing.
    EXPECT_EQ(device.WaitingCount(), 2u);
    // Polls for about two seconds at least before giving up, so a slow machine doesn't fail the
    // test.
    for (int i = 0; i < 2000 && !coin->Ready(); ++i) SDL_Delay(1);
    ASSERT_TRUE(coin->Ready());
    // Finished samples aren't enough: Update is what moves the waiting voice to a channel.
    device.Update(0.016);
    EXPECT_EQ(device.WaitingCount(), 1u) << "the coin now sounds on a channel";
    EXPECT_TRUE(device.IsPlaying(shot));
    // Leaves the synthesis thread time to make a clip it shouldn't; without the pause the two
    // checks below could pass merely by being early.
    SDL_Delay(50);
    EXPECT_FALSE(music->Ready()) << "a loop at zero gain makes nothing";
    EXPECT_FALSE(heal->Ready());
    // Turning the loop up is what gets its clip made. The Update after the wait then starts it
    // under the id it has had all along.
    device.SetGain(quiet, 0.3f);
    device.Update(0.016);
    for (int i = 0; i < 5000 && !music->Ready(); ++i) SDL_Delay(1);
    device.Update(0.016);
    EXPECT_EQ(device.WaitingCount(), 0u);
    EXPECT_TRUE(device.IsPlaying(quiet));
  }
  SDL_Quit();
}

TEST(AudioDevice, FallsBackToSilenceWhenTheDriverCannotOpen) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  {
    app::AudioDevice device;
    // The device still counts as open, so code that plays sounds needs no special case for a
    // machine without audio.
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.DriverName(), "dummy");
  }
  SDL_Quit();
  SDL_ResetHints();
  // The environment belongs to the whole process, so later tests would otherwise get the broken
  // driver name.
  if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
  else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

// The arguments are the sound device folder, the user's runtime folder and the sound server
// setting; the last two may be null, and an empty server counts as none. ALSA names end in p for
// playback and c for capture, so the control and capture files alone aren't enough.
TEST(AudioDevice, SoundOutputIsExpectedOnlyWithAPlaybackDeviceOrASoundServer) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("pips_snd_" + std::to_string(::getpid()));
  fs::create_directories(root / "snd");
  fs::create_directories(root / "run");
  const std::string snd = (root / "snd").string(), run = (root / "run").string();
  EXPECT_FALSE(app::SoundOutputLikely((root / "absent").string(), nullptr, nullptr));
  EXPECT_FALSE(app::SoundOutputLikely(snd, run.c_str(), ""));
  std::ofstream(root / "snd" / "controlC0");
  std::ofstream(root / "snd" / "pcmC0D0c");  // a capture device only
  EXPECT_FALSE(app::SoundOutputLikely(snd, run.c_str(), nullptr));
  std::ofstream(root / "snd" / "pcmC0D0p");
  EXPECT_TRUE(app::SoundOutputLikely(snd, run.c_str(), nullptr));
  EXPECT_TRUE(app::SoundOutputLikely((root / "absent").string(), nullptr, "tcp:10.0.0.2"));
  fs::create_directories(root / "run" / "pulse");
  // An ordinary file in place of the PulseAudio socket will do, even though the device folder is
  // absent.
  std::ofstream(root / "run" / "pulse" / "native");
  EXPECT_TRUE(app::SoundOutputLikely((root / "absent").string(), run.c_str(), nullptr));
  fs::remove_all(root);
}

}  // namespace

// When the enemy hits the hero, the hurt cue and the hero's own hit cue start together over the
// battle music: their sum stays under full scale.
TEST(SoundBank, TheEnemysHitStaysUnderFullScaleOverTheMusic) {
  // The two cues are added sample by sample, since they start together. The music can be at any
  // point by then, so its highest peak is added as the worst case: with music at 0.3, the pair has
  // to stay below 0.7.
  const app::SoundBank bank(22050);
  const auto hurt = bank.Find("battle_hurt");
  const auto music = bank.Find("music_battle");
  ASSERT_TRUE(hurt && music);
  float musicPeak = 0.f;
  for (float v : music->Samples()) musicPeak = std::max(musicPeak, std::fabs(v));
  for (const char* name : {"hit_knight", "hit_sharper", "hit_enchantress"}) {
    const auto hit = bank.Find(name);
    ASSERT_NE(hit, nullptr) << name;
    const auto& a = hurt->Samples();
    const auto& b = hit->Samples();
    float peak = 0.f;
    // The cues differ in length; past its end the shorter one adds silence.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
      peak = std::max(peak, std::fabs((i < a.size() ? a[i] : 0.f) + (i < b.size() ? b[i] : 0.f)));
    EXPECT_LT(peak + musicPeak, 1.f) << name << ": hit " << peak << " + music " << musicPeak;
  }
}
