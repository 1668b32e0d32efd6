// content/specials.json: the shipped file loads and links, its names are the ones the specials
// bind, and each kind of authoring mistake stops loading with the file, the record and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"
#include "game/content/MapLoader.h"
#include "game/content/SpecialsVocabulary.h"
#include "game/specials/CombinationCard.h"

namespace game {
namespace {

using nlohmann::json;

// Loads the shipped content, or an edited copy of its texts, and checks how the specials are
// linked or refused. The raw texts come from here, so a test can change one of them before
// LoadContentFromText turns them into Content. The tests of good content look at the result, while
// the test of mistakes spoils one thing per load and compares the start of the error's message.
ContentTexts ShippedTexts() { return ReadContentTexts(PIPS_CONTENT_DIR); }

TEST(SpecialsContent, ShippedFileLoadsAndLinks) {
  const Content content = LoadContent(PIPS_CONTENT_DIR);
  const AssetSpecials& specials = content.Specials();
  // A fatal check, because the optional is dereferenced at the end of the test.
  ASSERT_TRUE(specials.combinationCard.has_value());
  const AssetHeroes* sharper = content.FindHero("Sharper");
  ASSERT_NE(sharper, nullptr);
  EXPECT_TRUE(specials.IsCombinationCard(sharper->DefaultCard()));
  // The Knight's default card is the counterexample: without it, a check that accepted every card
  // would pass.
  EXPECT_FALSE(specials.IsCombinationCard(content.FindHero("Knight")->DefaultCard()));
  EXPECT_EQ(specials.combinationCard->spells_2[0], "Combination_2_Spell_1");
}

TEST(SpecialsContent, EveryCombinationSpellNameBinds) {
  // The loader's vocabulary and the card's actions are separate lists. This catches a name that
  // content may use but the card cannot cast; it does not look for actions missing from the
  // vocabulary.
  for (std::string_view name : CombinationSpellNames()) EXPECT_TRUE(CombinationCard::HasSpellAction(name)) << name;
  EXPECT_FALSE(CombinationCard::HasSpellAction("Combination_4_Spell_1"));
}

TEST(SpecialsContent, NoSpecialsFileMeansNoSpecials) {
  ContentTexts texts = ShippedTexts();
  // Empty text has to count as having no specials, not as broken JSON, and the rest of the content
  // must still load without them.
  texts.specials.clear();
  const Content content = LoadContentFromText(texts);
  EXPECT_FALSE(content.Specials().combinationCard.has_value());
  EXPECT_TRUE(content.Specials().modifiers.empty());
}

// One mistake: a label for the test's output, an edit made in place on the parsed document, and
// the text with which the error must begin.
struct BadCase {
  const char* what;
  std::function<void(json&)> change;
  const char* message;
};

TEST(SpecialsContent, AuthoringMistakesStopLoadingWithFileRecordAndField) {
  // The edits address the shipped file by position: modifiers 0, 1 and 2 are the Knight, the
  // Sharper and the Enchantress, so reordering them there breaks these cases. Indices count from
  // zero, in the messages too, so episodes[3] is the fourth episode. Erasing entry 5 of the six
  // episodes leaves five, hence "needs exactly 6 entries, has 5".
  const std::vector<BadCase> cases = {
      {"pattern value above 6", [](json& d) { d["combinationCard"]["oddValues"][2] = 7; },
       "specials.json: combination card: field \"oddValues[2]\": must be a die value between 1 and 6, got 7"},
      {"pattern value below 1", [](json& d) { d["combinationCard"]["evenValues"][0] = 0; },
       "specials.json: combination card: field \"evenValues[0]\": must be a die value between 1 and 6, got 0"},
      {"even value in the odd set", [](json& d) { d["combinationCard"]["oddValues"][1] = 4; },
       "specials.json: combination card: field \"oddValues[1]\": 4 is not odd"},
      {"a set of two values", [](json& d) { d["combinationCard"]["evenValues"].erase(2); },
       "specials.json: combination card: field \"evenValues\": needs exactly 3 entries, has 2"},
      {"unknown spell action", [](json& d) { d["combinationCard"]["spells_3"][1] = "Combination_3_Spell_9"; },
       "specials.json: combination card: field \"spells_3[1]\": unknown spell action \"Combination_3_Spell_9\""},
      {"combination card of an unknown default card", [](json& d) { d["combinationCard"]["defaultCard"] = "Trick"; },
       "specials.json: combination card: field \"defaultCard\": no default card \"Trick\" in cards.json"},
      {"misspelt field", [](json& d) { d["combinationCard"]["spell_1"] = json::array(); },
       "specials.json: combination card: field \"spell_1\": unknown field"},
      {"unknown operation", [](json& d) { d["modifiers"][0]["episodes"][3]["OnStartBattle"][0] = "SetUpHpEnemy"; },
       "specials.json: modifier \"Knight\": field \"episodes[3].OnStartBattle[0]\": unknown operation \"SetUpHpEnemy\""},
      {"another hero's operation", [](json& d) { d["modifiers"][0]["episodes"][2]["OnStartSpawnDice"] = {"SetStartSpawnDice"}; },
       "specials.json: modifier \"Knight\": field \"episodes[2].OnStartSpawnDice[0]\": \"SetStartSpawnDice\" is another hero's operation"},
      {"an operation in the wrong hook", [](json& d) { d["modifiers"][1]["episodes"][3]["OnStartGame"] = {"SetUpHpEnemy_Episode_5"}; },
       "specials.json: modifier \"Sharper\": field \"episodes[3].OnStartGame[0]\": \"SetUpHpEnemy_Episode_5\" does not belong in OnStartGame"},
      {"spell pool with an enemy card", [](json& d) { d["modifiers"][2]["AllCardsEnchantress"][1] = "Claw"; },
       "specials.json: modifier \"Enchantress\": field \"AllCardsEnchantress[1]\": \"Claw\" is not a hero card"},
      {"an operation without its data", [](json& d) { d["modifiers"][0].erase("startHealth_Episode_3"); },
       "specials.json: modifier \"Knight\": field \"startHealth_Episode_3\": missing: SetHealth_Episode_3 needs it"},
      {"the Knight's data in another hero", [](json& d) { d["modifiers"][1]["startCard_Episode_2"] = {"Knife"}; },
       "specials.json: modifier \"Sharper\": field \"startCard_Episode_2\": unknown field"},
      {"five episodes", [](json& d) { d["modifiers"][1]["episodes"].erase(5); },
       "specials.json: modifier \"Sharper\": field \"episodes\": needs exactly 6 entries, has 5"},
  };
  const ContentTexts shipped = ShippedTexts();
  for (const BadCase& bad : cases) {
    // A fresh copy for each case keeps the mistakes apart; otherwise an earlier one could raise
    // its error before the one being tested.
    ContentTexts texts = shipped;
    json doc = json::parse(texts.specials);
    bad.change(doc);
    texts.specials = doc.dump();
    try {
      LoadContentFromText(texts);
      // Reached only when loading did not throw. It records the failure without ending the test,
      // so the remaining cases still run.
      ADD_FAILURE() << bad.what << ": loaded without an error";
    } catch (const ContentError& error) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test: the error may say more after the expected text, but nothing before it.
      EXPECT_EQ(std::string(error.what()).rfind(bad.message, 0), 0u)
          << bad.what << "\n  got: " << error.what() << "\n  want: " << bad.message;
    }
  }
}

}  // namespace
}  // namespace game
