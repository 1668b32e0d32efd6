/*
 * Plays music and sounds through one AudioSource per clip and fades them with routines. SwapMusic
 * starts Swap, which fades the old track out, waits, makes the new track Music_Main and fades it
 * in. Music_Main also steers the fades: SmoothStart does not start that source and SmoothEnd does
 * not stop it, so whoever changes it must do so at the right moment.
 */
#include "game/menus/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/data/Settings.h"

namespace game {

void AudioSource::Play() {
  // Stops the earlier voice first; its id is overwritten below and could not be stopped
  // afterwards.
  if (voice_) audio_.Stop(voice_);
  voice_ = audio_.PlayNamed(clip_, group_, volume_, loop_);
}

void AudioSource::Stop() {
  if (voice_) audio_.Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && audio_.IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
  // The clamped volume is kept even when nothing plays, and the next Play starts with it.
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (voice_) audio_.SetVolume(voice_, volume_);
}

AudioManager* AudioManager::Instance = nullptr;

AudioManager::~AudioManager() {
  if (Instance == this) Instance = nullptr;
}

engine::AudioMixer& AudioManager::Mixer() { return audio_.Mixer(); }

void AudioManager::Awake() {
  Instance = this;
  sceneListener_ = runtime().sceneLoaded.AddListener([this](const std::string& scene) { OnSceneLoaded(scene); });
  // Each group's parameter must be exposed under the group's name before Start, because SetSwitch
  // addresses it by that name.
  for (const std::string* group : {&Music, &Sound}) {
    if (!Mixer().HasGroup(*group)) Mixer().AddGroup(*group);
    Mixer().ExposeParameter(*group, *group);
  }
  Music_Battle = &MusicSource("music_battle");
  Sound_Food = &SoundSource("heal");
  Sound_Chest = &SoundSource("chest");
  Sound_Magazine = &SoundSource("shop");
  Sound_Anvil = &SoundSource("anvil");
  Sound_Battle = &SoundSource("battle_start");
  Spouds_MovHero = {&SoundSource("step")};
}

void AudioManager::Start() {
  StartAudio.Invoke();
  ApplySwitches();
}

void AudioManager::OnDestroy() {
  runtime().sceneLoaded.RemoveListener(sceneListener_);
  if (Instance == this) Instance = nullptr;
}

void AudioManager::OnSceneLoaded(const std::string& scene) {
  // SwapMusic notes the scene that was active when it was called. If that is the scene now loaded,
  // its music is already chosen and must not be faded out.
  if (scene == musicScene_) return;
  if (swap_.Running()) StopRoutine(swap_);
  musicScene_.clear();
  if (AudioSource* old = Music_Main) {
    Music_Main = nullptr;  // so the fade stops it when it is silent
    if (old->IsPlaying()) Fade(old, false, 0.f);
  }
}

AudioSource& AudioManager::MusicSource(const std::string& clip) {
  // The map owns each source through a pointer, so its address stays valid as clips are added.
  // Music_Main, the named sounds and the keys of fades_ depend on that.
  auto& slot = music_[clip];
  if (!slot) slot = std::make_unique<AudioSource>(audio_, clip, Music, true);
  return *slot;
}

AudioSource& AudioManager::SoundSource(const std::string& clip) {
  auto& slot = sounds_[clip];
  if (!slot) slot = std::make_unique<AudioSource>(audio_, clip, Sound, false);
  return *slot;
}

void AudioManager::SetSwitch(const std::string& parameter, bool on) {
  if (!Mixer().SetFloat(parameter, on ? kOnDb : kOffDb))
    engine::Log::Warning("AudioManager: the mixer has no parameter \"" + parameter + "\"");
}

void AudioManager::ApplySwitches() {
  if (!settings) return;
  SetSwitch(Music, settings->Music);
  SetSwitch(Sound, settings->Sound);
}

void AudioManager::Fade(AudioSource* audio, bool in, float volume) {
  if (!audio) return;
  // Two fades on one source would set its volume against each other, so the earlier one is
  // stopped. The line below then drops finished entries, which keeps the map small.
  if (auto it = fades_.find(audio); it != fades_.end()) StopRoutine(it->second);
  std::erase_if(fades_, [](const auto& entry) { return !entry.second.Running(); });
  if (!IsActiveAndEnabled()) return;
  fades_[audio] = StartRoutine(in ? SmoothStart(audio, volume) : SmoothEnd(audio, volume), "AudioManager.Fade");
}

engine::Routine AudioManager::SmoothStart(AudioSource* audio, float maxVolume) {
  if (!audio) co_return;
  // Swap has already started the main track at volume 0; playing it here would start it a second
  // time.
  if (audio != Music_Main) audio->Play();
  float volume = 0.f;
  while (true) {
    if (volume >= maxVolume) {
      audio->SetVolume(maxVolume);
      co_return;
    }
    audio->SetVolume(volume);
    co_await engine::WaitRealtime(kStep);
    // A fade to 0.3 climbs 0, 0.05, 0.1 and so on, one step every 0.05 seconds, and takes about
    // 0.3 seconds.
    volume += kStep;
  }
}

engine::Routine AudioManager::SmoothEnd(AudioSource* audio, float minVolume) {
  if (!audio) co_return;
  float v = audio->Volume();
  while (true) {
    if (v <= minVolume) {
      audio->SetVolume(minVolume);
      // The main source is only silenced and keeps its voice; other sources are stopped when they
      // reach minVolume.
      if (audio != Music_Main) audio->Stop();
      co_return;
    }
    audio->SetVolume(v);
    co_await engine::WaitRealtime(kStep);
    v -= kStep;
  }
}

void AudioManager::SwapMusic(const std::string& clip) {
  AudioSource& next = MusicSource(clip);
  // Noted even when the same music carries on, so that OnSceneLoaded does not fade it out for this
  // scene.
  musicScene_ = runtime().ActiveScene();
  // The same music carries on from one screen to the next instead of dipping and starting over.
  if (&next == Music_Main && next.IsPlaying() && !swap_.Running()) return;
  // The latest request wins. Until its wait is over, a swap leaves Music_Main on the old track, so
  // the new swap still knows what to fade out.
  if (swap_.Running()) StopRoutine(swap_);
  if (!IsActiveAndEnabled()) return;
  swap_ = StartRoutine(Swap(&next), "AudioManager.Swap");
}

engine::Routine AudioManager::Swap(AudioSource* next) {
  AudioSource* old = Music_Main;
  if (old && old != next) Fade(old, false, 0.f);
  // The wait of 1 second outlasts the old track's fade, which needs about 0.3 seconds from volume
  // 0.3.
  co_await engine::WaitRealtime(kSwapWaitSeconds);
  // The faded-out music would go on playing silently as the old main source: stop it.
  if (old && old != next && old->Volume() <= 0.f) old->Stop();
  // Set before the fade-in, so SmoothStart treats the track as the main one and does not play it
  // again.
  Music_Main = next;
  // Silenced before Play, or the track would be heard at its last volume until the fade begins.
  next->SetVolume(0.f);
  next->Play();
  Fade(next, true, kMusicVolume);
}

}  // namespace game
