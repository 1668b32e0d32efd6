/*
 * Plays clips through the backend at the caller's volume times the gain of a mixer group, and
 * remembers volume and group per voice. Update() applies that product again to the voices still
 * playing, so mixer changes reach sounds that have already started.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace engine {

std::string AudioSystem::GroupFor(std::string_view group) const {
    if (group.empty()) return "Master";
    if (mixer_.HasGroup(group)) return std::string(group);
    LogOnce("AudioSystem.UnknownGroup." + std::string(group),
            "AudioSystem: unknown mixer group \"" + std::string(group) + "\", playing in Master");
    return "Master";
}

VoiceId AudioSystem::Play(const AudioClip& clip, std::string_view group, float volume, bool loop) {
    std::string target = GroupFor(group);
    volume = std::clamp(volume, 0.0f, 1.0f);
    VoiceId voice = backend_.Play(clip, volume * mixer_.EffectiveGain(target), loop);
    // The resolved group is stored, so a voice that fell back to Master stays there even if its
    // group is added later. A voice of 0 means the clip could not play, so there is nothing to
    // track.
    if (voice != 0) voices_.insert_or_assign(voice, Voice{std::move(target), volume});
    return voice;
}

void AudioSystem::PlayOneShot(const AudioClip& clip, std::string_view group, float volume) {
    Play(clip, group, volume, false);
}

void AudioSystem::Stop(VoiceId voice) {
    backend_.Stop(voice);
    voices_.erase(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) const { return voice != 0 && backend_.IsPlaying(voice); }

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    backend_.SetGain(voice, found->second.volume * mixer_.EffectiveGain(found->second.group));
}

void AudioSystem::Update(double deltaSeconds) {
    // The backend advances first, so voices that end in this frame are dropped below instead of
    // being given a gain.
    backend_.Update(deltaSeconds);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!backend_.IsPlaying(it->first)) {
            it = voices_.erase(it);
            continue;
        }
        backend_.SetGain(it->first, it->second.volume * mixer_.EffectiveGain(it->second.group));
        ++it;
    }
}

}  // namespace engine
