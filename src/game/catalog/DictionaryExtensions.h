// Reading and writing typed values in a JSON object (a map from text keys to values, the shape in
// which the JSON reader returns an object), with the catalog package's forgiving rules: a missing
// map or key gives the default, and a value of the wrong kind gives the default with an error
// line. The errors go straight to the engine's log, without a tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::catalog {

class DictionaryExtensions {
 public:
  // Missing map (null or not an object) or key: `defaultValue`. A null value: error "Value of
  // key K. is null" and `defaultValue`. Otherwise the value's text is read as a 32-bit integer;
  // if that fails but it reads as a decimal number: error "Int value was parsed as float for key
  // K. Value is V" and the number truncated toward zero (held inside the 32-bit range); else
  // error "TryParse return false for key K. Value is V" and `defaultValue`.
  static std::int32_t GetInt(const nlohmann::json* map, std::string_view key, std::int32_t defaultValue);
  // Missing map or key: `defaultValue`; a null value: the null error and `defaultValue`;
  // otherwise the value's text.
  static std::string GetString(const nlohmann::json* map, std::string_view key, std::string_view defaultValue);
  // Store the value, except when `needOptimize` and the value equals `defaultValue`. A null or
  // non-object map becomes an object first.
  static void SetInt(nlohmann::json& map, std::string_view key, std::int32_t value, std::int32_t defaultValue,
                     bool needOptimize);
  static void SetString(nlohmann::json& map, std::string_view key, std::string_view value,
                        std::string_view defaultValue, bool needOptimize);

  // The text of a value as the catalog format reads it: text as is, numbers in decimal,
  // true / false, and "(object)" / "(array)" for containers (never written out whole: a hostile
  // catalog may nest them deeply).
  static std::string ValueText(const nlohmann::json& value);
};

// Whole `text` as a 32-bit integer: an optional sign and decimal digits, white space around
// allowed (how "version.txt" is read).
bool TryParseInt32(std::string_view text, std::int32_t& out);

}  // namespace game::catalog
