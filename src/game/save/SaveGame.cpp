/*
 * Writes the current run from the game records into the preferences store, and erases it again.
 * Save collects the plot, maps, hero counters, inventory, trade offer and specials key by key,
 * then flushes the store once and tells its listeners. The keys and card formats are those
 * ReadRunSave expects, so a change on one side needs the same change on the other. A failed flush
 * is logged and does not stop the notification.
 */
#include "game/save/SaveGame.h"

#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/map/SetMaps.h"
#include "game/save/RunSave.h"

namespace game {

namespace {
constexpr int kMaps = 6;

// A card is stored by its pattern index under its own place, so the card at place 2 of grid "P"
// goes to "P_Card_2". A null pointer and the null item both count as empty.
template <std::size_t N>
void SaveInventory(engine::IPreferences& prefs, const std::array<const AssetItem*, N>& cards, const char* grid) {
  for (int i = 0; i < static_cast<int>(N); ++i) {
    const AssetItem* card = cards[static_cast<std::size_t>(i)];
    const std::string key = runsave::CardKey(grid, i);
    // An emptied place loses its key, so it reads back as empty rather than as an older card.
    if (!card || card->IsNullItem())
      prefs.DeleteKey(key);
    else
      prefs.SetInt(key, card->IdxPatternCard());
  }
}
}  // namespace

void SaveGame::Save() {
  SavePlot();
  SaveMap();
  SaveCounterHero();
  SaveInventoryHero();
  SaveRooms();
  runsave::SaveSpecials(prefs_, content_);
  Flush("save");
  // Listeners run after the flush and get the level index just written by SaveMap, read back from
  // the store rather than counted again.
  saved.Invoke(prefs_.GetInt(runsave::kNowMap));
}

void SaveGame::Clear() {
  runsave::EraseRun(prefs_, content_);
  Flush("erase");
  cleared.Invoke();
}

void SaveGame::Flush(const char* what) {
  if (engine::Status st = prefs_.Save(); !st)
    engine::Log::Error(std::string("run save: could not ") + what + " the run: " + st.error());
}

void SaveGame::SavePlot() {
  const Plot& plot = records_.plot;
  prefs_.SetString(runsave::kStory, plot.nowStory ? plot.nowStory->Name() : std::string());
  prefs_.SetInt(runsave::kEpisode, plot.nowEpisode);
}

void SaveGame::SaveMap() {
  const auto& maps = records_.dataMap.NowListMaps;
  // Keys count levels from 1 and the list counts from 0, so "Level_3" takes the entry at index 2.
  for (int n = 1; n <= kMaps; ++n)
    if (static_cast<std::size_t>(n) <= maps.size()) prefs_.SetString(runsave::LevelKey(n), maps[static_cast<std::size_t>(n - 1)]);
  prefs_.SetInt(runsave::kNowMap, IdxLevel());
  // Seeds stay below 10^9, well inside an int.
  prefs_.SetInt(runsave::kRunSeed, static_cast<int>(records_.dataMap.RunSeed));
}

int SaveGame::IdxLevel() const {
  int existing = 0;
  if (const SetMaps* maps = setMaps.Get()) {
    const auto& list = maps->ListMaps();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      const engine::Node* map = list[static_cast<std::size_t>(i)].Get();
      // A node already asked to be destroyed can still be in the list, so it is left out of the
      // count along with empty references.
      if (map && !map->DestroyRequested()) ++existing;
    }
  }
  return kMaps + 1 - existing;
}

// Answers the index from the last save, whereas IdxLevel works from the map nodes as they are now.
int SaveGame::StoredIdxLevel() const { return prefs_.GetInt(runsave::kNowMap); }

void SaveGame::SaveCounterHero() {
  const DataHero& hero = records_.dataHero;
  prefs_.SetString(runsave::kHeroNameRu, hero.Name_Ru);
  prefs_.SetString(runsave::kHeroNameEn, hero.Name_En);
  prefs_.SetInt(runsave::kHeroNowHp, hero.HP);
  prefs_.SetInt(runsave::kHeroMaxHp, hero.maxHP);
  prefs_.SetInt(runsave::kHeroMoney, hero.Money);
  prefs_.SetInt(runsave::kHeroNumberDice, hero.NumberDicey);
  prefs_.SetInt(runsave::kHeroLevel, hero.Level);
  prefs_.SetInt(runsave::kHeroExperience, hero.Experience);
}

void SaveGame::SaveInventoryHero() {
  // The parent items are the table places and the child items the bag places; ReadRunSave fills
  // its two arrays from the same letters.
  SaveInventory(prefs_, records_.dataInventory.Items_Parent, runsave::kTable);
  SaveInventory(prefs_, records_.dataInventory.Items_Children, runsave::kBag);
}

void SaveGame::SaveRooms() {
  const AssetItem* offer = records_.dataRooms.tradeOffer;
  // With no offer the key must be removed, because ReadRooms takes a present key as a card that
  // has to match.
  if (!offer || offer->IsNullItem())
    prefs_.DeleteKey(runsave::kRoomsTradeOffer);
  else
    prefs_.SetInt(runsave::kRoomsTradeOffer, offer->IdxPatternCard());
}

}  // namespace game
