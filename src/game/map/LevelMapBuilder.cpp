/*
 * Creates a map's nodes in two passes: first each platform with its picture and StandartPlatform,
 * then the neighbour references and the rooms. Rooms get their behaviour through
 * env->roomBuilders, which must be filled before a map is built; a kind without a builder still
 * gets its object and picture. Platforms and room objects are entered in env->objects so that
 * records can refer to them by handle.
 */
#include "game/map/LevelMapBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/map/EnemyPlatform.h"
#include "game/map/FoodPlatform.h"
#include "game/map/SetPositionHero.h"
#include "game/map/StandartPlatform.h"
#include "game/map/TeleportPlatform.h"
#include "game/core/GameContext.h"

namespace game {

namespace {

std::string RoomPicture(const RoomDefinition& room) {
  // An enemy with a figure is drawn with it, and the sprite is the fallback.
  if (room.kind == RoomKind::Enemy && room.enemy) return room.enemy->Figure() ? *room.enemy->Figure() : room.enemy->Sprite();
  return std::string("room_") + RoomKindName(room.kind);
}

void BuildRoom(engine::Node& platform, const RoomDefinition& room, const MapEnv& env) {
  // This must stay the platform's first child, because MovomentHero looks for the room at child 0.
  engine::Node* object = platform.CreateChild(std::string(RoomKindName(room.kind)) == "enemy" ? "Enemy" : RoomKindName(room.kind),
                                              {0.f, kPlatformSize.y * 0.45f}, kRoomSize);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = RoomPicture(room);
  sprite->sortingOrder = kRoomOrder;
  env->objects.Register(object);
  auto it = env->roomBuilders.find(room.kind);
  if (it != env->roomBuilders.end() && it->second) it->second(*object, room, *env);
  if (env->decorateRoom) env->decorateRoom(*object, room);
}

}  // namespace

// The assignments replace builders already set for these kinds, so the scene's own ones have to be
// registered after this call.
void RegisterMapRooms(MapEnvironment& env) {
  env.roomBuilders[RoomKind::Enemy] = [](engine::Node& object, const RoomDefinition& room, MapEnvironment& e) -> RoomPlatform* {
    // The definition must carry an enemy, as it is dereferenced here, and shared_from_this needs
    // the environment to be owned by a shared_ptr.
    return object.AddComponent<EnemyPlatform>(e.shared_from_this(), *room.enemy);
  };
  env.roomBuilders[RoomKind::Food] = [](engine::Node& object, const RoomDefinition& room, MapEnvironment& e) -> RoomPlatform* {
    return object.AddComponent<FoodPlatform>(e.shared_from_this(), room.hpFood);
  };
  env.roomBuilders[RoomKind::Teleport] = [](engine::Node& object, const RoomDefinition&, MapEnvironment& e) -> RoomPlatform* {
    return object.AddComponent<TeleportPlatform>(e.shared_from_this());
  };
  for (RoomKind kind : {RoomKind::Chest, RoomKind::Shop, RoomKind::Anvil, RoomKind::Trade})
    env.roomBuilders[kind] = [](engine::Node& object, const RoomDefinition& room, MapEnvironment& e) -> RoomPlatform* {
      return object.AddComponent<InertRoom>(e.shared_from_this(), room);
    };
}

// The trails along the links, beneath the platforms: one per pair of linked platforms.
void BuildPaths(engine::Node& mapNode, const AssetMap& map) {
  engine::Node* paths = mapNode.CreateChild("Paths");
  for (std::size_t i = 0; i < map.platforms.size(); ++i)
    for (int n : map.platforms[i].neighbours) {
      // A link listed from both ends is skipped at the higher index: between 0 and 1 it is drawn
      // at i = 0 only. A link that just the higher index lists is still drawn.
      if (static_cast<std::size_t>(n) < i) {
        const auto& back = map.platforms[static_cast<std::size_t>(n)].neighbours;
        if (std::find(back.begin(), back.end(), static_cast<int>(i)) != back.end()) continue;  // drawn once
      }
      const Vector2 a = map.platforms[i].position, b = map.platforms[static_cast<std::size_t>(n)].position;
      const Vector2 d = b - a;
      const float length = d.Length();
      // Keeps coinciding platforms, or one linked to itself, from reaching the division by length
      // below.
      if (length < 1.f) continue;
      // Stepping stones, upright (turned pictures cost the software renderer dearly), from the
      // edge of one platform to the edge of the other.
      const float gap = 75.f, spacing = 48.f;
      // Counts the whole spacings that fit between the two gaps, plus one: a length of 300 leaves
      // 150, so 3 + 1 = 4 stones. A link shorter than the gaps still gets one.
      const int stones = std::max(1, static_cast<int>((length - 2.f * gap) / spacing) + 1);
      for (int k = 0; k < stones; ++k) {
        // Half of the leftover goes before the first stone to centre the row: at length 300 the
        // leftover is 6, so the stones lie at 78, 126, 174 and 222. A lone stone sits halfway.
        const float along = stones == 1 ? 0.5f : (gap + spacing * static_cast<float>(k) + 0.5f * ((length - 2.f * gap) - spacing * static_cast<float>(stones - 1))) / length;
        engine::Node* stone = paths->CreateChild("Step", a + d * along, {30.f, 20.f});
        auto* sprite = stone->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "map_step";
        sprite->sortingOrder = kPathOrder;
      }
    }
}

engine::Node* BuildLevelMap(engine::Node& holder, const AssetMap& map, const MapEnv& env) {
  engine::Node* mapNode = holder.CreateChild(map.name + "(Clone)");
  mapNode->SetActive(false);
  BuildPaths(*mapNode, map);
  // Kept in the order of map.platforms, so neighbour and start indices address it directly.
  std::vector<engine::Node*> nodes;
  for (const MapPlatformDefinition& def : map.platforms) {
    engine::Node* platform = mapNode->CreateChild(def.name, def.position, kPlatformSize);
    auto* sprite = platform->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "platform";
    sprite->sortingOrder = kPlatformOrder;
    auto* standart = platform->AddComponent<StandartPlatform>(env->records.dataHero, env->objects);
    standart->platformPosition = def.position;
    standart->dynamicCamera = env->camera;
    env->objects.Register(platform);
    nodes.push_back(platform);
  }
  // A neighbour may come later in the list, so links wait until all platforms exist. Each index
  // must lie within the list.
  for (std::size_t i = 0; i < map.platforms.size(); ++i) {
    auto* standart = nodes[i]->GetComponent<StandartPlatform>();
    for (int n : map.platforms[i].neighbours) standart->platforms.emplace_back(nodes[static_cast<std::size_t>(n)]);
    if (map.platforms[i].room) BuildRoom(*nodes[i], *map.platforms[i].room, env);
  }
  auto* placing = mapNode->AddComponent<SetPositionHero>(env, map);
  placing->_startPlatform = nodes[static_cast<std::size_t>(map.startPlatform)];
  return mapNode;
}

}  // namespace game
