// A card's battle template: which dice its slot takes, how often it can be used, its worth to
// the enemy, an optional countdown and the three action lists that card activation raises.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace game {

class AssetEffect;

// The class of die values a slot accepts, on top of its range.
enum class TypeCell { All = 0, Even = 1, Odd = 2 };

// A constant argument of an action, as authored ("DiceyDemage(true)", "DestroyCard(0.5)").
using CardArgument = std::variant<int, bool, float>;

// One listener of an action list: a name from the card vocabulary and its constant arguments.
struct CardAction {
  std::string name;
  std::vector<CardArgument> args;
  friend bool operator==(const CardAction&, const CardAction&) = default;
};

struct CardTemplate {
  std::string name;  // the card's English name, or the default card's name
  int minDicey = 1;  // accepted die values, inclusive
  int maxDicey = 6;
  TypeCell typeCell = TypeCell::All;
  int CountLifeCard = 0;  // negative: unlimited uses; 0: gone after its next use
  int MinWorthCard = 0;   // base worth for the enemy's choice of card
  bool isCardCounter = false;
  // The countdown's shared record (its MaxValue is the start value); set when isCardCounter.
  // Shared so the count carries over from turn to turn while the application runs.
  AssetEffect* assetCounter = nullptr;
  std::vector<CardAction> LimitationEvent;  // dispatch operations
  std::vector<CardAction> EventCard;        // actions
  std::vector<CardAction> EffectEvent;      // actions
  std::string pictureFace;  // card face on the battle table
  std::string pictureCell;  // background of the dice slot

  // True when a die of this value fits the slot's range and value class.
  bool Accepts(int value) const {
    if (value < minDicey || value > maxDicey) return false;
    if (typeCell == TypeCell::Even) return value % 2 == 0;
    if (typeCell == TypeCell::Odd) return value % 2 != 0;
    return true;
  }
};

}  // namespace game
