/*
 * Turns card templates into the plain records the battle rules work on, and tells whether a die
 * may go into a card and whether a card gives dice back.
 */
#include "game/rules/BattlePieces.h"

#include <string_view>

#include "game/data/AssetEffect.h"

namespace game::rules {

TableCard MakeTableCard(const CardTemplate& card, float x, bool isDefault) {
  TableCard result;
  result.minDicey = card.minDicey;
  result.maxDicey = card.maxDicey;
  result.typeCell = card.typeCell;
  result.CountLifeCard = card.CountLifeCard;
  result.MinWorthCard = card.MinWorthCard;
  result.isCardCounter = card.isCardCounter;
  // Without a counter record both numbers stay 0, whatever isCardCounter says.
  if (card.assetCounter != nullptr) {
    result.counter.countEffect = card.assetCounter->_countEffect;
    result.counter.MaxValue = card.assetCounter->_MaxValue;
  }
  result.isDefault = isDefault;
  result.x = x;
  return result;
}

bool GivesDiceBack(const CardTemplate& card) {
  static constexpr std::string_view kGivers[] = {
      "DiceyRandomReturn",     "DiceyFixedReturn",      "DiceyLowerReturn", "DiceyDublicate",
      "DiceyPlusOneAndReturn", "DiceMinusOneAndReturn", "DiceCut"};
  // Both action lists are searched, and only an exact name counts.
  for (const auto* list : {&card.EventCard, &card.EffectEvent})
    for (const CardAction& action : *list)
      for (std::string_view giver : kGivers)
        if (action.name == giver) return true;
  return false;
}

bool Fits(const TableCard& card, int value) {
  // Both ends belong to the range: for an Even card from 2 to 5, 4 fits, 5 fails on its class and
  // 6 on the range.
  if (value < card.minDicey || value > card.maxDicey) return false;
  switch (card.typeCell) {
    case TypeCell::All: return true;
    case TypeCell::Even: return value % 2 == 0;
    case TypeCell::Odd: return value % 2 != 0;
  }
  return false;
}

}  // namespace game::rules
