// A hero definition as authored: starting health and dice, walking pictures, start cards,
// default card and the level tables that level-ups read.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/CardTemplate.h"
#include "game/data/NonCopyable.h"

namespace game {

// Walking pictures in this order: up-right, down-right, up-left, down-left.
using WalkingPictures = std::array<std::string, 4>;

class AssetHeroes final : private NonCopyable {
 public:
  std::string name_ru;
  std::string name_en;  // identity: "Knight", "Enchantress", "Sharper"
  int hp = 0;
  int numberDice = 0;
  WalkingPictures mov;
  std::vector<const AssetItem*> startCard;
  const CardTemplate* defaultCard = nullptr;
  // Per level, the two cards offered at a level-up; a null first option means no offer.
  std::vector<const AssetItem*> cards_option_1;
  std::vector<const AssetItem*> cards_option_2;
  std::vector<int> levelHealth;      // entry k: maximum health at level k + 1
  std::vector<int> levelExperience;  // entry k: experience level k + 1 needs to advance
  std::vector<bool> levelExtraditionDice;   // entry k: leaving level k + 1 grants a die
  std::vector<bool> levelExtraditionCards;  // entry k: leaving level k + 1 offers a card

  const std::string& Name_ru() const { return name_ru; }
  const std::string& Name_en() const { return name_en; }
  int Hp() const { return hp; }
  int NumberDice() const { return numberDice; }
  const WalkingPictures& Mov() const { return mov; }
  const std::vector<const AssetItem*>& StartCard() const { return startCard; }
  const CardTemplate* DefaultCard() const { return defaultCard; }
  const std::vector<const AssetItem*>& Cards_option_1() const { return cards_option_1; }
  const std::vector<const AssetItem*>& Cards_option_2() const { return cards_option_2; }
  const std::vector<int>& LevelHealth() const { return levelHealth; }
  const std::vector<int>& LevelExperience() const { return levelExperience; }
  const std::vector<bool>& LevelExtraditionDice() const { return levelExtraditionDice; }
  const std::vector<bool>& LevelExtraditionCards() const { return levelExtraditionCards; }
};

}  // namespace game
