/*
 * Keeps voices as plain records and makes no sound: Play adds one, Update moves its clock on and
 * drops a non-looping one at its clip's length, and Stop drops it at once. A voice is playing
 * exactly as long as its record exists.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    VoiceId id = nextVoice_++;
    voices_.emplace(id, Voice{clip.Name(), clip.LengthSeconds(), 0.0, gain, loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.gain = gain;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void NullAudioBackend::Update(double deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.elapsed += deltaSeconds;
        // Erase returns the next iterator, so only the other branch advances. A 1.0 s clip updated
        // twice by 0.5 goes on the second call.
        if (!it->second.loop && it->second.elapsed >= it->second.length) it = voices_.erase(it);
        else ++it;
    }
}

float NullAudioBackend::Gain(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? -1.0f : found->second.gain;
}

std::string NullAudioBackend::ClipName(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? std::string() : found->second.clipName;
}

}  // namespace engine
