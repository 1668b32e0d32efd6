/*
 * Shows the shared hero record on the main window's texts and red health bar. Start resets the
 * record before the first refresh. UpdateCounters passes level and experience to LeveLMenager
 * before writing the texts, so they show the outcome of a level-up. Widgets that are not set are
 * skipped.
 */
#include "game/map/SetCounterMainMap.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "game/core/GameContext.h"
#include "game/map/LeveLMenager.h"

namespace game {

void SetCounterMainMap::ResetForRunStart() {
  DataHero& hero = env_->records.dataHero;
  hero.Money = 0;
  hero.Level = 1;
  hero.Experience = 0;
  hero.HP = hero.maxHP;
  oldHP_Hero = hero.maxHP;
}

void SetCounterMainMap::Start() {
  ResetForRunStart();
  UpdateCounters();
}

void SetCounterMainMap::UpdateCounters() {
  DataHero& hero = env_->records.dataHero;
  LeveLMenager manager(*env_);
  manager.SetLevel(hero.Level, hero.Experience);
  SetHp();
  const std::string level = env_->localization.Get("Menu/Level");
  if (counterLevel_Hero) counterLevel_Hero->text = level + " " + std::to_string(hero.Level);
  if (counterDicey_Hero) counterDicey_Hero->text = "x" + std::to_string(hero.NumberDicey);
  if (counterToTheNextLevel_Hero) counterToTheNextLevel_Hero->text = std::to_string(std::max(0, hero.ToTheNextLevel));
  if (counterMoney_Hero) counterMoney_Hero->text = std::to_string(hero.Money);
}

void SetCounterMainMap::SetHp() {
  const DataHero& hero = env_->records.dataHero;
  HP_Hero = hero.HP;
  maxHp_Hero = hero.maxHP;
  if (counterHP_Hero) counterHP_Hero->text = std::to_string(hero.HP) + "/" + std::to_string(hero.maxHP);
  scrapHp_Hero = hero.maxHP > 0 ? kBarWidth / static_cast<float>(hero.maxHP) : 0.f;
  if (!uiHP_Hero_Red) return;
  // Health below 0 counts as 0 and health above the maximum leaves the bar full. With maxHP 30 and
  // HP 20, a point is 443.7 / 30 = 14.79 wide and 10 are missing, so the bar is 295.8 wide.
  const int missing = hero.HP < hero.maxHP ? hero.maxHP - std::max(hero.HP, 0) : 0;
  uiHP_Hero_Red->transform.size.x = std::max(0.f, kBarWidth - static_cast<float>(missing) * scrapHp_Hero);
}

}  // namespace game
