// The chosen hero during a run: health, dice, level, money, the level tables in force and
// where the hero stands on the map. One instance, shared by every scene.
#pragma once

#include <string>
#include <vector>

#include "game/data/AssetHeroes.h"
#include "game/data/MapPlatformHandle.h"
#include "game/data/NonCopyable.h"
#include "game/data/Vector2.h"

namespace game {

class DataHero : private NonCopyable {
 public:
  std::string Name_Ru;
  std::string Name_En;
  bool IsSelectedNull = false;
  int HP = 0;  // never below 0
  int maxHP = 0;
  int NumberDicey = 0;
  int Level = 1;
  int Experience = 0;
  int ToTheNextLevel = 0;
  int Money = 0;
  const CardTemplate* defaultCard = nullptr;
  std::vector<int> LevelHealth;
  std::vector<int> LevelExperience;
  std::vector<bool> ArrayExtraditionDice;
  std::vector<bool> ArrayExtraditionCards;
  std::vector<const AssetItem*> startListCards;
  std::vector<const AssetItem*> Cards_option_1;
  std::vector<const AssetItem*> Cards_option_2;
  Vector2 heroPosition;
  Vector2 heroMovement;
  MapPlatformHandle startPlatform;
  MapPlatformHandle finishPlatform;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  int countAbility = 0;
  bool activAbility = false;

  // Run start: copies the definition's names, health, dice, default card, level tables and
  // card lists. Money, Level and Experience are left to the map counters.
  void LoadHero(const AssetHeroes& hero);
};

}  // namespace game
