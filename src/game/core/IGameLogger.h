// The logger the maker's reusable packages write to (the catalog client): plain and error lines.
// The game passes ConsoleGameLogger, which writes through the engine's log.
#pragma once

#include <string_view>

#include "engine/services/Log.h"

namespace game {

class IGameLogger {
 public:
  virtual ~IGameLogger() = default;
  // A plain line; must not throw.
  virtual void Log(std::string_view message) = 0;
  // An error line; must not throw.
  virtual void LogError(std::string_view message) = 0;
};

// Log -> the engine's info level, LogError -> its error level, messages unchanged.
class ConsoleGameLogger final : public IGameLogger {
 public:
  void Log(std::string_view message) override { engine::Log::Info(message); }
  void LogError(std::string_view message) override { engine::Log::Error(message); }
};

}  // namespace game
