// A sound the game can play: synthesized mono samples, or only a length plus an id that the
// device backend maps to its own sound data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip of mono samples in [-1, 1] at `sampleRate` samples a second.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples);
    // A clip known only by its length and the backend's id for it.
    static std::shared_ptr<const AudioClip> FromLength(std::string name, double lengthSeconds, std::uint64_t backendId = 0);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Length in seconds, from the samples when there are any.
    double LengthSeconds() const;
    // Opaque to the engine; meaningful only to the backend that issued it.
    std::uint64_t BackendId() const { return backendId_; }

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = 0;
    std::vector<float> samples_;
    double lengthSeconds_ = 0.0;
    std::uint64_t backendId_ = 0;
};

}  // namespace engine
