// The sound card behind the engine's audio backend interface, on SDL_mixer. Clips' samples are
// converted to the device format once and kept; each voice is a mixer channel. Without a sound
// card it falls back to SDL's dummy driver (silence), and without that it plays nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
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

 private:
  struct Sound {
    std::vector<std::uint8_t> bytes;  // device-format PCM the chunk points into
    Mix_Chunk* chunk = nullptr;
  };
  bool Open();
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);

  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  std::map<std::pair<const engine::AudioClip*, std::string>, Sound> sounds_;
  std::map<engine::VoiceId, int> voiceChannel_;
  std::map<int, engine::VoiceId> channelVoice_;
  engine::VoiceId nextVoice_ = 1;
};

}  // namespace app
