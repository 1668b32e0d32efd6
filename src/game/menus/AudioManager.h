// The game's music and sound. One AudioManager lives for the whole run (on the shell
// that outlives the scenes), so music cross-fades from one screen to the next: it owns a source per
// clip, the two mixer groups "Music" and "Sound" with their switches (0 dB on, -80 dB off, the
// exposed parameters of the same names), and the 0.05-step fades. A screen names its music with
// SetNewAudio. Fades run on real time, so the paused game's music still fades.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSystem;
class AudioMixer;
}  // namespace engine

namespace game {

class Settings;

// One clip the manager plays: a looping music track or a sound, into a mixer group at a volume.
class AudioSource {
 public:
  AudioSource(engine::AudioSystem& audio, std::string clip, std::string group, bool loop)
      : audio_(audio), clip_(std::move(clip)), group_(std::move(group)), loop_(loop) {}
  ~AudioSource() { Stop(); }
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& Clip() const { return clip_; }
  const std::string& Group() const { return group_; }
  // Starts the clip from its beginning at the current volume (a playing one starts again).
  void Play();
  void Stop();
  bool IsPlaying() const;
  float Volume() const { return volume_; }
  void SetVolume(float volume);

 private:
  engine::AudioSystem& audio_;
  std::string clip_;
  std::string group_;
  bool loop_;
  float volume_ = 1.f;
  engine::VoiceId voice_ = 0;
};

class AudioManager : public engine::Component {
 public:
  static constexpr float kStep = 0.05f;         // volume step and seconds between steps
  static constexpr float kMusicVolume = 0.3f;   // a faded-in music track
  static constexpr float kOnDb = 0.f;
  static constexpr float kOffDb = -80.f;
  static constexpr float kSwapWaitSeconds = 1.f;
  static AudioManager* Instance;

  // `settings` may be null: the switches are then left as they are.
  AudioManager(engine::AudioSystem& audio, Settings* settingsRecord) : settings(settingsRecord), audio_(audio) {}
  ~AudioManager() override;

  Settings* settings;
  std::string Music = "Music";  // mixer group and its exposed parameter
  std::string Sound = "Sound";
  AudioSource* Music_Main = nullptr;
  AudioSource* Music_Battle = nullptr;
  AudioSource* Sound_Food = nullptr;
  AudioSource* Sound_Chest = nullptr;
  AudioSource* Sound_Magazine = nullptr;
  AudioSource* Sound_Anvil = nullptr;
  AudioSource* Sound_Battle = nullptr;
  std::vector<AudioSource*> Spouds_MovHero;
  engine::Event<> StartAudio;

  // The source of a clip (made on first use): music plays looping in "Music", sounds once in "Sound".
  AudioSource& MusicSource(const std::string& clip);
  AudioSource& SoundSource(const std::string& clip);

  void StartSmoothAudio(AudioSource* audio) { Fade(audio, true, kMusicVolume); }
  void EndSmoothAudio(AudioSource* audio) { Fade(audio, false, 0.f); }
  // Starts a fade of the source (stopping one still running on it): in from 0 to maxVolume, or out
  // from its volume to minVolume.
  void Fade(AudioSource* audio, bool in, float volume);
  // The step-wise fades themselves (the battle starts them too).
  engine::Routine SmoothStart(AudioSource* audio, float maxVolume);
  engine::Routine SmoothEnd(AudioSource* audio, float minVolume);
  // SetNewAudio's cross-fade to another music clip; nothing when it already is the playing music.
  void SwapMusic(const std::string& clip);
  bool Swapping() const { return swap_.Running(); }

  // The mixer parameter of a switch: 0 dB on, -80 dB off.
  void SetSwitch(const std::string& parameter, bool on);
  // Both switches from the Settings record.
  void ApplySwitches();
  engine::AudioMixer& Mixer();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // A scene that names no music of its own lets the music of the screen before fade out.
  void OnSceneLoaded(const std::string& scene);
  engine::Routine Swap(AudioSource* next);
  engine::AudioSystem& audio_;
  std::map<std::string, std::unique_ptr<AudioSource>> music_;
  std::map<std::string, std::unique_ptr<AudioSource>> sounds_;
  std::map<AudioSource*, engine::RoutineHandle> fades_;
  engine::RoutineHandle swap_;
  std::string musicScene_;  // the scene whose SetNewAudio chose the music
  engine::Event<const std::string&>::ListenerId sceneListener_ = 0;
};

}  // namespace game
