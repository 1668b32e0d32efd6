// XML reading and writing (pugixml) for the settings, story and marker files: malformed text
// becomes a message, never an exception.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/services/Result.h"

namespace engine {

// Parses `text` into a document; a failure carries pugixml's description and byte offset.
Result<pugi::xml_document> ParseXml(std::string_view text);

// Text of `document` with an XML declaration and two-space indentation.
std::string WriteXml(const pugi::xml_document& document);

}  // namespace engine
