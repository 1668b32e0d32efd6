// The base of every room on a platform (enemy, chest, shop, anvil, trade, food, teleport): the
// room's kind, its trigger position (where the hero stands on its platform), the test that the
// hero is on it, and the quick fade with its 0.25 s wait before a window opens. A room object is
// the first child of its platform; its component derives from this and reacts each frame.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/data/AssetMap.h"
#include "game/map/MapEnvironment.h"

namespace game {

class RoomPlatform : public engine::Component {
 public:
  static constexpr double kWindowDelaySeconds = 0.25;

  RoomPlatform(MapEnv env, RoomKind kind) : env_(std::move(env)), kind_(kind) {}

  RoomKind Kind() const { return kind_; }
  // The platform this room stands on (its parent).
  engine::Node* Platform() const;
  // The parent platform's position plus the hero's offsets: what a tap on it records.
  Vector2 TriggerPosition() const;
  // The hero's recorded position is the trigger position.
  bool HeroOnRoom() const { return HeroOn(vectorParentPlatform); }
  bool HeroOn(Vector2 trigger) const;

  Vector2 vectorParentPlatform;  // computed when the room starts
  bool isActive = false;

 protected:
  void Start() override { vectorParentPlatform = TriggerPosition(); }
  // Quick fade, 0.25 s, then `open` (the window). The routine belongs to this room.
  void OpenAfterFade(std::function<void()> open);
  MapEnvironment& Env() const { return *env_; }
  const MapEnv& EnvPtr() const { return env_; }

 private:
  engine::Routine FadeThenOpen(std::function<void()> open);
  MapEnv env_;
  RoomKind kind_;
};

// A room whose window comes later (chest, shop, anvil, trade until they are built): it stands
// on its platform, keeps its authored fields and does nothing.
class InertRoom final : public RoomPlatform {
 public:
  InertRoom(MapEnv env, RoomDefinition room) : RoomPlatform(std::move(env), room.kind), definition(std::move(room)) {}
  RoomDefinition definition;
};

}  // namespace game
