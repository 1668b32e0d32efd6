// The sound card behind the engine's audio backend interface, on SDL_mixer. Clips' samples are
// converted to the device format once and kept; each voice is a mixer channel. Without a sound
// card it falls back to SDL's dummy driver (silence), and without that it plays nothing.
// A clip whose samples are still to be synthesized never holds up a frame: its voice waits while a
// thread of the device makes the samples and starts once they are there (a one-shot that would
// start late is dropped). A voice at zero gain makes nothing until it is turned up.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace app {

// Whether this machine can have sound output at all: a sound server socket in `runtimeDir`
// (PulseAudio, PipeWire), a server named by `pulseServer`, or an ALSA playback device in
// `devSnd`. Without any, SDL's drivers would only fail, ALSA printing lines to stderr first.
bool SoundOutputLikely(const std::string& devSnd, const char* runtimeDir, const char* pulseServer);

class AudioDevice final : public engine::IAudioBackend {
 public:
  // Opens the device at once (see Open).
  AudioDevice();
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return open_; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when closed.
  std::string DriverName() const;

  engine::VoiceId Play(const engine::AudioClip& clip, float gain, bool loop) override;
  void Stop(engine::VoiceId voice) override;
  void SetGain(engine::VoiceId voice, float gain) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void Update(double deltaSeconds) override;

  static constexpr int kChannels = 24;
  // How long a one-shot may wait for its samples before it is dropped.
  static constexpr double kOneShotPatience = 0.25;
  // Voices waiting for their samples (tests).
  std::size_t WaitingCount() const { return waiting_.size(); }

 private:
  struct Sound {
    std::vector<std::uint8_t> bytes;  // device-format PCM the chunk points into
    Mix_Chunk* chunk = nullptr;
  };
  struct Waiting {
    std::shared_ptr<const engine::AudioClip> clip;
    float gain = 0.f;
    bool loop = false;
    bool requested = false;
    double waited = 0.0;
  };
  bool Open();
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
  engine::VoiceId StartChannel(engine::VoiceId id, Mix_Chunk* chunk, float gain, bool loop);
  // Asks the synthesis thread for the clip's samples (started on first use).
  void Request(const std::shared_ptr<const engine::AudioClip>& clip);
  void SynthesisLoop();

  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  std::map<std::pair<const engine::AudioClip*, std::string>, Sound> sounds_;
  std::map<engine::VoiceId, int> voiceChannel_;
  std::map<int, engine::VoiceId> channelVoice_;
  engine::VoiceId nextVoice_ = 1;
  std::map<engine::VoiceId, Waiting> waiting_;
  std::thread synthesis_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<const engine::AudioClip>> requests_;
  bool stopping_ = false;
};

}  // namespace app
