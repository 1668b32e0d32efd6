// Reads play-script text into steps. Every fault names its line, so a malformed script stops
// before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripting/Script.h"

namespace game::scripting {

struct ScriptError {
  int line = 0;  // 1-based
  std::string message;
};

struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;
  bool ok() const { return !error.has_value(); }
};

ParsedScript ParseScript(std::string_view text);

// One line split into words: whitespace separates, "double quotes" group (with \" and \\),
// '#' outside quotes starts a comment. Empty optional (and `error`) on an unclosed quote.
// `quoted`, when given, gets one flag a word.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error = nullptr,
                                                   std::vector<bool>* quoted = nullptr);

// "Card_0", "Battle/Card_0", "Card_0+10,-20" or "120,-340". Empty optional when malformed.
std::optional<Target> ParseTarget(std::string_view text);

// A number as scripts and recordings write it: at most two decimals, no trailing zeros.
std::string FormatNumber(double value);
// A word as a script writes it: quoted when it holds spaces, quotes, '#', a backslash, a
// control character (a tab, a carriage return) or nothing, so SplitWords gives it back whole.
// A line end cannot be written inside a word: scripts are read line by line.
std::string QuoteWord(std::string_view word);

}  // namespace game::scripting
