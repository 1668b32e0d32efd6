// The inventory's card lists: fixed lengths, "Null_Item" in empty places, size-2 cards
// covering the place below.
#include <gtest/gtest.h>

#include "game/data/CardLists.h"
#include "game/data/DataInventory.h"

namespace game {
namespace {

struct Cards {
  AssetItem null, small, tall;
  Cards() {
    null._name_en = kNullItemName;
    small._name_en = "Sword";
    small._sizeIcon = 1;
    tall._name_en = "Iron Shield";
    tall._sizeIcon = 2;
  }
};

TEST(CardLists, TallCardAtTableIndexTwoCoversFiveAndLengthsNeverChange) {
  Cards cards;
  DataInventory inventory;
  ClearCards(inventory.Items_Parent, cards.null);
  ClearCards(inventory.Items_Children, cards.null);

  ASSERT_TRUE(PlaceCard(inventory.Items_Parent, 2, cards.tall, cards.null));
  EXPECT_EQ(inventory.Items_Parent[2], &cards.tall);
  EXPECT_EQ(inventory.Items_Parent[5], &cards.null);
  EXPECT_TRUE(IsPlaceTaken(inventory.Items_Parent, 5));
  EXPECT_FALSE(PlaceCard(inventory.Items_Parent, 5, cards.small, cards.null));
  EXPECT_EQ(TakenPlaces(inventory.Items_Parent),
            (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(CountCards(inventory.Items_Parent), 1);

  // A tall card needs the place below: the bottom row cannot take one.
  EXPECT_FALSE(PlaceCard(inventory.Items_Parent, 3, cards.tall, cards.null));
  EXPECT_FALSE(PlaceCard(inventory.Items_Children, 21, cards.tall, cards.null));
  // Nor can it stand above a taken place.
  ASSERT_TRUE(PlaceCard(inventory.Items_Parent, 4, cards.small, cards.null));
  EXPECT_FALSE(PlaceCard(inventory.Items_Parent, 1, cards.tall, cards.null));

  EXPECT_EQ(RemoveCard(inventory.Items_Parent, 2, cards.null), &cards.tall);
  EXPECT_FALSE(IsPlaceTaken(inventory.Items_Parent, 5));
  EXPECT_EQ(RemoveCard(inventory.Items_Parent, 2, cards.null), nullptr);
  EXPECT_TRUE(PlaceCard(inventory.Items_Parent, 5, cards.small, cards.null));

  EXPECT_EQ(inventory.Items_Parent.size(), 6u);
  EXPECT_EQ(inventory.Items_Children.size(), 24u);
  for (const AssetItem* place : inventory.Items_Children) EXPECT_EQ(place, &cards.null);
}

}  // namespace
}  // namespace game
