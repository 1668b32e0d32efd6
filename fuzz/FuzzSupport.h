// Shared pieces of the fuzz targets: silence for the game's log, and a check that stops the run
// (libFuzzer then keeps the input as a crash) when a property of the code does not hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/services/Log.h"

namespace fuzz {

class SilentLog final : public engine::ILogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// Call once, first thing in LLVMFuzzerTestOneInput: bad input is logged a lot, on purpose.
inline void SilenceLog() {
  static const bool done = [] {
    engine::Log::SetSink(std::make_shared<SilentLog>());
    return true;
  }();
  (void)done;
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  std::abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

}  // namespace fuzz
