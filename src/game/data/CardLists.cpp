/*
 * Works out occupancy from the cards themselves and keeps no separate flags: a place is taken if
 * it holds a card or if the place one row up holds a size-2 card. PlaceCard relies on CanPlace for
 * its checks, and CanPlace relies on IsPlaceTaken, so the cover rule lives in one spot.
 */
#include "game/data/CardLists.h"

namespace game {

namespace {
bool InRange(std::size_t size, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}
}  // namespace

bool IsEmptyCard(const AssetItem* card) { return card == nullptr || card->SizeIcon() == 0; }

int CoveredPlace(int index, const AssetItem& card) {
  return card.SizeIcon() == 2 ? index + kPlacesPerRow : -1;
}

bool IsPlaceTaken(ConstCardList list, int index) {
  if (!InRange(list.size(), index)) return false;
  if (!IsEmptyCard(list[static_cast<std::size_t>(index)])) return true;
  // Place 4 looks at place 1. Places 0 to 2 give a negative index, which InRange rejects, so the
  // top row is never covered.
  const int above = index - kPlacesPerRow;
  return InRange(list.size(), above) && !IsEmptyCard(list[static_cast<std::size_t>(above)]) &&
         list[static_cast<std::size_t>(above)]->SizeIcon() == 2;
}

std::vector<bool> TakenPlaces(ConstCardList list) {
  std::vector<bool> taken(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) taken[i] = IsPlaceTaken(list, static_cast<int>(i));
  return taken;
}

bool CanPlace(ConstCardList list, int index, const AssetItem& card) {
  if (card.SizeIcon() <= 0 || !InRange(list.size(), index) || IsPlaceTaken(list, index))
    return false;
  const int covered = CoveredPlace(index, card);
  // On the six-place table a size-2 card at 1 covers 4 and may fit; at 4 it would cover 7, which
  // does not exist, so it is refused.
  return covered < 0 || (InRange(list.size(), covered) && !IsPlaceTaken(list, covered));
}

bool PlaceCard(CardList list, int index, const AssetItem& card, const AssetItem& nullItem) {
  if (!CanPlace(list, index, card)) return false;
  list[static_cast<std::size_t>(index)] = &card;
  const int covered = CoveredPlace(index, card);
  if (covered >= 0) list[static_cast<std::size_t>(covered)] = &nullItem;
  return true;
}

const AssetItem* RemoveCard(CardList list, int index, const AssetItem& nullItem) {
  if (!InRange(list.size(), index)) return nullptr;
  const AssetItem* card = list[static_cast<std::size_t>(index)];
  // Clearing the upper place also frees the covered one. Called on a covered place, this returns
  // null and the card above stays.
  list[static_cast<std::size_t>(index)] = &nullItem;
  return IsEmptyCard(card) ? nullptr : card;
}

void ClearCards(CardList list, const AssetItem& nullItem) {
  for (auto& place : list) place = &nullItem;
}

int CountCards(ConstCardList list) {
  int count = 0;
  for (const AssetItem* card : list)
    if (!IsEmptyCard(card)) ++count;
  return count;
}

}  // namespace game
