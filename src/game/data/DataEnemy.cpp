/*
 * Copies an enemy definition into fields the battle may change, leaving the definition untouched,
 * and empties them afterwards. NowEnemy still points at the definition, which must therefore
 * outlive the battle.
 */
#include "game/data/DataEnemy.h"

namespace game {

void DataEnemy::LoadData(const AssetEnemy& enemy) {
  NowEnemy = &enemy;
  _name = enemy.Name_En();
  _hp = enemy.Hp();
  _numberDicey = enemy.NumberDicey();
  _lvl = enemy.lvl();
  _money = enemy.Money();
  _expirience = enemy.Expirience();
  _sprite = enemy.Sprite();
  Figure = enemy.Figure();
  _listCards = enemy.ListCards();
}

void DataEnemy::ClearData() {
  NowEnemy = nullptr;
  _name.clear();
  _sprite.clear();
  _listCards.clear();
  _hp = 0;
  _numberDicey = 0;
  _lvl = 0;
  _money = 0;
  _expirience = 0;
}

}  // namespace game
