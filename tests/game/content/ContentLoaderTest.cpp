// Start-up content: the shipped files load cleanly, and each kind of authoring mistake stops
// loading with a message that names the file, the record and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"

namespace game {
namespace {

using nlohmann::json;

// Binary mode keeps the bytes and line ends as they are on disk. A path that cannot be opened
// gives an empty string instead of an exception, so a README that cannot be read shows up in the
// picture test as searches that find nothing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads the folder again on each call and returns a value of its own, so a test may spoil the
// texts in memory without changing the files or what another test sees.
ContentTexts ShippedTexts() { return ReadContentTexts(PIPS_CONTENT_DIR); }


TEST(ContentLoader, ShippedContentLoadsAndLinks) {
  Content content = LoadContent(PIPS_CONTENT_DIR);

  // The names are used as exact keys for both the hero and its story. The hero pointer is asserted
  // before it is used, since an unknown name gives null. Eight health entries is the same minimum
  // that the "level table of 7 entries" case below expects the loader to enforce.
  for (const char* name : {"Knight", "Sharper", "Enchantress"}) {
    const AssetHeroes* hero = content.FindHero(name);
    ASSERT_NE(hero, nullptr) << name;
    EXPECT_NE(hero->DefaultCard(), nullptr);
    EXPECT_NE(content.FindStoryOf(name), nullptr);
    EXPECT_GE(hero->LevelHealth().size(), 8u);
  }
  EXPECT_EQ(content.FindHero("knight"), nullptr);  // identity is the exact English name

  const AssetEnemy* boss = content.FindEnemy("Red Dragon");
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isBoss());
  EXPECT_TRUE(boss->Figure().has_value());
  // The empty card takes no places: size 0 is the low end of the 0 to 2 range that sizeIcon is
  // held to.
  EXPECT_EQ(content.NullItem().SizeIcon(), 0);

  // Records keep pointing at each other after the Content object moves.
  Content moved = std::move(content);
  // From here on lookups go through `moved`, because `content` has given up its state and must not
  // be read again.
  const AssetItem* sword = moved.FindCard("Sword");
  ASSERT_NE(sword, nullptr);
  // Compares addresses, not names. The upgrade link has to lead to the very record that a lookup
  // by name returns, so a link to a copy, or to a place the record has left, fails here.
  EXPECT_EQ(sword->NextCard(), moved.FindCard("Fire Sword"));

  // Every card finds its own template, and a saved index finds the card back.
  DataCards dataCards;
  // The templates have to be filled in before PatternOf or FindHeroCard is asked anything;
  // `dataCards` starts out empty.
  moved.FillDataCards(dataCards);
  // Remembers the indices met so far. insert() reports false in `second` for a value already
  // present, so two hero cards that share an idxPatternCard fail at the second one. Cards that are
  // not hero cards are left out of this check.
  std::set<int> heroIndices;
  for (const AssetItem* card : moved.Cards()) {
    // The empty card is part of Cards(), but it is not expected to have a template, so it is
    // passed over before the null check.
    if (card->IsNullItem()) continue;
    const CardTemplate* pattern = dataCards.PatternOf(*card);
    ASSERT_NE(pattern, nullptr) << card->Name_En();
    EXPECT_EQ(pattern->name, card->Name_En());
    if (card->isHeroCard()) {
      EXPECT_TRUE(heroIndices.insert(card->IdxPatternCard()).second);
      // Closes the round trip a saved game depends on: card to index, then index back to the same
      // card object. A duplicate or shifted index would bring back another card.
      EXPECT_EQ(dataCards.FindHeroCard(card->IdxPatternCard()), card);
    }
  }
  const AssetItem* hourglass = moved.FindCard("Hourglass");
  ASSERT_NE(hourglass, nullptr);
  const CardTemplate* countdown = dataCards.PatternOf(*hourglass);
  // Asserted, not merely expected, because the next line follows assetCounter, which is read here
  // only for a card marked as a counter. The value 10 is the start value of the shipped Hourglass,
  // so rebalancing that card means changing this test too.
  ASSERT_TRUE(countdown->isCardCounter);
  EXPECT_EQ(countdown->assetCounter->MaxValue(), 10);

  EXPECT_EQ(moved.Effect(EffectKind::Poison, true).Name(), "Poison");
  // The flag picks one of two records of the same effect kind. Comparing addresses shows that they
  // are separate objects, even if their contents were alike.
  EXPECT_NE(&moved.Effect(EffectKind::Poison, true), &moved.Effect(EffectKind::Poison, false));
}

TEST(ContentLoader, ReadmeListsEveryPictureTheContentUses) {
  const Content content = LoadContent(PIPS_CONTENT_DIR);
  const std::string readme = ReadText(std::string(PIPS_CONTENT_DIR) + "/README.md");
  // The backticks are part of the searched text, so a picture counts as listed only when the
  // README quotes its whole name. A README holding `ab` does not satisfy a search for `a`.
  for (const std::string& picture : content.PictureNames())
    EXPECT_NE(readme.find("`" + picture + "`"), std::string::npos) << picture;
}

TEST(ContentLoader, MissingFolderNamesTheFile) {
  try {
    // With the whole folder absent every content file is missing, so the expected name also fixes
    // which one is reported first: heroes.json. An exception of another type is not caught here
    // and fails the test.
    LoadContent("/nonexistent/content");
    FAIL() << "no error";
  } catch (const ContentError& error) {
    EXPECT_EQ(error.File(), "heroes.json");
  }
}

// Thirteen languages for every term: en and ru in localization.json, the other eleven in their
// own files; each missing or stale text stops start-up naming the language file and the term.
TEST(ContentLoader, EveryTermHasAllThirteenLanguages) {
  const ContentTexts shipped = ShippedTexts();
  EXPECT_EQ(shipped.languages.size(), 11u);
  const Content content = LoadContentFromText(shipped);
  // The raw table is parsed apart from the loader, which gives an independent count of terms to
  // compare the loaded texts with.
  const json table = json::parse(shipped.localization);
  // A set per term, so a language delivered twice counts once. Reaching 13 therefore means 13
  // different languages and not merely 13 records.
  std::map<std::string, std::set<std::string>> languagesOf;
  for (const LocalizedText& t : content.Texts()) {
    EXPECT_FALSE(t.text.empty()) << t.term << " " << t.language;
    languagesOf[t.term].insert(t.language);
  }
  EXPECT_EQ(languagesOf.size(), table.size());
  for (const auto& [term, codes] : languagesOf) EXPECT_EQ(codes.size(), 13u) << term;

  // A translation that comes before its term is left out, and stops nothing.
  ContentTexts early = shipped;
  // The key goes into the Korean file alone and not into localization.json, which is what makes it
  // a translation without a term. The reverse, a term without a translation, is an error and is
  // covered by the next test.
  json korean = json::parse(early.languages.at("ko"));
  korean["Menu/Coming"] = "곧";
  early.languages.at("ko") = korean.dump();
  const Content loaded = LoadContentFromText(early);
  for (const LocalizedText& t : loaded.Texts()) EXPECT_NE(t.term, "Menu/Coming");
}

TEST(ContentLoader, ALanguageFileLackingATermStopsStartUp) {
  struct Case {
    const char* what;
    std::function<void(ContentTexts&)> change;
    const char* message;
  };
  // Parses one language file, applies the change and writes it back as text, so the loader meets
  // the mistake as it would on disk. at() throws for a code that is not loaded, where operator[]
  // would quietly add a new file and test something else.
  const auto edit = [](ContentTexts& texts, const char* code, const std::function<void(json&)>& change) {
    json doc = json::parse(texts.languages.at(code));
    change(doc);
    texts.languages.at(code) = doc.dump();
  };
  // Several of these lambdas hold `edit` by reference, so the list must not outlive this function.
  const std::vector<Case> cases = {
      {"a term without its German text",
       [&](ContentTexts& t) { edit(t, "de", [](json& d) { d.erase("Battle/Victory"); }); },
       "localization/de.json: term \"Battle/Victory\": no text"},
      {"an empty Japanese text", [&](ContentTexts& t) { edit(t, "ja", [](json& d) { d["Menu/Level"] = ""; }); },
       "localization/ja.json: term \"Menu/Level\": must be a text that is not empty"},
      {"a number for a text", [&](ContentTexts& t) { edit(t, "ar", [](json& d) { d["Menu/Level"] = 3; }); },
       "localization/ar.json: term \"Menu/Level\": must be a text that is not empty"},
      {"a new term added in en and ru only",
       [](ContentTexts& t) {
         // None of the eleven language files has the new term, Arabic included, yet the expected
         // message names German. The case thus also pins which language is reported first, and
         // that is not the alphabetical order of the codes.
         json doc = json::parse(t.localization);
         doc["Menu/New"] = {{"en", "New"}, {"ru", "Новое"}};
         t.localization = doc.dump();
       },
       "localization/de.json: term \"Menu/New\": no text"},
      {"a language file that is missing", [](ContentTexts& t) { t.languages.erase("hi"); },
       "localization/hi.json: missing"},
      {"a language file that is a list", [](ContentTexts& t) { t.languages.at("zh") = "[]"; },
       "localization/zh.json: the file must hold one JSON object"},
      {"a language file that is broken JSON", [](ContentTexts& t) { t.languages.at("tr") = "{\"a\": "; },
       "localization/tr.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // Fresh texts for each case, so that one mistake cannot hide or cause the error of the next.
    ContentTexts texts = ShippedTexts();
    c.change(texts);
    try {
      LoadContentFromText(texts);
      // ADD_FAILURE records the miss and lets the loop go on, so one run reports every case that
      // fails. FAIL would leave the test at the first.
      ADD_FAILURE() << c.what << ": loaded without an error";
    } catch (const ContentError& error) {
      // rfind with position 0 can match at the very start only, which makes this a prefix test.
      // The loader may add detail after the expected text, such as the JSON parser's own words
      // after "not valid JSON".
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
          << c.what << "\n  got: " << error.what() << "\n  want: " << c.message;
    }
  }
}

// Returns a reference into `list`, so an edit through it changes the document itself; it holds
// only until the array is resized. The first match wins. With no match it throws, and as the edits
// run outside the try blocks, a renamed fixture record fails the test instead of passing as a
// loader error.
json& Named(json& list, const std::string& name, const char* key = "name_en") {
  for (json& record : list)
    if (record[key] == name) return record;
  throw std::runtime_error("fixture has no " + name);
}

// `file` is a pointer to a member and says which of the texts to spoil. A null `change` asks for
// broken JSON instead of an edit. `message` is the start of the expected error, not all of it.
struct BadCase {
  const char* what;
  std::string ContentTexts::*file;
  std::function<void(json&)> change;
  const char* message;
};

TEST(ContentLoader, AuthoringMistakesStopLoadingWithFileRecordAndField) {
  // The edits lean on the shipped data. Erasing entry 7 leaves 7 health values only if the Knight
  // has exactly 8, and erasing entry 6 leaves 6 choices only if the Sharper has 7. Sword has to
  // own index 0, and Null_Item has to stay the last card in cards.json, since that case removes
  // the last record.
  const std::vector<BadCase> cases = {
      {"unknown action", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["EventCard"][0] = "DiceyDamage(true)"; },
       "cards.json: card \"Sword\": field \"EventCard[0]\": unknown action \"DiceyDamage\""},
      {"argument of the wrong type", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["EventCard"][0] = "DiceyDemage(3)"; },
       "cards.json: card \"Sword\": field \"EventCard[0]\": \"DiceyDemage\" takes true or false, got \"3\""},
      {"integer argument given a fraction", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Iron Shield")["template"]["EventCard"][0] = "DiceyAdditional(1.5)"; },
       "cards.json: card \"Iron Shield\": field \"EventCard[0]\": \"DiceyAdditional\" takes an integer, got \"1.5\""},
      {"too many arguments", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Mirror")["template"]["EventCard"][0] = "DiceFlip(1)"; },
       "cards.json: card \"Mirror\": field \"EventCard[0]\": \"DiceFlip\" takes 0 arguments, got 1"},
      {"missing argument", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["EventCard"][0] = "DiceyDemage()"; },
       "cards.json: card \"Sword\": field \"EventCard[0]\": \"DiceyDemage\" takes 1 argument, got 0"},
      {"dispatch operation in an action list", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["EffectEvent"] = {"Start_AllEvents()"}; },
       "cards.json: card \"Sword\": field \"EffectEvent[0]\": \"Start_AllEvents\" is a dispatch operation: it belongs in LimitationEvent"},
      {"slot value out of range", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["maxDicey"] = 7; },
       "cards.json: card \"Sword\": field \"maxDicey\": must be between 1 and 6"},
      {"slot accepts no value", &ContentTexts::cards,
       [](json& d) {
         // Both bounds are legal and in order, but 3 is the one value between them and it is odd.
         // This gets past the range checks and reaches the check that looks at bounds and typeCell
         // together.
         auto& t = Named(d["cards"], "Sword")["template"];
         t["minDicey"] = 3;
         t["maxDicey"] = 3;
         t["typeCell"] = "Even";
       },
       "cards.json: card \"Sword\": field \"typeCell\": no Even value lies between minDicey and maxDicey"},
      {"size out of range", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["sizeIcon"] = 3; },
       "cards.json: card \"Sword\": field \"sizeIcon\": must be between 0 and 2"},
      {"missing field", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword").erase("uiIcon"); },
       "cards.json: card \"Sword\": field \"uiIcon\": missing"},
      {"misspelt field", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["template"]["maxDice"] = 6; },
       "cards.json: card \"Sword\": field \"maxDice\": unknown field"},
      {"duplicate hero card index", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Fire Sword")["idxPatternCard"] = 0; },
       "cards.json: card \"Fire Sword\": field \"idxPatternCard\": 0 is already used by hero card \"Sword\""},
      {"countdown without its start value", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Hourglass")["template"].erase("counter"); },
       "cards.json: card \"Hourglass\": field \"counter\": missing: Start_Counter needs the countdown's start value"},
      {"upgrade to an unknown card", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Sword")["nextCard"] = "Excalibur"; },
       "cards.json: card \"Sword\": field \"nextCard\": no card \"Excalibur\" in cards.json"},
      {"upgrade of another size", &ContentTexts::cards,
       [](json& d) { Named(d["cards"], "Wooden Shield")["nextCard"] = "Iron Shield"; },
       "cards.json: card \"Wooden Shield\": field \"nextCard\": \"Iron Shield\" takes 2 places and \"Wooden Shield\" 1: "
       "an improved card takes the places of the card it improves"},
      {"no empty card", &ContentTexts::cards,
       [](json& d) { d["cards"].erase(d["cards"].size() - 1); },
       "cards.json: card \"Null_Item\": missing: every card list needs it"},
      {"broken JSON", &ContentTexts::cards, nullptr, "cards.json: not valid JSON"},
      {"start card that does not exist", &ContentTexts::heroes,
       [](json& d) { Named(d["heroes"], "Knight")["startCard"][0] = "Excalibur"; },
       "heroes.json: hero \"Knight\": field \"startCard[0]\": no card \"Excalibur\" in cards.json"},
      {"level table of 7 entries", &ContentTexts::heroes,
       [](json& d) { Named(d["heroes"], "Knight")["levelHealth"].erase(7); },
       "heroes.json: hero \"Knight\": field \"levelHealth\": needs at least 8 entries, has 7"},
      {"level-up choices of 6 entries", &ContentTexts::heroes,
       [](json& d) { Named(d["heroes"], "Sharper")["cards_option_2"].erase(6); },
       "heroes.json: hero \"Sharper\": field \"cards_option_2\": needs at least 7 entries, has 6"},
      {"enemy playing a hero card", &ContentTexts::enemies,
       [](json& d) { Named(d["enemies"], "Rat")["listCards"][0] = "Sword"; },
       "enemies.json: enemy \"Rat\": field \"listCards[0]\": \"Sword\" is not an enemy card"},
      {"card name without a translation", &ContentTexts::localization,
       [](json& d) { d.erase("Card/Name_Sword"); },
       "localization.json: card \"Sword\": field \"Card/Name_Sword\": term is missing"},
  };

  const ContentTexts shipped = ShippedTexts();
  for (const BadCase& bad : cases) {
    // The files are read once, before the loop; each case spoils a copy of its own.
    ContentTexts texts = shipped;
    // A reference to the chosen member, so both branches below write straight into `texts`.
    std::string& text = texts.*bad.file;
    if (bad.change) {
      json doc = json::parse(text);
      bad.change(doc);
      text = doc.dump();
    } else {
      // Half of the text has lost the closing brace of the outer object, so it cannot parse. An
      // edit on the parsed document could not produce this, because dump() writes valid JSON.
      text.resize(text.size() / 2);
    }
    try {
      LoadContentFromText(texts);
      ADD_FAILURE() << bad.what << ": loaded without an error";
    } catch (const ContentError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(bad.message, 0), 0u)
          << bad.what << "\n  got: " << error.what() << "\n  want: " << bad.message;
    }
  }
}

}  // namespace
}  // namespace game
