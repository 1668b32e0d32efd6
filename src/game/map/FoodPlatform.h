// Food on a platform: when the hero comes to rest there hurt, it heals up to its authored amount
// (never past the maximum) and is gone; at full health it stays for later. On the coin platforms
// of the Knight's "Midas" mode its behaviour is switched off and the coins pay instead.
#pragma once

#include "game/map/RoomPlatform.h"

namespace game {

class FoodPlatform : public RoomPlatform {
 public:
  FoodPlatform(MapEnv env, int hp) : RoomPlatform(std::move(env), RoomKind::Food), Hp_Food(hp) {}

  int Hp_Food;
  // Off while a coin component on the same object pays coins instead.
  bool switchedOff = false;

  void NewHpHero();

 protected:
  void Update() override;
};

}  // namespace game
