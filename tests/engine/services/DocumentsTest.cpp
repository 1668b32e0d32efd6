/*
 * Checks the parse and write helpers for XML and JSON. Malformed text must come back as a failed
 * result with a message, and a written document must parse back to the same values.
 */
#include <gtest/gtest.h>

#include "engine/services/Json.h"
#include "engine/services/Xml.h"

namespace engine {
namespace {

TEST(Xml, MalformedTextGivesAMessage) {
    for (const char* text : {"", "<Settings>", "<a></b>", "just text", "<a x=1/>"}) {
        SCOPED_TRACE(text);
        auto parsed = ParseXml(text);
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(parsed.error().empty());
    }
}

TEST(Xml, WrittenDocumentReadsBack) {
    pugi::xml_document document;
    auto root = document.append_child("Settings");
    root.append_child("Music").text().set("0.5");
    root.append_attribute("lang").set_value("ru");
    std::string text = WriteXml(document);
    // rfind with position 0 matches only at the start, so the declaration has to open the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text;
    // Fixes the layout as well: a child starts on its own line, indented by two spaces.
    EXPECT_NE(text.find("\n  <Music>0.5</Music>"), std::string::npos) << text;

    auto parsed = ParseXml(text);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_STREQ(parsed->child("Settings").attribute("lang").value(), "ru");
    EXPECT_DOUBLE_EQ(parsed->child("Settings").child("Music").text().as_double(), 0.5);
}

TEST(Json, MalformedTextGivesAMessage) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul"}) {
        SCOPED_TRACE(text);
        auto parsed = ParseJson(text);
        EXPECT_FALSE(parsed);
        EXPECT_NE(parsed.error().find("parse"), std::string::npos) << parsed.error();
    }
}

TEST(Json, WrittenValueReadsBackAndBadUtf8DoesNotThrow) {
    nlohmann::json value = {{"version", 3}, {"games", {{"name", "Кости"}}}};
    auto parsed = ParseJson(WriteJson(value));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, value);

    // The literal is split because "\xffb" would be read as one longer hex escape. The byte 0xff
    // cannot occur in UTF-8.
    nlohmann::json broken = std::string("a\xff" "b");
    EXPECT_NO_THROW(WriteJson(broken));
}

}  // namespace
}  // namespace engine
