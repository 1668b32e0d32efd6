/*
 * Reads integers and strings out of a JSON object and writes them back, tolerating values of an
 * unexpected kind. Both getters look the key up with Member, deal with a null value, then turn
 * what is left into text with ValueText; GetInt parses that text, so the number 12 and the string
 * "12" read alike. The setters write into the caller's map and can leave out a value equal to its
 * default.
 */
#include "game/catalog/DictionaryExtensions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/services/Log.h"

namespace game::catalog {

namespace {

// Null means no object or no such key; a key holding JSON null gives a pointer to that null value,
// which callers must test separately. The pointer leads into the map and is good only while that
// entry exists.
const nlohmann::json* Member(const nlohmann::json* map, std::string_view key) {
  if (!map || !map->is_object()) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : &*it;
}

// Returns a view into the same characters, so the source must outlive it. Text that is all white
// space gives an empty view, which the parsers refuse.
std::string_view Trimmed(std::string_view text) {
  const char* space = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Whole text as a 32-bit integer: an optional sign and decimal digits, white space around.
bool ParseInt32(std::string_view text, std::int32_t& out) {
  text = Trimmed(text);
  // std::from_chars takes a leading minus but not a plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses trailing characters: "12abc" fails even though 12 has been stored in
  // out, so use out only on true. A number beyond 32 bits fails through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

// Whole text as a finite decimal number ("2.5", "-1e3"); no hexadecimal, infinities or NaN.
bool ParseDecimal(std::string_view text, double& out) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  // The general format still accepts "inf" and "nan", which the finite check turns away.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The limits are compared as doubles before the cast, because casting an out-of-range double to an
// integer is undefined. So 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647. The value must not
// be NaN; ParseDecimal lets none through.
std::int32_t TruncateToInt32(double value) {
  const double truncated = std::trunc(value);
  if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

std::string NullMessage(std::string_view key) {
  std::string message = "Value of key ";
  message.append(key).append(". is null");
  return message;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& out) { return ParseInt32(text, out); }

// Containers and booleans become words that neither parser accepts, so GetInt answers them with
// the default and an error.
std::string DictionaryExtensions::ValueText(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return value.dump();
    case nlohmann::json::value_t::object: return "(object)";
    case nlohmann::json::value_t::array: return "(array)";
    case nlohmann::json::value_t::null: return "null";
    default: return "(value)";
  }
}

std::int32_t DictionaryExtensions::GetInt(const nlohmann::json* map, std::string_view key, std::int32_t defaultValue) {
  const nlohmann::json* value = Member(map, key);
  if (!value) return defaultValue;
  // Null is caught before ValueText, which would otherwise turn it into the word "null".
  if (value->is_null()) {
    engine::Log::Error(NullMessage(key));
    return defaultValue;
  }
  const std::string text = ValueText(*value);
  std::int32_t whole = 0;
  // The strict integer reading comes first so that whole numbers log nothing. "2.7" fails it,
  // reads as a decimal and returns 2 with an error line; 3000000000 takes the same path and is
  // held at 2147483647.
  if (ParseInt32(text, whole)) return whole;
  double number = 0.0;
  if (ParseDecimal(text, number)) {
    engine::Log::Error("Int value was parsed as float for key " + std::string(key) + ". Value is " + text);
    return TruncateToInt32(number);
  }
  engine::Log::Error("TryParse return false for key " + std::string(key) + ". Value is " + text);
  return defaultValue;
}

std::string DictionaryExtensions::GetString(const nlohmann::json* map, std::string_view key,
                                            std::string_view defaultValue) {
  const nlohmann::json* value = Member(map, key);
  if (!value) return std::string(defaultValue);
  if (value->is_null()) {
    engine::Log::Error(NullMessage(key));
    return std::string(defaultValue);
  }
  return ValueText(*value);
}

void DictionaryExtensions::SetInt(nlohmann::json& map, std::string_view key, std::int32_t value,
                                  std::int32_t defaultValue, bool needOptimize) {
  // Skipping leaves the map as it was: an older value under this key is not removed, so the
  // default is implied only where the key was absent.
  if (needOptimize && value == defaultValue) return;
  // Whatever a non-object map held is dropped here; indexing an array or a plain value by a text
  // key would throw.
  if (!map.is_object()) map = nlohmann::json::object();
  map[std::string(key)] = value;
}

void DictionaryExtensions::SetString(nlohmann::json& map, std::string_view key, std::string_view value,
                                     std::string_view defaultValue, bool needOptimize) {
  // As in SetInt, a skipped value neither erases an existing entry nor turns the map into an
  // object.
  if (needOptimize && value == defaultValue) return;
  if (!map.is_object()) map = nlohmann::json::object();
  map[std::string(key)] = std::string(value);
}

}  // namespace game::catalog
