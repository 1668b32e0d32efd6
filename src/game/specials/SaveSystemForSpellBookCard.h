// Remembers, in the preferences store, which spell each of the four slots of the spell book last
// held ("SpellBook_Card_1" to "_4"), so the book put back each hero turn restores them, and
// forgets them when the battle closes. Also reads and writes which slots are improved
// ("SpellBook_Slot_1" to "_4").
#pragma once

#include <array>
#include <string>

#include "game/battle/BattleEnvironment.h"
#include "game/data/AssetItem.h"
#include "game/data/AssetSpecials.h"

namespace engine {
class IPreferences;
}

namespace game {

class SaveSystemForSpellBookCard : public ISpellBook {
 public:
  static std::string CardKey(int slot) { return "SpellBook_Card_" + std::to_string(slot + 1); }
  static std::string SlotKey(int slot) { return "SpellBook_Slot_" + std::to_string(slot + 1); }

  explicit SaveSystemForSpellBookCard(engine::IPreferences& prefs) : prefs_(prefs) {}

  using Slots = std::array<const AssetItem*, kSpellSlots>;  // the definition each slot holds, or null
  using Spells = std::array<const AssetItem*, kSpellValues>;

  // Writes the name of every slot's card; keys of empty slots stay as they are.
  void SaveCardsInSpellBookCell(const Slots& slots);
  // For each empty slot with a saved name, the first spell (values 1 to 6) named so, or whose
  // improved version is named so: its improved version in an improved slot, else the plain one.
  // Null where nothing is restored.
  Slots LoadCardsInSpellBookCell(const Slots& slots, const Spells& cards,
                                 const std::array<bool, kSpellSlots>& improved) const;
  void ClearCardsInSpellBookCell();
  void ClearCells() override { ClearCardsInSpellBookCell(); }

  // The improved slots; when none was ever written, all four are written as plain.
  std::array<bool, kSpellSlots> ImprovedSpellSlots();
  // A map event improves the lowest plain slot; false when all four already are.
  bool ImproveLowestSlot();

 private:
  engine::IPreferences& prefs_;
};

}  // namespace game
