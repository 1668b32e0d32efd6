// An enemy definition as authored, read through IEnemy: health, dice, rewards, pictures and
// the cards it lays on its side of the table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/NonCopyable.h"

namespace game {

// Gives read-only access to an enemy record, with AssetEnemy below supplying each getter straight
// from a field. Strings, the optional figure and the card list come back by reference, so they
// stay valid only as long as the record does and show later writes to it.
class IEnemy {
 public:
  virtual ~IEnemy() = default;
  virtual const std::string& Name_Ru() const = 0;
  virtual const std::string& Name_En() const = 0;
  virtual int Hp() const = 0;
  virtual int NumberDicey() const = 0;
  virtual int lvl() const = 0;
  virtual int Money() const = 0;
  virtual int Expirience() const = 0;
  virtual bool isBoss() const = 0;
  virtual const std::string& Sprite() const = 0;                // still picture
  // May be empty, so test it before reading the value.
  virtual const std::optional<std::string>& Figure() const = 0;  // animated figure, if any
  virtual const std::vector<const AssetItem*>& ListCards() const = 0;
};

// The fields are public so that they can be filled directly; code holding a const IEnemy can only
// read them.
class AssetEnemy final : public IEnemy, private NonCopyable {
 public:
  std::string _name_ru;
  std::string _name_en;
  // Numbers start at 0 and nothing here checks their range, so a field left unset reads as 0.
  int _hp = 0;
  int _numberDicey = 0;
  int _lvl = 0;
  int _money = 0;
  int _expirience = 0;
  std::string _sprite;
  std::optional<std::string> _figure;
  bool Boss = false;
  // Plain pointers that this record does not delete; the cards must outlive it.
  std::vector<const AssetItem*> _listCards;

  const std::string& Name_Ru() const override { return _name_ru; }
  const std::string& Name_En() const override { return _name_en; }
  int Hp() const override { return _hp; }
  int NumberDicey() const override { return _numberDicey; }
  int lvl() const override { return _lvl; }
  int Money() const override { return _money; }
  int Expirience() const override { return _expirience; }
  bool isBoss() const override { return Boss; }
  const std::string& Sprite() const override { return _sprite; }
  const std::optional<std::string>& Figure() const override { return _figure; }
  const std::vector<const AssetItem*>& ListCards() const override { return _listCards; }
};

}  // namespace game
