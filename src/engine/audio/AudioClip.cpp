/*
 * Creates clips from ready samples, a deferred synthesis function or a bare length, and hands them
 * out as shared const objects. A deferred clip fills its samples on the first call to Samples(),
 * which LengthSeconds() also goes through, so asking for a length can run the synthesis.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = std::max(sampleRate, 0);
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSynthesis(std::string name, int sampleRate, std::function<std::vector<float>()> make) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = std::max(sampleRate, 0);
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    // The acquire load pairs with the release store below: a thread that reads true also sees the
    // finished samples and can skip call_once.
    if (make_ && !made_.load(std::memory_order_acquire))
        std::call_once(once_, [this] {
            samples_ = make_();
            // Set only after the samples are assigned; if make_ throws, it stays false and a later
            // call tries again.
            made_.store(true, std::memory_order_release);
        });
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromLength(std::string name, double lengthSeconds, std::uint64_t backendId) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->lengthSeconds_ = std::max(lengthSeconds, 0.0);
    clip->backendId_ = backendId;
    return clip;
}

double AudioClip::LengthSeconds() const {
    const auto& samples = Samples();
    if (!samples.empty() && sampleRate_ > 0)
        return static_cast<double>(samples.size()) / static_cast<double>(sampleRate_);
    return lengthSeconds_;
}

}  // namespace engine
