// A sound the game can play: synthesized mono samples, or only a length plus an id that the
// device backend maps to its own sound data.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // A clip of mono samples in [-1, 1] at `sampleRate` samples a second.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples);
    // A clip whose samples are made by `make` the first time they are asked for (on whichever
    // thread asks first; the others wait for that one), so a start-up never pays for sounds that are
    // not played yet.
    static std::shared_ptr<const AudioClip> FromSynthesis(std::string name, int sampleRate, std::function<std::vector<float>()> make);
    // A clip known only by its length and the backend's id for it.
    static std::shared_ptr<const AudioClip> FromLength(std::string name, double lengthSeconds, std::uint64_t backendId = 0);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    // The samples (made now if they are synthesized and not made yet).
    const std::vector<float>& Samples() const;
    // Whether Samples() returns at once: true unless the samples are still to be synthesized.
    bool Ready() const { return !make_ || made_.load(std::memory_order_acquire); }
    // Length in seconds, from the samples when there are any.
    double LengthSeconds() const;
    // Opaque to the engine; meaningful only to the backend that issued it.
    std::uint64_t BackendId() const { return backendId_; }

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = 0;
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    double lengthSeconds_ = 0.0;
    std::uint64_t backendId_ = 0;
};

}  // namespace engine
