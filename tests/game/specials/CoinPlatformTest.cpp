// The Knight's coin platforms on a map: the food is switched off, a coin lies there, and standing
// on it pays once.
#include "game/map/FoodPlatform.h"
#include "game/map/MapFixture.h"
#include "game/specials/ModMidasKnight.h"

namespace game {
namespace {

using testing::MapFixture;
using testing::MapText;

TEST(CoinPlatform, StandingOnACoinPaysOnce) {
  const std::string map = MapText{}
                              .Add("Platform_0", 0, 0, "1, 2")
                              .Add("Food_1", -300, 0, "0", R"({"kind": "food", "hp": 5, "coins": true})")
                              .Add("Teleport_2", 300, 0, "0", R"({"kind": "teleport"})")
                              .Json();
  MapFixture fixture({{"Test_A", map}});
  DataHero& hero = fixture.Records().dataHero;
  engine::Node* room = fixture.Platform("Food_1")->GetChild(0);
  ASSERT_NE(room, nullptr);
  auto* coin = room->GetComponent<ModMidasKnight>();
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(room->GetComponent<FoodPlatform>()->switchedOff);
  ASSERT_NE(coin->objParticle.Get(), nullptr);
  hero.HP = hero.maxHP - 3;
  const int money = hero.Money;
  fixture.Walk("Food_1");
  EXPECT_GE(hero.Money, money + 1);
  EXPECT_LE(hero.Money, money + 3);
  EXPECT_EQ(hero.HP, hero.maxHP - 3);  // coins, not food
  const int paid = hero.Money;
  fixture.Walk("Platform_0");
  fixture.Walk("Food_1");
  EXPECT_EQ(hero.Money, paid);
  EXPECT_EQ(fixture.Platform("Food_1")->ChildCount(), 0u);  // the coin is gone
}

}  // namespace
}  // namespace game
