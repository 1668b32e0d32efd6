// The catalog's forgiving reading of values, its settings file and what it refuses to name.
#include <gtest/gtest.h>

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/TempFolder.h"
#include "game/catalog/DictionaryExtensions.h"
#include "game/catalog/GamesDataContainer.h"
#include "game/catalog/OurGamesCache.h"
#include "game/catalog/OurGamesSettings.h"

namespace game::catalog {
namespace {

// Feeds small literals to the catalog's value readers, its container, its picture-name check and
// its settings parser, and compares results, log lines and refusals. The first two tests are one
// path in miniature: text becomes JSON, forgiving readers pull values out of it, and the container
// writes the same values back. The other two cover what may go wrong before any request is made: a
// picture name that would point outside the cache folder, and a settings file with a bad field.
// The tests share no state, and only the last one reads a file from the content folder.
TEST(DictionaryExtensions, ReadsIntegersForgivingly) {
  const auto map = nlohmann::json::parse(
      R"({"whole": 7, "text": " -12 ", "fraction": -2.75, "word": "seven", "flag": true, "none": null, "big": 1e300})");
  struct Case {
    const char* key;
    std::int32_t value;
    const char* error;  // empty: no error line
  };
  // The fallback passed below is 5, so a 5 here means the value was given up, while other numbers
  // mean it was read. Fractions are cut toward zero (-2.75 gives -2) and 1e300 stops at the
  // largest 32-bit value. A missing key falls back in silence, but a null one is logged.
  const Case cases[] = {
      {"whole", 7, ""},
      {"text", -12, ""},
      {"fraction", -2, "Int value was parsed as float for key fraction. Value is -2.75"},
      {"word", 5, "TryParse return false for key word. Value is seven"},
      {"flag", 5, "TryParse return false for key flag. Value is true"},
      {"none", 5, "Value of key none. is null"},
      {"missing", 5, ""},
      {"big", 2147483647, "Int value was parsed as float for key big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::ScopedLogCapture log;
    EXPECT_EQ(DictionaryExtensions::GetInt(&map, c.key, 5), c.value);
    // An empty text means the log must hold nothing at all, so an extra line for a plain value
    // such as 7 also fails.
    if (*c.error) EXPECT_TRUE(log.Contains(c.error));
    else EXPECT_TRUE(log.sink().Lines().empty());
  }
  EXPECT_EQ(DictionaryExtensions::GetInt(nullptr, "whole", 3), 3);
  EXPECT_EQ(DictionaryExtensions::GetString(&map, "whole", ""), "7");
  EXPECT_EQ(DictionaryExtensions::GetString(&map, "missing", "x"), "x");

  nlohmann::json out;
  // With the last argument true, a value equal to the one after it adds no member. The same call
  // with false writes the 0.
  DictionaryExtensions::SetInt(out, "GamesCount", 0, 0, true);
  DictionaryExtensions::SetString(out, "IosUrl", "", "", true);
  // Both forms are accepted because a json object that was never written to is null, not an empty
  // object.
  EXPECT_TRUE(out.is_null() || out.empty());
  DictionaryExtensions::SetInt(out, "GamesCount", 0, 0, false);
  EXPECT_EQ(out, (nlohmann::json{{"GamesCount", 0}}));
}

TEST(GamesDataContainer, WritesBackWhatItReadWithoutEmptyMembers) {
  GamesDataContainer container("Me", nullptr);
  ASSERT_TRUE(container.TryLoadFromJson(
      R"({"GamesCount": 2, "Game0": {"GameName": "A", "ImagePath": "a.png", "AndroidUrl": "https://s.example/?a", "IosUrl": ""},
          "Game1": {"GameName": "B", "AndroidUrl": "http://s.example/?b", "IosUrl": "https://i.example/b"}})"));
  // Game0 loses its empty IosUrl, and Game1, which came without an ImagePath, does not gain an
  // empty one.
  EXPECT_EQ(container.SaveToDictionary(),
            nlohmann::json::parse(R"({"GamesCount": 2, "Game0": {"GameName": "A", "ImagePath": "a.png", "AndroidUrl": "https://s.example/?a"},
                                      "Game1": {"GameName": "B", "AndroidUrl": "http://s.example/?b", "IosUrl": "https://i.example/b"}})"));
  GamesDataContainer empty("Me", nullptr);
  // Empty text and valid JSON that is not an object are both refused without an exception, and the
  // container then saves as an empty object.
  EXPECT_FALSE(empty.TryLoadFromJson(""));
  EXPECT_FALSE(empty.TryLoadFromJson("[1, 2]"));
  EXPECT_FALSE(empty.IsSuccessLoaded);
  EXPECT_EQ(empty.SaveToDictionary(), nlohmann::json::object());
}

TEST(OurGamesCache, NamesThatCouldLeaveTheFolderAreRefused) {
  engine::testing::TempFolder temp;
  engine::DiskDataFolder files(temp.path());
  OurGamesCache cache(files, 32);
  for (const char* good : {"a.png", "pics/b c.png", "x.jpeg"}) EXPECT_EQ(cache.PictureProblem(good), "") << good;
  // Catalog.TXT and version.txt stand for the cache's own files, which a picture must not
  // overwrite, whatever the letter case. The last name has 41 characters against the limit of 32
  // given above.
  for (const char* bad : {"", "/etc/passwd", "../a.png", "a/../../b", "a\\b", "a//b", "./a", "Catalog.TXT",
                          "version.txt", "tab\there", "a-name-that-is-longer-than-thirty-two.png"})
    EXPECT_NE(cache.PictureProblem(bad), "") << bad;
  // The slash stays a separator, while the space, ? and # are escaped. Left bare, ? would start a
  // query and # a fragment, and the server would be asked for a different path.
  EXPECT_EQ(OurGamesCache::RemoteAddress("http://h/x", "pics/b c?.png#1"), "http://h/x/pics/b%20c%3F.png%231");
}

TEST(OurGamesSettings, ReadsTheFileAndNamesTheFieldAtFault) {
  auto good = ParseOurGamesSettings(R"({"rootUrl": "https://games.example/our-games/", "gameName": "Pips", "requestTimeoutSeconds": 3})");
  ASSERT_TRUE(good) << good.error();
  // The closing slash is dropped, since names are joined to the root with a slash of their own.
  EXPECT_EQ(good->rootUrl, "https://games.example/our-games");
  EXPECT_EQ(good->gameName, "Pips");
  EXPECT_EQ(ParseOurGamesSettings("{}")->rootUrl, kUnreachableCatalogUrl);
  // In turn: a scheme other than http or https, an address with a query, an empty name, a zero
  // timeout, a key in the wrong letter case, an array, and JSON that breaks off.
  for (const char* bad : {R"({"rootUrl": "file:///etc"})", R"({"rootUrl": "http://a/?q=1"})", R"({"gameName": ""})",
                          R"({"requestTimeoutSeconds": 0})", R"({"rootURL": "http://a"})", "[]", "{"}) {
    auto parsed = ParseOurGamesSettings(bad);
    EXPECT_FALSE(parsed) << bad;
  }
  // The error must quote the unknown key as it was typed, so a misspelt field can be found in the
  // file.
  EXPECT_NE(ParseOurGamesSettings(R"({"rootURL": "http://a"})").error().find("\"rootURL\""), std::string::npos);
  auto shipped = LoadOurGamesSettings(PIPS_CONTENT_DIR);
  ASSERT_TRUE(shipped) << shipped.error();
  EXPECT_EQ(shipped->rootUrl, kUnreachableCatalogUrl);
}

}  // namespace
}  // namespace game::catalog
