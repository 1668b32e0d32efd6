#include "app/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/services/Log.h"

namespace app {

namespace {
int MixVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
}  // namespace

bool SoundOutputLikely(const std::string& devSnd, const char* runtimeDir, const char* pulseServer) {
  if (pulseServer && *pulseServer) return true;
  std::error_code ec;
  if (runtimeDir && *runtimeDir) {
    const std::filesystem::path run(runtimeDir);
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(run / socket, ec)) return true;
  }
  // ALSA playback devices are /dev/snd/pcmC<card>D<device>p.
  for (const auto& entry : std::filesystem::directory_iterator(devSnd, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

AudioDevice::AudioDevice() { open_ = Open(); }

bool AudioDevice::Open() {
#if defined(__linux__)
  // Nothing to play on (servers, CI, containers): straight to silence, without the lines ALSA
  // prints while it looks for a card. A driver chosen by the user or a hint is left alone.
  const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if ((!chosen || !*chosen) && !SoundOutputLikely("/dev/snd", std::getenv("XDG_RUNTIME_DIR"), std::getenv("PULSE_SERVER"))) {
    engine::Log::Info("No sound device on this machine: using silent audio");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
#endif
  bool ok = TryOpen();
  if (!ok) {
    // No sound card (servers, CI): SDL's dummy driver plays into nothing at the right pace.
    engine::Log::Info(std::string("No sound device (") + SDL_GetError() + "): using silent audio");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ok = TryOpen();
  }
  if (!ok) {
    engine::Log::Warning(std::string("Sound is off: ") + Mix_GetError());
    return false;
  }
  ownsAudioSubsystem_ = true;
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kChannels);
  return true;
}

AudioDevice::~AudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [key, s] : sounds_) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::DriverName() const {
  if (!open_) return {};
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

Mix_Chunk* AudioDevice::ChunkFor(const engine::AudioClip& clip) {
  const auto key = std::make_pair(&clip, clip.Name());
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
  const auto& samples = clip.Samples();
  if (samples.empty() || clip.SampleRate() <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.SampleRate(), format_, static_cast<Uint8>(channels_), frequency_) < 0)
    return nullptr;
  const std::size_t inBytes = samples.size() * sizeof(float);
  Sound s;
  s.bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(s.bytes.data(), samples.data(), inBytes);
  cvt.buf = s.bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  s.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  s.chunk = Mix_QuickLoad_RAW(s.bytes.data(), static_cast<Uint32>(s.bytes.size()));
  if (!s.chunk) return nullptr;
  return sounds_.emplace(key, std::move(s)).first->second.chunk;
}

engine::VoiceId AudioDevice::Play(const engine::AudioClip& clip, float gain, bool loop) {
  if (!open_) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: a dropped one-shot is better than a cut one
  Mix_Volume(channel, MixVolume(gain));
  if (auto old = channelVoice_.find(channel); old != channelVoice_.end()) voiceChannel_.erase(old->second);
  const engine::VoiceId id = nextVoice_++;
  voiceChannel_[id] = channel;
  channelVoice_[channel] = id;
  return id;
}

void AudioDevice::Stop(engine::VoiceId voice) {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  channelVoice_.erase(it->second);
  voiceChannel_.erase(it);
}

void AudioDevice::SetGain(engine::VoiceId voice, float gain) {
  if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) Mix_Volume(it->second, MixVolume(gain));
}

bool AudioDevice::IsPlaying(engine::VoiceId voice) const {
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Playing(it->second) != 0;
}

void AudioDevice::Update(double) {
  for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
    if (Mix_Playing(it->second) == 0) {
      channelVoice_.erase(it->second);
      it = voiceChannel_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
