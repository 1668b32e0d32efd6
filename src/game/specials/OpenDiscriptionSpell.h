// The spell book as the Enchantress's inventory: a tap on one of the six spells opens that
// spell's description; the close control closes the window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/DataInventory.h"

namespace game {

class DiscriptionsCard;
class SpellBook;

class OpenDiscriptionSpell : public engine::Component {
 public:
  explicit OpenDiscriptionSpell(DataInventory& inventory) : dataInventory(inventory) {}

  DataInventory& dataInventory;
  engine::Ref<DiscriptionsCard> discriptionsCard;
  engine::Ref<engine::Node> folderCard;  // the description panel
  engine::Ref<SpellBook> spellBook;      // the book's view

  // Bound to the six spells: idxSpell is the die value - 1.
  void OpenSpell(int idxSpell);
  // Bound to the close control: the opener closes the window.
  void CloseInventory();
};

}  // namespace game
