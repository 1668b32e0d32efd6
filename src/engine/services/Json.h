// JSON reading and writing (nlohmann::json) that reports malformed text as a message instead
// of an exception, for content files, the preferences file and downloaded catalogs.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/Result.h"

namespace engine {

// Parses `text`; a failure carries the parser's message (with its byte position).
Result<nlohmann::json> ParseJson(std::string_view text);

// Text of `value`, indented by `indent` spaces (negative: one line). Invalid UTF-8 in strings
// is replaced by U+FFFD rather than failing.
std::string WriteJson(const nlohmann::json& value, int indent = 2);

}  // namespace engine
