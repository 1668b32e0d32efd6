/*
 * Produces a repeatable 64-bit sequence from four words of state and derives integers and floats
 * from it. Seed spreads one number over the state, and each draw advances it through Next, so
 * adding, removing or reordering calls changes the results that follow.
 */
#include "engine/services/Random.h"

#include <algorithm>

namespace engine {
namespace {

// k must lie between 1 and 63, because shifting by 64 bits is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::Next() {
    // The result and t must be taken from the old state_[1], before the XOR steps change it.
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening first avoids int overflow: the full int range has a span of 4294967295.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
    // Draws above the largest multiple of `span` would favour small results: draw again.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    // For Range(-2, 3) the span is 5, so a draw of 13 leaves 3 and returns 1.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(Next() >> 40) / 16777215.0);
}

float Random::Range(float min, float maxInclusive) {
    const double t = static_cast<double>(Value());
    const double lo = std::min(min, maxInclusive);
    const double hi = std::max(min, maxInclusive);
    // Reversed ends work too: from 5 to 1 with t = 0.2 gives 5 - 0.8 = 4.2. The clamp needs its
    // bounds sorted, hence lo and hi.
    const double value = static_cast<double>(min) + (static_cast<double>(maxInclusive) - static_cast<double>(min)) * t;
    return static_cast<float>(std::clamp(value, lo, hi));
}

}  // namespace engine
