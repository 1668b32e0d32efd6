/*
 * Turns nlohmann::json's parse exceptions into failed Results carrying their message, and writes
 * values with the replacing error handler, because the library's default one throws on invalid
 * UTF-8.
 */
#include "engine/services/Json.h"

namespace engine {

Result<nlohmann::json> ParseJson(std::string_view text) {
    try {
        return Result<nlohmann::json>::Ok(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        return Result<nlohmann::json>::Fail(e.what());
    } catch (const std::exception& e) {
        return Result<nlohmann::json>::Fail(std::string("JSON parse failed: ") + e.what());
    }
}

std::string WriteJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
