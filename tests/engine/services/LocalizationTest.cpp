/*
 * Checks how the localization table looks up terms, merges JSON tables and reports language
 * changes. Terms come in through AddFromJson, SetLanguage picks the language to read, and Get
 * falls back step by step when a text is missing.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"

namespace engine {
namespace {

// Each term but the first lacks something: "Shop" has no Russian, "Only" no English, and "Blank"
// has an empty Russian text, which counts as missing.
constexpr const char* kTable = R"({
  "Menu/Play": { "en": "Play", "ru": "Играть" },
  "Menu/Shop": { "en": "Shop" },
  "Menu/Only": { "ru": "Только" },
  "Menu/Blank": { "en": "Blank", "ru": "" }
})";

TEST(Localization, FallsBackFromCurrentToEnglishToTheKey) {
    LocalizationTable table;
    ASSERT_TRUE(table.AddFromJson(kTable));
    ASSERT_TRUE(table.SetLanguage("ru"));

    struct Case { const char* term; const char* expected; };
    for (Case c : {Case{"Menu/Play", "Играть"}, Case{"Menu/Shop", "Shop"}, Case{"Menu/Blank", "Blank"},
                   Case{"Menu/Missing", "Menu/Missing"}, Case{"Menu/Only", "Только"}}) {
        EXPECT_EQ(table.Get(c.term), c.expected) << c.term;
    }
    table.SetLanguage("en");
    // The fallback goes to English and never to another language, so a term with only Russian text
    // shows its key.
    EXPECT_EQ(table.Get("Menu/Only"), "Menu/Only");
    EXPECT_EQ(table.KnownLanguages(), (std::vector<std::string>{"en", "ru"}));
}

TEST(Localization, MergesTablesAndRejectsMalformedOnesWhole) {
    LocalizationTable table;
    ASSERT_TRUE(table.AddFromJson(kTable));
    ASSERT_TRUE(table.AddFromJson(R"({ "Menu/Play": { "en": "Start" }, "Card/Name_Sword": { "de": "Schwert" } })"));
    EXPECT_EQ(table.Get("Menu/Play"), "Start");
    EXPECT_TRUE(table.HasTerm("Card/Name_Sword"));
    // English comes first although "de" sorts before it.
    EXPECT_EQ(table.KnownLanguages(), (std::vector<std::string>{"en", "de", "ru"}));

    // In the third table a valid "Menu/Play" stands before the bad "B", so applying entries while
    // still checking would change "Start" to "X".
    for (const char* bad : {"[1]", "{\"A\": \"text\"}", "{\"Menu/Play\": {\"en\": \"X\"}, \"B\": {\"en\": 5}}", "{"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(table.AddFromJson(bad));
    }
    EXPECT_EQ(table.Get("Menu/Play"), "Start") << "a rejected table changes nothing";
    auto status = table.AddFromJson("{\"Menu/Bad\": {\"en\": 5}}");
    EXPECT_NE(status.error().find("Menu/Bad"), std::string::npos) << status.error();
}

TEST(Localization, LanguageChangeNotifiesCurrentListeners) {
    LocalizationTable table;
    std::vector<std::string> heard;
    auto first = table.AddLanguageListener([&](const std::string& code) { heard.push_back("first:" + code); });
    // Declared before the call because the listener captures it by reference and needs the id that
    // the call returns.
    ILocalization::ListenerId second = 0;
    second = table.AddLanguageListener([&](const std::string& code) {
        heard.push_back("second:" + code);
        table.RemoveLanguageListener(second);  // removing itself while being told is fine
    });

    EXPECT_TRUE(table.SetLanguage("ru"));
    EXPECT_TRUE(table.SetLanguage("ru"));  // same language: nothing to tell
    EXPECT_FALSE(table.SetLanguage(""));
    EXPECT_EQ(table.CurrentLanguage(), "ru");
    table.RemoveLanguageListener(first);
    table.SetLanguage("en");
    // Each listener hears "ru" once: the repeated and empty codes notify no one, and both
    // listeners are gone before "en".
    EXPECT_EQ(heard, (std::vector<std::string>{"first:ru", "second:ru"}));
}

}  // namespace
}  // namespace engine
