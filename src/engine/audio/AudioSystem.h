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
#include "engine/audio/ClipLibrary.h"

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
    // The named sounds and music the game plays.
    ClipLibrary& Clips() { return clips_; }
    const ClipLibrary& Clips() const { return clips_; }
    // Plays the clip of that name; 0 (and nothing heard) when there is no such clip.
    VoiceId PlayNamed(std::string_view name, std::string_view group, float volume, bool loop) {
        const AudioClip* clip = clips_.Find(name);
        return clip ? Play(*clip, group, volume, loop) : 0;
    }
    void PlayOneShotNamed(std::string_view name, std::string_view group, float volume = 1.0f) {
        if (const AudioClip* clip = clips_.Find(name)) PlayOneShot(*clip, group, volume);
    }

private:
    struct Voice {
        std::string group;
        float volume = 1.0f;
    };
    std::string GroupFor(std::string_view group) const;

    IAudioBackend& backend_;
    AudioMixer& mixer_;
    std::map<VoiceId, Voice> voices_;
    ClipLibrary clips_;
};

}  // namespace engine
