// What the map's components work with: the shared records and content, the services, the
// scene's windows and the seams to parts built elsewhere (run save, rooms' windows). One per map
// scene, built by the scene and handed to every map component.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/data/AssetMap.h"
#include "game/data/MapPlatformHandle.h"

namespace engine {
class IRandom;
class IPreferences;
class ILocalization;
class AudioSystem;
class Animator;
class Node;
}  // namespace engine

namespace game {

struct GameRecords;
class Content;
class DynamicCamera;
class FirebaseAnalyticsManager;
class GlobalEvents;
class MovomentHero;
class RoomPlatform;
class SetCounterMainMap;
class IWebPortalBridge;

struct MapEnvironment;

// The run save as the map writes it: at each level change; and erases it: when the run ends.
class IRunSaveWriter {
 public:
  virtual ~IRunSaveWriter() = default;
  virtual void Save() = 0;
  virtual void Clear() = 0;
};

// Makes the room component of one room object. The scene registers one per room kind; the
// rooms with windows (chest, shop, anvil, trade) register theirs next to their windows.
using RoomBuilder = std::function<RoomPlatform*(engine::Node& roomObject, const RoomDefinition& room, MapEnvironment& env)>;

// Map objects the records refer to by id (the hero's platforms, the enemy of a battle).
class MapObjects {
 public:
  MapPlatformHandle Register(engine::Node* node) {
    const int id = next_++;
    nodes_[id] = node;
    return MapPlatformHandle{id};
  }
  engine::Node* Find(MapPlatformHandle handle) const {
    auto it = nodes_.find(handle.id);
    return it == nodes_.end() ? nullptr : it->second.Get();
  }
  // The handle of a registered node, or an unset one.
  MapPlatformHandle HandleOf(const engine::Node* node) const {
    for (const auto& [id, ref] : nodes_)
      if (ref.Get() == node && node) return MapPlatformHandle{id};
    return {};
  }

 private:
  int next_ = 0;
  std::map<int, engine::Ref<engine::Node>> nodes_;
};

struct MapEnvironment : std::enable_shared_from_this<MapEnvironment> {
  MapEnvironment(GameRecords& r, Content& c, engine::IRandom& rnd, engine::IPreferences& p, engine::ILocalization& l,
                 engine::AudioSystem& a)
      : records(r), content(c), random(rnd), prefs(p), localization(l), audio(a) {}
  MapEnvironment(const MapEnvironment&) = delete;
  MapEnvironment& operator=(const MapEnvironment&) = delete;

  GameRecords& records;
  Content& content;
  engine::IRandom& random;
  engine::IPreferences& prefs;
  engine::ILocalization& localization;
  engine::AudioSystem& audio;

  // Filled by the scene as it builds.
  engine::Ref<engine::Node> holder;        // the level maps' parent (SetMaps)
  engine::Ref<engine::Node> heroFigure;    // tagged "Hero"
  engine::Ref<MovomentHero> movomentHero;
  engine::Ref<DynamicCamera> camera;
  engine::Ref<SetCounterMainMap> counters;
  engine::Ref<GlobalEvents> events;
  engine::Ref<engine::Node> battleWindow;
  engine::Ref<engine::Animator> fastBlackout;  // plays "Fast_Blackout_Start"
  engine::Ref<FirebaseAnalyticsManager> firebase;
  engine::Ref<engine::Node> warningPanel;
  IRunSaveWriter* saveGame = nullptr;
  IWebPortalBridge* bridge = nullptr;  // told when gameplay starts and ends
  MapObjects objects;
  std::map<RoomKind, RoomBuilder> roomBuilders;
  // Called when a level map object is built, once per room: episode modes dress rooms here
  // (the Knight's coin platforms sit on food rooms with coins set).
  std::function<void(engine::Node& roomObject, const RoomDefinition& room)> decorateRoom;

  void PlaySound(std::string_view name, float volume = 1.f) const;
  // The quick fade before and after a map window.
  void QuickFade() const;
};

using MapEnv = std::shared_ptr<MapEnvironment>;

}  // namespace game
