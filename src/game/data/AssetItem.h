// A card definition as authored, read through IItem. Card lists point at these records; the
// record named "Null_Item" (size 0) marks an empty place.
#pragma once

#include <string>

#include "game/data/NonCopyable.h"

namespace game {

class AssetItem;

class IItem {
 public:
  virtual ~IItem() = default;
  virtual const std::string& Name_Ru() const = 0;
  virtual const std::string& Name_En() const = 0;
  virtual int SizeIcon() const = 0;        // 0 = "Null_Item", 1 or 2 cells
  virtual int IdxPatternCard() const = 0;  // battle template index; the card's identity in saves
  virtual const std::string& UIIcon() const = 0;
  virtual const std::string& BackGroundCard() const = 0;
  virtual const std::string& BackGroundCell() const = 0;
  virtual const AssetItem* NextCard() const = 0;  // improved version, or null
  virtual bool isHeroCard() const = 0;
  virtual bool isDamageCard() const = 0;
};

inline constexpr const char* kNullItemName = "Null_Item";

// Fields are filled by the content loader (or a test fixture); the game holds const pointers.
class AssetItem final : public IItem, private NonCopyable {
 public:
  std::string _name_ru;
  std::string _name_en;
  int _sizeIcon = 0;
  int _idxPatternCard = -1;
  bool _isHeroCard = false;
  std::string _uiIcon;
  std::string _backGroundCard;
  std::string _backGroundCell;
  const AssetItem* _nextCard = nullptr;
  bool _isDemageCard = false;

  const std::string& Name_Ru() const override { return _name_ru; }
  const std::string& Name_En() const override { return _name_en; }
  int SizeIcon() const override { return _sizeIcon; }
  int IdxPatternCard() const override { return _idxPatternCard; }
  const std::string& UIIcon() const override { return _uiIcon; }
  const std::string& BackGroundCard() const override { return _backGroundCard; }
  const std::string& BackGroundCell() const override { return _backGroundCell; }
  const AssetItem* NextCard() const override { return _nextCard; }
  bool isHeroCard() const override { return _isHeroCard; }
  bool isDamageCard() const override { return _isDemageCard; }

  bool IsNullItem() const { return _name_en == kNullItemName; }
};

}  // namespace game
