// The game's one source of random numbers: seedable, and with its own generator and
// distributions so a seed replays the same run on every compiler and library.
#pragma once

#include <cstdint>

namespace engine {

class IRandom {
public:
    virtual ~IRandom() = default;
    // Restarts the sequence; the same seed always gives the same numbers.
    virtual void Seed(std::uint64_t seed) = 0;
    // An integer in [min, maxExclusive); `min` when maxExclusive <= min.
    virtual int Range(int min, int maxExclusive) = 0;
    // A real number between `min` and `maxInclusive`, both ends included (either order).
    virtual float Range(float min, float maxInclusive) = 0;
    // A real number in [0, 1], both ends included.
    virtual float Value() = 0;
};

// xoshiro256** seeded through splitmix64; integer ranges are unbiased (rejection sampling).
class Random final : public IRandom {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(std::uint64_t seed) override;
    int Range(int min, int maxExclusive) override;
    float Range(float min, float maxInclusive) override;
    float Value() override;
    // The next raw 64 bits.
    std::uint64_t Next();

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
