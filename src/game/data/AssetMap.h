// A level map as authored (content/maps/*.json): platforms at positions in map units, each with
// its neighbour list and at most one room (enemy, chest, shop, anvil, trade, food, teleport) with
// the room's authored fields, plus the camera's pan bounds and the background. The map scene
// builds a level map object from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/AssetEnemy.h"
#include "game/data/AssetItem.h"
#include "game/data/NonCopyable.h"
#include "game/data/Vector2.h"

namespace game {

// What a room on a platform is. The names are the "kind" values of the map files.
enum class RoomKind { Enemy, Chest, Shop, Anvil, Trade, Food, Teleport };

inline const char* RoomKindName(RoomKind kind) {
  switch (kind) {
    case RoomKind::Enemy: return "enemy";
    case RoomKind::Chest: return "chest";
    case RoomKind::Shop: return "shop";
    case RoomKind::Anvil: return "anvil";
    case RoomKind::Trade: return "trade";
    case RoomKind::Food: return "food";
    case RoomKind::Teleport: return "teleport";
  }
  return "?";
}

// The authored fields of a room; only those of its kind are set.
struct RoomDefinition {
  RoomKind kind = RoomKind::Food;
  const AssetEnemy* enemy = nullptr;          // enemy: who waits there
  int hpFood = 0;                             // food: health restored (Hp_Food)
  bool coins = false;                         // food: a coin platform of the Knight's "Midas" mode
  const AssetItem* card = nullptr;            // chest: its card; trade: the trader's card; enemy: a mimic's delivery
  std::vector<const AssetItem*> cards;        // shop: the offers (one to three)
  std::vector<int> costCards;                 // shop: their prices (one per offer; two for three offers)
  std::vector<const AssetItem*> pool;         // enemy: a mystery box's enemy cards, drawn when its battle starts
};

struct MapPlatformDefinition {
  std::string name;  // a name beginning with "E" is an enemy platform
  Vector2 position;  // in map units, relative to the map's origin
  std::vector<int> neighbours;  // indices into the map's platforms, in the authored order
  std::optional<RoomDefinition> room;
};

// Pan bounds of the camera position while this map is active, in map units.
struct MapBounds {
  float xMin = 0.f, xMax = 0.f, yMin = 0.f, yMax = 0.f;
};

class AssetMap final : private NonCopyable {
 public:
  std::string id;          // the template id stories name ("Knight_E1_L1_A"), the file's stem
  std::string file;        // the file it was read from, for messages ("maps/Knight_E1_L1_A.json")
  std::string name;        // the map object's name; index 7 its option digit, index 9 its level digit
  std::string background;  // picture drawn behind the platforms
  MapBounds bounds;
  int startPlatform = 0;   // index of the platform the hero starts on
  std::vector<MapPlatformDefinition> platforms;

  // The digits the teleport reads back from the name; -1 when the name is too short.
  static int DigitAt(const std::string& mapName, std::size_t index) {
    if (mapName.size() <= index || mapName[index] < '0' || mapName[index] > '9') return -1;
    return mapName[index] - '0';
  }
  int Option() const { return DigitAt(name, 7); }
  int Level() const { return DigitAt(name, 9); }
};

}  // namespace game
