// The device side of sound: plays clips as voices at a linear gain. The SDL backend lives in
// the front end; NullAudioBackend keeps time for headless runs and tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is never a voice

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts `clip` at linear `gain` (0..1, may exceed 1), repeating when `loop`; returns the
    // new voice, or 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float gain, bool loop) = 0;
    // Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Changes a playing voice's linear gain.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // True while the voice is sounding.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once a frame with the frame's duration; must not block.
    virtual void Update(double deltaSeconds) = 0;
};

// Plays nothing: a non-looping voice ends once Update has advanced past its clip's length.
class NullAudioBackend final : public IAudioBackend {
public:
    NullAudioBackend() = default;
    NullAudioBackend(const NullAudioBackend&) = delete;
    NullAudioBackend& operator=(const NullAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double deltaSeconds) override;

    // The voice's current gain; -1 when it is not playing.
    float Gain(VoiceId voice) const;
    // Name of the clip a playing voice plays; empty when it is not playing.
    std::string ClipName(VoiceId voice) const;
    std::size_t PlayingCount() const { return voices_.size(); }

private:
    struct Voice {
        std::string clipName;
        double length = 0.0;
        double elapsed = 0.0;
        float gain = 1.0f;
        bool loop = false;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
