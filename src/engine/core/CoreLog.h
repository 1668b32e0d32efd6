// The runtime's own warnings. They go to stderr until the application routes them elsewhere
// (the services logger installs itself here).
#pragma once

#include <functional>
#include <string>

namespace engine::core_log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, const std::string&)>;

void SetSink(Sink sink);
void Write(Level level, const std::string& message);
inline void Warning(const std::string& message) { Write(Level::Warning, message); }
inline void Error(const std::string& message) { Write(Level::Error, message); }

}  // namespace engine::core_log
