/*
 * Fills a card's view from an item, skipping parts that are not set; an empty picture name leaves
 * the sprite already shown.
 */
#include "game/battle/TakeDataCards.h"

#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetItem.h"

namespace game {

void TakeDataCards::Render(const AssetItem& item) {
  if (_refreshName && _nameCard) _nameCard->text = localization_.Get("Card/Name_" + item.Name_En());
  if (_bgCard && !item.BackGroundCard().empty()) _bgCard->sprite = item.BackGroundCard();
  if (_bgCell && !item.BackGroundCell().empty()) _bgCell->sprite = item.BackGroundCell();
}

}  // namespace game
