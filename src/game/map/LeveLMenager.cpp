/*
 * Turns an experience total into a level change on the hero record. SetLevel tests the total
 * against the threshold of the level being left; when it is reached, NewLeveL rewrites the record
 * and raises the events, otherwise only the amount still needed is refreshed. Levels count from 1
 * and table rows from 0, so level - 1 is the row of the level left and level is the row of the one
 * entered.
 */
#include "game/map/LeveLMenager.h"

#include "game/core/GameContext.h"
#include "game/map/GlobalEvents.h"

namespace game {

namespace {
// A row outside the table, negative ones included, gives the fallback instead of an invalid read.
template <class T>
T At(const std::vector<T>& list, int index, T fallback = T{}) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : fallback;
}
}  // namespace

LeveLMenager::LeveLMenager(MapEnvironment& env)
    : env_(env),
      arrayMaxEx(env.records.dataHero.LevelExperience),
      arrayMaxHP(env.records.dataHero.LevelHealth),
      arrayExtraditionDice(env.records.dataHero.ArrayExtraditionDice),
      arrayExtraditionCards(env.records.dataHero.ArrayExtraditionCards) {}

int LeveLMenager::SetExp(int level) const { return At(arrayMaxEx, level) - env_.records.dataHero.Experience; }

void LeveLMenager::SetLevel(int level, int experience) {
  if (level >= 1 && level <= kLastLevelUp) {
    const int threshold = At(arrayMaxEx, level - 1);
    if (experience >= threshold) {
      // With a threshold of 10 for leaving level 2, 13 experience carries 3 over and passes 2, the
      // row of level 3.
      NewLeveL(At(arrayExtraditionDice, level - 1), At(arrayExtraditionCards, level - 1), experience - threshold, level);
      return;
    }
  }
  env_.records.dataHero.ToTheNextLevel = SetExp(env_.records.dataHero.Level - 1);
}

void LeveLMenager::NewLeveL(bool isNewDicey, bool isNewCard, int experience, int idxArray) {
  DataHero& hero = env_.records.dataHero;
  hero.Experience = experience;
  hero.ToTheNextLevel = At(arrayMaxEx, idxArray) - experience;
  hero.maxHP = hero.HP = At(arrayMaxHP, idxArray, hero.maxHP);
  GlobalEvents* events = env_.events.Get();
  const std::string& name = hero.Name_En;
  if (isNewDicey) {
    if (events) events->Show();
    if (name == "Enchantress") {
      if (events) events->EventNewSpellSlot();
      ++hero.NumberDicey;
    } else {
      ++hero.NumberDicey;
      if (events) events->EventNewDice();
    }
  } else if (isNewCard) {
    // Level still names the level being left here; raising it before this point would offer the
    // cards of the next row.
    const AssetItem* first = At(hero.Cards_option_1, hero.Level - 1, static_cast<const AssetItem*>(nullptr));
    const AssetItem* second = At(hero.Cards_option_2, hero.Level - 1, static_cast<const AssetItem*>(nullptr));
    if (first && !first->IsNullItem() && events) {
      events->Show();
      events->EventNewCard(first, second);
    }
  }
  ++hero.Level;
}

}  // namespace game
