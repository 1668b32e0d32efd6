/*
 * Gathers, deletes and rewrites the preference entries that belong to a run. Keys is the one list
 * behind both reading and deleting, so a key left out of it would be neither saved nor cleared.
 * Restore clears before it writes.
 */
#include "game/specials/HeroSpecialsSave.h"

#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/SaveSystemForSpellBookCard.h"

namespace game {

std::vector<std::string> HeroSpecialsSave::Keys() const {
  std::vector<std::string> keys{CombinationCard::kSaveKey};
  for (int i = 0; i < kSpellSlots; ++i) {
    keys.push_back(SaveSystemForSpellBookCard::CardKey(i));
    keys.push_back(SaveSystemForSpellBookCard::SlotKey(i));
  }
  for (const AssetItem* card : content_.Cards())
    if (card->isHeroCard() && !card->IsNullItem()) keys.push_back(card->Name_En());
  return keys;
}

std::vector<SpecialsSaveEntry> HeroSpecialsSave::Collect() const {
  std::vector<SpecialsSaveEntry> entries;
  const auto all = prefs_.Entries();
  // The result follows the order of Keys, and a key without a stored entry is left out rather than
  // saved as zero.
  for (const std::string& key : Keys())
    for (const auto& e : all)
      if (e.key == key) {
        if (e.kind == engine::PreferenceEntry::Kind::Integer)
          entries.push_back({key, e.integer});
        else
          entries.push_back({key, e.text});
      }
  return entries;
}

void HeroSpecialsSave::Clear() {
  for (const std::string& key : Keys()) prefs_.DeleteKey(key);
}

void HeroSpecialsSave::Restore(const std::vector<SpecialsSaveEntry>& entries) {
  // Without this, a key that the saved run did not have would keep its value from the run played
  // before.
  Clear();
  for (const auto& entry : entries) {
    if (const int* number = std::get_if<int>(&entry.value))
      prefs_.SetInt(entry.key, *number);
    else
      prefs_.SetString(entry.key, std::get<std::string>(entry.value));
  }
}

}  // namespace game
