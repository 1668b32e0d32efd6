// The card templates the battle builds cards from, indexed by a card's IdxPatternCard, and
// every hero card definition (the save loader finds a card by its index here).
#pragma once

#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/CardTemplate.h"
#include "game/data/NonCopyable.h"

namespace game {

class DataCards : private NonCopyable {
 public:
  // Entry i is the template of the card whose IdxPatternCard is i; null where no card has
  // that index (indices of retired cards stay unused so old saves keep their meaning).
  std::vector<const CardTemplate*> Hero_PatternsCards;
  std::vector<const CardTemplate*> Enemy_PatternsCards;
  std::vector<const AssetItem*> Hero_ItemCards;

  // Template of a card (hero or enemy list chosen by the card's side); null when missing.
  const CardTemplate* PatternOf(const AssetItem& card) const;
  // First hero card with this index, or null.
  const AssetItem* FindHeroCard(int idxPatternCard) const;
};

}  // namespace game
