/*
 * Resolves a card's pattern index in both directions. The hero and enemy lists are numbered
 * separately, so the same index can name two different templates; an index outside the chosen list
 * gives null.
 */
#include "game/data/DataCards.h"

namespace game {

const CardTemplate* DataCards::PatternOf(const AssetItem& card) const {
  const auto& list = card.isHeroCard() ? Hero_PatternsCards : Enemy_PatternsCards;
  const int idx = card.IdxPatternCard();
  if (idx < 0 || static_cast<std::size_t>(idx) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(idx)];
}

const AssetItem* DataCards::FindHeroCard(int idxPatternCard) const {
  for (const AssetItem* card : Hero_ItemCards)
    if (card && card->IdxPatternCard() == idxPatternCard) return card;
  return nullptr;
}

}  // namespace game
