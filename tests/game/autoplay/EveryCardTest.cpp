// Every card of the content in a bot battle: each hero card on a hero's table beside its start
// cards (the heroes take turns), each enemy card on the enemy's (beside a plain hit), and every
// battle ends in time. A card that gives
// dice back without limit (the Mirror: a 5 flips to a 2 and back) must not keep either player
// playing forever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/TempFolder.h"
#include "game/autoplay/Autoplay.h"
#include "game/content/ContentLoader.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

TEST(EveryCard, EachCardOfTheContentPlaysInABotBattleThatEnds) {
  const fs::path shipped = PIPS_CONTENT_DIR;
  const json cards = ReadJson(shipped / "cards.json");
  std::vector<std::string> heroCards, enemyCards;
  for (const json& card : cards["cards"]) {
    if (card["name_en"] == kNullItemName) continue;
    (card["isHeroCard"].get<bool>() ? heroCards : enemyCards).push_back(card["name_en"].get<std::string>());
  }
  ASSERT_FALSE(heroCards.empty());
  ASSERT_FALSE(enemyCards.empty());
  const char* heroes[] = {"Knight", "Sharper", "Enchantress"};
  const std::size_t battles = std::max(heroCards.size(), enemyCards.size());
  for (std::size_t i = 0; i < battles; ++i) {
    const std::string heroCard = heroCards[i % heroCards.size()];
    const std::string enemyCard = enemyCards[i % enemyCards.size()];
    const std::string hero = heroes[i % 3];
    engine::testing::TempFolder dir;
    fs::copy(shipped, dir.path(), fs::copy_options::recursive);
    json heroesDoc = ReadJson(shipped / "heroes.json");
    for (json& h : heroesDoc["heroes"])  // beside the hero's own start cards: a lone shield never wins
      if (h["name_en"] == hero) h["startCard"].push_back(heroCard);
    std::ofstream(dir.path() / "heroes.json", std::ios::trunc) << heroesDoc.dump(1);  // replaces the copy
    json enemiesDoc = ReadJson(shipped / "enemies.json");
    for (json& e : enemiesDoc["enemies"])
      if (e["name_en"] == "Goblin")  // with a plain hit beside it: a lone shield or heal never wins, nor loses
        e["listCards"] = enemyCard == "Slash" ? json::array({"Slash"}) : json::array({enemyCard, "Slash"});
    std::ofstream(dir.path() / "enemies.json", std::ios::trunc) << enemiesDoc.dump(1);

    AutoplayRunner runner(dir.path().string());
    const std::size_t nodes = runner.NodeCount();
    for (std::uint64_t seed : {std::uint64_t{7} + i, std::uint64_t{1000} + i}) {
      const BattleOutcome o = runner.Play(hero, "Goblin", seed, 1800.0);
      EXPECT_FALSE(o.stuck) << hero << " with " << heroCard << " against a Goblin with " << enemyCard << ", seed "
                            << seed << ": " << FormatOutcome(o);
      EXPECT_TRUE(o.heroHp == 0 || o.enemyHp == 0) << FormatOutcome(o);
      EXPECT_EQ(runner.NodeCount(), nodes);
    }
  }
}

}  // namespace
}  // namespace game
