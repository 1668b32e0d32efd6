/*
 * Turns the engine's voices into SDL_mixer channels. Play starts a channel at once when the clip's
 * samples exist; otherwise the voice is parked in waiting_, and Update later moves it to a
 * channel. Update also forgets voices whose channel has ended. voiceChannel_ and channelVoice_
 * mirror each other and must change together. The synthesis thread shares requests_ and stopping_
 * under mutex_, but the voice maps have no lock, so Play, Stop, SetGain, IsPlaying and Update
 * belong on one thread.
 */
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
// Gain 0.5 becomes 64 of SDL_mixer's 128; gains above 1 end at 128 and negative ones at 0.
int MixVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// On failure the subsystem is given back, so that the retry in Open initialises it afresh and
// picks up the dummy driver hint.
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
    // "pcmC0D0p" counts; "pcmC0D0c", a capture device, does not.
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
  // ChunkFor converts to what the mixer reports here, not to the values TryOpen asked for.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kChannels);
  return true;
}

AudioDevice::~AudioDevice() {
  // The thread must be joined before the members it uses go away; destroying a joinable
  // std::thread would also end the program.
  if (synthesis_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      requests_.clear();
    }
    wake_.notify_all();
    synthesis_.join();  // after the clip it is making, if any
  }
  if (open_) {
    // Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
    // The PCM itself belongs to Sound::bytes, not to the chunk.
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
  // The name is part of the key so that a different clip later placed at the same address does not
  // get the old sound.
  const auto key = std::make_pair(&clip, clip.Name());
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
  const auto& samples = clip.Samples();
  if (samples.empty() || clip.SampleRate() <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.SampleRate(), format_, static_cast<Uint8>(channels_), frequency_) < 0)
    return nullptr;
  const std::size_t inBytes = samples.size() * sizeof(float);
  Sound s;
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input, before the copy.
  s.bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(s.bytes.data(), samples.data(), inBytes);
  cvt.buf = s.bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  s.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  s.chunk = Mix_QuickLoad_RAW(s.bytes.data(), static_cast<Uint32>(s.bytes.size()));
  if (!s.chunk) return nullptr;
  // Moving the Sound keeps the vector's heap buffer, so the chunk's pointer into it stays valid.
  return sounds_.emplace(key, std::move(s)).first->second.chunk;
}

void AudioDevice::Request(const std::shared_ptr<const engine::AudioClip>& clip) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(clip);
  }
  // Only callers touch synthesis_, so this test needs no lock.
  if (!synthesis_.joinable()) synthesis_ = std::thread([this] { SynthesisLoop(); });
  wake_.notify_one();
}

void AudioDevice::SynthesisLoop() {
  for (;;) {
    std::shared_ptr<const engine::AudioClip> clip;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
      // Checked before the queue, so requests still pending at shutdown are abandoned.
      if (stopping_) return;
      clip = std::move(requests_.front());
      requests_.pop_front();
    }
    // Made outside the lock, so Request never waits for a synthesis in progress; the local
    // shared_ptr keeps the clip alive meanwhile.
    clip->Samples();  // made once; a clip asked for twice is ready the second time
  }
}

engine::VoiceId AudioDevice::StartChannel(engine::VoiceId id, Mix_Chunk* chunk, float gain, bool loop) {
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: a dropped one-shot is better than a cut one
  Mix_Volume(channel, MixVolume(gain));
  // The channel's last sound may have ended since the latest Update. Its old voice must lose the
  // channel, or stopping that voice would halt the new sound.
  if (auto old = channelVoice_.find(channel); old != channelVoice_.end()) voiceChannel_.erase(old->second);
  voiceChannel_[id] = channel;
  channelVoice_[channel] = id;
  return id;
}

engine::VoiceId AudioDevice::Play(const engine::AudioClip& clip, float gain, bool loop) {
  if (!open_) return 0;
  if (!clip.Ready()) {
    if (!loop && gain <= 0.f) return 0;  // a silent one-shot: nothing to hear, nothing to make
    const engine::VoiceId id = nextVoice_++;
    Waiting& w = waiting_[id];
    // The clip must be owned by a shared_ptr: the voice and the thread both keep it alive.
    w.clip = clip.shared_from_this();
    w.gain = gain;
    w.loop = loop;
    if (gain > 0.f) {
      Request(w.clip);
      w.requested = true;
    }
    return id;
  }
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  return StartChannel(nextVoice_++, chunk, gain, loop);
}

void AudioDevice::Stop(engine::VoiceId voice) {
  // A request already queued is not withdrawn; the samples are still made, but no voice starts.
  waiting_.erase(voice);
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  channelVoice_.erase(it->second);
  voiceChannel_.erase(it);
}

void AudioDevice::SetGain(engine::VoiceId voice, float gain) {
  // Raising a silent waiting loop above 0 here makes the next Update request its samples.
  if (auto w = waiting_.find(voice); w != waiting_.end()) w->second.gain = gain;
  if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) Mix_Volume(it->second, MixVolume(gain));
}

bool AudioDevice::IsPlaying(engine::VoiceId voice) const {
  if (waiting_.count(voice)) return true;  // it will sound as soon as its samples are made
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Playing(it->second) != 0;
}

void AudioDevice::Update(double deltaSeconds) {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Waiting& w = it->second;
    if (!w.requested && w.gain > 0.f) {
      Request(w.clip);
      w.requested = true;
    }
    // Tested before the patience check, so a clip that is ready in time for this update still
    // plays.
    if (w.requested && w.clip->Ready()) {
      if (Mix_Chunk* chunk = ChunkFor(*w.clip)) StartChannel(it->first, chunk, w.gain, w.loop);
      it = waiting_.erase(it);
      continue;
    }
    // With updates of 0.1 s a one-shot is dropped in the third, at 0.3 s; loops wait as long as it
    // takes.
    if (w.requested) w.waited += deltaSeconds;
    if (!w.loop && w.waited > kOneShotPatience) {
      it = waiting_.erase(it);  // too late to belong to what made it
      continue;
    }
    ++it;
  }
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
