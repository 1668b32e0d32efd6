// Ties the mixer to the backend: voices are played into a mixer group, and each frame their
// gain (own volume times the group's gain down from Master) is applied again, so moving a
// volume slider is heard at once on sounds already playing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSystem {
public:
    // Both must outlive the system.
    AudioSystem(IAudioBackend& backend, AudioMixer& mixer) : backend_(backend), mixer_(mixer) {}
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Plays `clip` in `group` (empty or unknown: Master, logged once) at linear `volume`
    // (clamped to [0, 1]); returns the voice, 0 when nothing plays.
    VoiceId Play(const AudioClip& clip, std::string_view group, float volume, bool loop);
    // Plays `clip` once; the voice is not meant to be controlled.
    void PlayOneShot(const AudioClip& clip, std::string_view group, float volume = 1.0f);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // Changes a playing voice's own volume (clamped to [0, 1]).
    void SetVolume(VoiceId voice, float volume);
    // Advances the backend and re-applies group gains; call once a frame.
    void Update(double deltaSeconds);

    AudioMixer& Mixer() { return mixer_; }

private:
    struct Voice {
        std::string group;
        float volume = 1.0f;
    };
    std::string GroupFor(std::string_view group) const;

    IAudioBackend& backend_;
    AudioMixer& mixer_;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
