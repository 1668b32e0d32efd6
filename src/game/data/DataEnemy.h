// The enemy of the current or coming battle: a working copy of its definition (health falls
// during the fight) plus the authored places of the enemy's 13 card places.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AssetEnemy.h"
#include "game/data/MapPlatformHandle.h"
#include "game/data/NonCopyable.h"
#include "game/data/Vector2.h"

namespace game {

inline constexpr int kEnemyCardPlaces = 13;

class DataEnemy : private NonCopyable {
 public:
  const AssetEnemy* NowEnemy = nullptr;
  MapPlatformHandle Enemy;  // the platform that started the battle
  std::string _name;
  int _hp = 0;
  int _numberDicey = 0;
  int _lvl = 0;
  int _money = 0;
  int _expirience = 0;
  std::string _sprite;
  std::optional<std::string> Figure;
  std::vector<const AssetItem*> _listCards;
  std::array<Vector2, kEnemyCardPlaces> PosCardsEnemy{};  // authored layout

  // Called when the hero reaches the enemy's platform.
  void LoadData(const AssetEnemy& enemy);
  // Called when a won battle closes. Keeps Enemy, Figure and PosCardsEnemy, so the next
  // battle lays enemy cards at the same places.
  void ClearData();
};

}  // namespace game
