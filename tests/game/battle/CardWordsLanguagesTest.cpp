// A hero card's rules line in every language: the sentence naming the slot's dice goes, and a
// long description is cut between characters, never inside one, at about three short lines.
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "game/content/ContentLoader.h"
#include "game/core/LanguageCodes.h"
#include "game/scenes/BattleTemplates.h"

namespace game::testing {
namespace {

bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

TEST(CardWordsLanguages, RulesLinesDropTheDiceSentenceAndCutBetweenCharacters) {
  const Content content = LoadContent(PIPS_CONTENT_DIR);
  engine::LocalizationTable table{"en"};
  for (const LocalizedText& t : content.Texts()) table.SetText(t.term, t.language, t.text);
  for (std::string_view code : LANGUAGE_CODES) {
    table.SetLanguage(code);
    for (const AssetItem* card : content.Cards()) {
      if (card->IsNullItem()) continue;
      const std::string line = RulesLine(table, card->Name_En());
      EXPECT_TRUE(ValidUtf8(line)) << code << " " << card->Name_En();
      EXPECT_LE(line.size(), 130u) << code << " " << card->Name_En();
    }
    // "Dice 1-3. Deal damage. Usable twice per turn.": the plaque already says 1-3.
    const std::string dagger = RulesLine(table, "Dagger");
    EXPECT_EQ(dagger.find("1-3"), std::string::npos) << code << ": " << dagger;
    // "Even: deal damage. Odd: gain Defense.": both halves are the card's rules.
    EXPECT_EQ(RulesLine(table, "Knight Strike").rfind(table.Get("Card/Descr_Knight Strike").substr(0, 6), 0), 0u) << code;
    // "Odd dice. Poison the enemy by the die.": the plaque says odd.
    const std::string poison = RulesLine(table, "Poison Vial");
    EXPECT_EQ(poison.find(table.Get("Battle/Slot odd")), std::string::npos) << code << ": " << poison;
  }
}

}  // namespace
}  // namespace game::testing
