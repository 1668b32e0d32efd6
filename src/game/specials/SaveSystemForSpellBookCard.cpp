/*
 * Keeps card names and improvement flags under one preferences key per slot. Loading turns a saved
 * name back into a card definition by searching the spells the caller passes in.
 */
#include "game/specials/SaveSystemForSpellBookCard.h"

#include "engine/services/Preferences.h"

namespace game {

void SaveSystemForSpellBookCard::SaveCardsInSpellBookCell(const Slots& slots) {
  // A slot whose card was used up keeps its old name here, which lets the next book restore it.
  for (int i = 0; i < kSpellSlots; ++i)
    if (const AssetItem* card = slots[static_cast<std::size_t>(i)]) prefs_.SetString(CardKey(i), card->Name_En());
}

SaveSystemForSpellBookCard::Slots SaveSystemForSpellBookCard::LoadCardsInSpellBookCell(
    const Slots& slots, const Spells& cards, const std::array<bool, kSpellSlots>& improved) const {
  Slots restored{};
  for (int i = 0; i < kSpellSlots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (slots[slot] || !prefs_.HasKey(CardKey(i))) continue;
    const std::string saved = prefs_.GetString(CardKey(i));
    for (const AssetItem* spell : cards) {
      if (!spell || spell->IsNullItem()) continue;
      const AssetItem* next = spell->NextCard();
      // Either version's name matches because the slot's present state picks the version: a plain
      // name saved before the slot was improved comes back as the improved card.
      if (spell->Name_En() != saved && !(next && next->Name_En() == saved)) continue;
      restored[slot] = improved[slot] && next ? next : spell;
      break;
    }
  }
  return restored;
}

void SaveSystemForSpellBookCard::ClearCardsInSpellBookCell() {
  for (int i = 0; i < kSpellSlots; ++i) prefs_.DeleteKey(CardKey(i));
}

std::array<bool, kSpellSlots> SaveSystemForSpellBookCard::ImprovedSpellSlots() {
  std::array<bool, kSpellSlots> improved{};
  // The first slot's key stands for all four, since they are written together.
  if (!prefs_.HasKey(SlotKey(0))) {
    for (int i = 0; i < kSpellSlots; ++i) prefs_.SetInt(SlotKey(i), 0);
    return improved;
  }
  for (int i = 0; i < kSpellSlots; ++i) improved[static_cast<std::size_t>(i)] = prefs_.GetInt(SlotKey(i)) != 0;
  return improved;
}

bool SaveSystemForSpellBookCard::ImproveLowestSlot() {
  // Called for its side effect: it writes the four flags if none exist yet.
  ImprovedSpellSlots();
  for (int i = 0; i < kSpellSlots; ++i)
    if (prefs_.GetInt(SlotKey(i)) == 0) {
      prefs_.SetInt(SlotKey(i), 1);
      return true;
    }
  return false;
}

}  // namespace game
