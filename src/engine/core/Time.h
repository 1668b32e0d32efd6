// The runtime's clock. Components read it, never the system clock, so a seeded run replays exactly.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0.f;          // scaled, capped frame time
  float unscaledDeltaTime = 0.f;  // capped, not scaled
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  float maximumDeltaTime = 1.f / 3.f;  // a stalled frame never advances more than this
  double time = 0.0;                   // scaled seconds since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
