/*
 * Converts between text and pugixml documents, reporting a parse failure as a message with its
 * offset in the input.
 */
#include "engine/services/Xml.h"

#include <sstream>

namespace engine {

Result<pugi::xml_document> ParseXml(std::string_view text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        return Result<pugi::xml_document>::Fail(std::string(parsed.description()) + " at offset " +
                                                std::to_string(parsed.offset));
    }
    // Callers can thus rely on a root element in each successful result.
    if (!document.document_element()) return Result<pugi::xml_document>::Fail("no root element");
    // An xml_document cannot be copied, so it is moved into the result.
    return Result<pugi::xml_document>::Ok(std::move(document));
}

std::string WriteXml(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
