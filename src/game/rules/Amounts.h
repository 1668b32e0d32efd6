// Battle arithmetic that cannot overflow. Content keeps its numbers small (content/README.md),
// but values grow in play: additions stack, thorns and defences pile up turn after turn, a hit
// adds the attacker's thorns. Every working value, hit, heal, effect count and ability charge is
// held within ±kAmountLimit, and the sums that make them saturate there instead of wrapping.
#pragma once

#include <cstdint>

namespace game::rules {

inline constexpr int kAmountLimit = 999'999;

constexpr int ClampAmount(std::int64_t value) {
  if (value < -kAmountLimit) return -kAmountLimit;
  if (value > kAmountLimit) return kAmountLimit;
  return static_cast<int>(value);
}

constexpr int AddAmounts(int a, int b) { return ClampAmount(std::int64_t{a} + b); }
constexpr int SubtractAmounts(int a, int b) { return ClampAmount(std::int64_t{a} - b); }

}  // namespace game::rules
