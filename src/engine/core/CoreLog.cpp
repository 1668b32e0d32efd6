/*
 * Hands each message to the installed sink, or prints it to stderr with a level tag while there is
 * none; installing an empty sink brings stderr back.
 */
#include "engine/core/CoreLog.h"

#include <cstdio>

namespace engine::core_log {
namespace {
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Write(Level level, const std::string& message) {
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

}  // namespace engine::core_log
