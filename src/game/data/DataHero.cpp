/*
 * Sets up a run's hero from its definition, with current and maximum health equal. The tables and
 * lists are copied, so changing them later leaves the definition as it was.
 */
#include "game/data/DataHero.h"

namespace game {

void DataHero::LoadHero(const AssetHeroes& hero) {
  Name_Ru = hero.Name_ru();
  Name_En = hero.Name_en();
  HP = hero.Hp();
  maxHP = hero.Hp();
  NumberDicey = hero.NumberDice();
  // The guard is needed because front() on an empty vector is undefined.
  ToTheNextLevel = hero.LevelExperience().empty() ? 0 : hero.LevelExperience().front();
  defaultCard = hero.DefaultCard();
  LevelHealth = hero.LevelHealth();
  LevelExperience = hero.LevelExperience();
  ArrayExtraditionDice = hero.LevelExtraditionDice();
  ArrayExtraditionCards = hero.LevelExtraditionCards();
  startListCards = hero.StartCard();
  Cards_option_1 = hero.Cards_option_1();
  Cards_option_2 = hero.Cards_option_2();
}

}  // namespace game
