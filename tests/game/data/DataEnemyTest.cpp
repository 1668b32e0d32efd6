// Loading and clearing the current enemy.
#include <gtest/gtest.h>

#include "game/data/DataEnemy.h"

namespace game {
namespace {

// Takes one enemy through a full cycle: load from the asset, a hit on the working copy, then
// clear. The record mixes two lifetimes: values copied from the asset, which clearing resets, and
// values that clearing leaves alone, namely the map figure's handle, the card places and the
// figure name.
TEST(DataEnemy, ClearDataKeepsPlatformFigureAndCardPlaces) {
  AssetItem bite;
  bite._name_en = "Bite";
  bite._sizeIcon = 1;
  AssetEnemy rat;
  rat._name_en = "Rat";
  rat._hp = 8;
  rat._numberDicey = 1;
  rat._money = 2;
  rat._expirience = 3;
  rat._sprite = "enemy_rat";
  rat._figure = "figure_rat";
  rat._listCards = {&bite};

  DataEnemy data;
  data.Enemy = MapPlatformHandle{7};
  data.PosCardsEnemy[0] = Vector2{0.0f, 300.0f};
  data.PosCardsEnemy[12] = Vector2{450.0f, -300.0f};
  const auto places = data.PosCardsEnemy;

  data.LoadData(rat);
  EXPECT_EQ(data.NowEnemy, &rat);
  EXPECT_EQ(data._name, "Rat");
  EXPECT_EQ(data._hp, 8);
  EXPECT_EQ(data._listCards, std::vector<const AssetItem*>{&bite});
  EXPECT_EQ(data.Figure, "figure_rat");

  data._hp = 3;  // the fight lowers the working copy only
  EXPECT_EQ(rat.Hp(), 8);

  data.ClearData();
  EXPECT_EQ(data.NowEnemy, nullptr);
  EXPECT_TRUE(data._name.empty());
  EXPECT_TRUE(data._sprite.empty());
  EXPECT_TRUE(data._listCards.empty());
  // The loaded values are positive, so one left behind shows in the sum: the lowered health alone
  // would make it 3.
  EXPECT_EQ(data._hp + data._numberDicey + data._lvl + data._money + data._expirience, 0);
  EXPECT_EQ(data.PosCardsEnemy, places);
  EXPECT_EQ(data.Enemy, MapPlatformHandle{7});
  EXPECT_EQ(data.Figure, "figure_rat");
}

}  // namespace
}  // namespace game
