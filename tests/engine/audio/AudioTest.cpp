/*
 * Checks how a volume in decibels, set on a named mixer parameter, ends up as the linear gain of a
 * playing voice. Groups form a tree under Master, and a group's gain is its own multiplied by
 * those of its parents. The system tests play short clips through AudioSystem into a
 * NullAudioBackend and read the gains and the playing count back from it. Time is passed in as
 * seconds to Update, which the tests also call after a mixer change before they look at the voice
 * again.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

TEST(AudioMixer, GainIsDecibelsMultipliedDownTheGroups) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("Music"));
    ASSERT_TRUE(mixer.AddGroup("Battle", "Music"));
    EXPECT_FALSE(mixer.AddGroup("Music")) << "names are unique";
    EXPECT_FALSE(mixer.AddGroup("Orphan", "Nowhere"));
    ASSERT_TRUE(mixer.ExposeParameter("MasterVolume", "Master"));
    ASSERT_TRUE(mixer.ExposeParameter("MusicVolume", "Music"));

    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Battle"), 1.0f);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // -20 dB is a gain of 0.1 and -6.0206 dB is 0.5, so Music gets 0.1 * 0.5 = 0.05. Battle has no
    // change of its own and inherits the same product.
    EXPECT_NEAR(mixer.EffectiveGain("Music"), 0.05f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain("Battle"), 0.05f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain("Master"), 0.5f, 1e-4f);

    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -80.0f));
    EXPECT_EQ(mixer.EffectiveGain("Battle"), 0.0f) << "-80 dB is silence";
    mixer.SetFloat("MusicVolume", -500.0f);
    // Stored values stay within -80 to 20 dB, so the parameter reads back as the limit and not as
    // the number passed in.
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80.0f) << "clamped";
    mixer.SetFloat("MusicVolume", 99.0f);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 20.0f);

    EXPECT_FALSE(mixer.SetFloat("Unknown", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Unknown").has_value());
    EXPECT_EQ(mixer.EffectiveGain("Unknown"), 0.0f);
    EXPECT_FLOAT_EQ(DecibelsToGain(20.0f), 10.0f);
}

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.AddGroup("Music");
        mixer.AddGroup("Sound");
        mixer.ExposeParameter("Music", "Music");
    }
    // The mixer and the backend must be declared before audio, which is constructed from them.
    AudioMixer mixer;
    NullAudioBackend backend;
    AudioSystem audio{backend, mixer};
    std::shared_ptr<const AudioClip> click = AudioClip::FromSamples("click", 1000, std::vector<float>(500, 0.1f));
    std::shared_ptr<const AudioClip> theme = AudioClip::FromLength("theme", 2.0, 7);
};

TEST_F(AudioSystemTest, VoicesEndAfterTheirClipUnlessLooping) {
    VoiceId once = audio.Play(*click, "Sound", 1.0f, false);
    VoiceId looped = audio.Play(*theme, "Music", 1.0f, true);
    ASSERT_NE(once, 0u);
    EXPECT_DOUBLE_EQ(click->LengthSeconds(), 0.5);
    audio.Update(0.25);
    EXPECT_TRUE(audio.IsPlaying(once));
    // The clip is 500 samples at 1000 a second, 0.5 s; 0.25 + 0.3 = 0.55 s is past its end.
    audio.Update(0.3);
    EXPECT_FALSE(audio.IsPlaying(once));
    audio.Update(10.0);
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(AudioSystemTest, GroupVolumeChangesReachPlayingVoices) {
    VoiceId music = audio.Play(*theme, "Music", 0.5f, true);
    EXPECT_FLOAT_EQ(backend.Gain(music), 0.5f);
    mixer.SetFloat("Music", -20.0f);
    audio.Update(0.016);
    EXPECT_NEAR(backend.Gain(music), 0.05f, 1e-5f);
    audio.SetVolume(music, 1.0f);
    // SetVolume reaches the backend without an Update: 1.0 * 0.1 = 0.1.
    EXPECT_NEAR(backend.Gain(music), 0.1f, 1e-5f);
    mixer.SetFloat("Music", -80.0f);
    audio.Update(0.016);
    EXPECT_EQ(backend.Gain(music), 0.0f);
}

TEST_F(AudioSystemTest, UnknownGroupPlaysInMasterAndSaysSoOnce) {
    // Forgets keys used by earlier tests in this process, which could otherwise swallow the one
    // line expected here.
    Log::ResetOnceKeys();
    ScopedLogCapture capture;
    mixer.SetGroupVolume("Master", -6.0206f);
    VoiceId a = audio.Play(*click, "Sfx", 1.0f, false);
    audio.PlayOneShot(*click, "Sfx");
    EXPECT_NEAR(backend.Gain(a), 0.5f, 1e-4f);
    EXPECT_EQ(backend.PlayingCount(), 2u);
    EXPECT_EQ(capture.sink().Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("\"Sfx\""));
}

}  // namespace
}  // namespace engine
