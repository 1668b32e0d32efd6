// The rules every card list keeps (table: 6 places, bag: 24, both three places wide): lists
// never change length, empty places hold "Null_Item", and a size-2 card stands at its upper
// place and covers the place three further on, which holds "Null_Item" but counts as taken.
#pragma once

#include <span>
#include <vector>

#include "game/data/AssetItem.h"

namespace game {

using CardList = std::span<const AssetItem*>;
using ConstCardList = std::span<const AssetItem* const>;

inline constexpr int kPlacesPerRow = 3;

// True for an empty place: "Null_Item" (or a place not yet filled).
bool IsEmptyCard(const AssetItem* card);

// The place a card at `index` covers below itself, or -1 for a card of size 0 or 1.
int CoveredPlace(int index, const AssetItem& card);

// True when `index` holds a card or is covered by the size-2 card above it.
bool IsPlaceTaken(ConstCardList list, int index);

// Occupancy of every place, covered places included.
std::vector<bool> TakenPlaces(ConstCardList list);

// True when `card` can stand at `index`: its place (and the one below, for size 2) exist
// and are free.
bool CanPlace(ConstCardList list, int index, const AssetItem& card);

// Puts `card` at `index` and "Null_Item" into the place it covers. Returns false and
// changes nothing when the card does not fit there.
bool PlaceCard(CardList list, int index, const AssetItem& card, const AssetItem& nullItem);

// Empties `index` (writes "Null_Item"); a card's covered place already holds "Null_Item".
// Returns the card that stood there, or null when the place was empty.
const AssetItem* RemoveCard(CardList list, int index, const AssetItem& nullItem);

// Writes "Null_Item" into every place.
void ClearCards(CardList list, const AssetItem& nullItem);

// Number of places holding a card (covered places not counted).
int CountCards(ConstCardList list);

}  // namespace game
