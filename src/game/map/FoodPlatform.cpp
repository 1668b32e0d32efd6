/*
 * Checks every frame whether the food can be eaten, and when it can, heals the hero, refreshes the
 * counter and removes the object.
 */
#include "game/map/FoodPlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/SetCounterMainMap.h"

namespace game {

void FoodPlatform::Update() {
  if (switchedOff || isActive || !HeroOnRoom()) return;
  const DataHero& hero = Env().records.dataHero;
  if (hero.HP == hero.maxHP) return;
  Env().PlaySound("heal");
  isActive = true;
  NewHpHero();
  Destroy(node());
}

void FoodPlatform::NewHpHero() {
  DataHero& hero = Env().records.dataHero;
  // With HP 8 of 10 and Hp_Food 5, two rounds add a point and three do nothing, which gives 10.
  for (int i = 0; i < Hp_Food; ++i)
    if (hero.HP < hero.maxHP) ++hero.HP;
  if (Env().counters) Env().counters->SetHp();
}

}  // namespace game
