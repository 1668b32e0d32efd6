// One platform of a level map: its position, its neighbours (the map's links, in authored order)
// and the tap that makes it the hero's destination. Its first child, if any, is its room.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/data/DataHero.h"
#include "game/data/Vector2.h"

namespace game {

class DynamicCamera;
class MapObjects;

class StandartPlatform : public engine::Component, public engine::IPointerClickHandler {
 public:
  StandartPlatform(DataHero& hero, MapObjects& objects) : dataHero(hero), objects_(objects) {}

  DataHero& dataHero;
  Vector2 platformPosition;
  std::vector<engine::Ref<engine::Node>> platforms;  // the neighbours
  engine::Ref<DynamicCamera> dynamicCamera;

  // The tap: the hero walks here, unless the gesture was a drag of the map.
  void SetPos();
  void OnPointerClick(engine::PointerEventData&) override { SetPos(); }

  // An enemy platform until its battle starts (then it is renamed "S_platform").
  static bool IsEnemyPlatform(const engine::Node& platform);

 protected:
  void Awake() override;

 private:
  MapObjects& objects_;
};

}  // namespace game
