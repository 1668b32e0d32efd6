/*
 * Puts a stored run over the freshly made one in two stages. Start reads the store and fixes the
 * maps at once; the Instal routine writes the records after the wait, taking its data from run_.
 * Taps are off from before the routine starts until its records are written, so the two
 * CameraActive calls must stay a pair around that work. Listeners on the installed event hear of
 * the end last.
 */
#include "game/save/InstalSaveGame.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/map/SetCounterMainMap.h"
#include "game/map/SetMaps.h"
#include "game/save/LoadSaveGame.h"

namespace game {

void InstalSaveGame::Start() {
  runsave::RunSaveRead read =
      runsave::ReadRunSave(ctx_.services.prefs, ctx_.content, ctx_.records.plot, ctx_.records.dataCards);
  if (!read.run) {
    // The fault is reported only when the store does hold a run; with no run there is nothing to
    // erase, and both cases go to scene 0.
    if (runsave::HasSavedRun(ctx_.services.prefs)) DropBrokenRun(ctx_, *read.fault);
    runtime().LoadScene(0);
    return;
  }
  // Kept in the member because Instal reads it after its wait, when the local result is gone.
  run_ = std::move(read.run);
  InstalMaps(run_->nowMap);
  DynamicCamera::CameraActive(false);  // no taps until the hero and cards are the stored ones
  StartRoutine(Instal(), "InstalSaveGame.Instal");
}

engine::Routine InstalSaveGame::Instal() {
  co_await engine::Wait(kWaitSeconds);
  InstalCounters(*run_);
  InstalInventoryHero(*run_);
  InstalRooms(*run_);
  // The specials as they were on entering the level, not as a killed or left run last had them.
  runsave::RestoreSpecials(ctx_.services.prefs, ctx_.content);
  // A failed write is only logged, so the install still finishes and taps come back.
  if (engine::Status st = ctx_.services.prefs.Save(); !st) engine::Log::Error("run save: " + st.error());
  DynamicCamera::CameraActive(true);
  // Set before the event, so a listener that asks Finished() gets true.
  finished_ = true;
  installed.Invoke();
}

void InstalSaveGame::InstalMaps(int nowMap) {
  SetMaps* maps = setMaps.Get();
  if (!maps) return;
  const auto& list = maps->ListMaps();
  for (int index = 0; index < static_cast<int>(list.size()); ++index) {
    engine::Node* map = list[static_cast<std::size_t>(index)].Get();
    // Empty entries are passed over. With nowMap 2, maps 0 and 1 are removed and map 2 is shown;
    // if entry 2 is empty, the next one present is shown instead.
    if (!map) continue;
    if (index < nowMap) {
      map->SetActive(false);
      Destroy(map);
      continue;
    }
    map->SetActive(true);
    break;
  }
}

void InstalSaveGame::InstalCounters(const runsave::SavedRun& run) {
  DataHero& hero = ctx_.records.dataHero;
  hero.Name_Ru = run.nameRu;
  hero.Name_En = run.nameEn;
  hero.HP = run.hp;
  hero.maxHP = run.maxHp;
  hero.Money = run.money;
  hero.NumberDicey = run.numberDice;
  hero.Level = run.level;
  hero.Experience = run.experience;
  if (SetCounterMainMap* counters = setCounterMainMap.Get()) counters->UpdateCounters();
}

void InstalSaveGame::ClearInventory() {
  // Looked up before the fills, because SearchNullItem scans the same Items_Children that they
  // overwrite.
  const AssetItem* empty = SearchNullItem();
  DataInventory& inventory = ctx_.records.dataInventory;
  inventory.Items_Parent.fill(empty);
  inventory.Items_Children.fill(empty);
}

void InstalSaveGame::InstalInventoryHero(const runsave::SavedRun& run) {
  // The loops below skip places the save has empty, so without this clearing the fresh run's cards
  // would stay there.
  ClearInventory();
  DataInventory& inventory = ctx_.records.dataInventory;
  for (std::size_t i = 0; i < run.table.size(); ++i)
    if (run.table[i]) inventory.Items_Parent[i] = run.table[i];
  for (std::size_t i = 0; i < run.bag.size(); ++i)
    if (run.bag[i]) inventory.Items_Children[i] = run.bag[i];
}

void InstalSaveGame::InstalRooms(const runsave::SavedRun& run) { ctx_.records.dataRooms.tradeOffer = run.tradeOffer; }

const AssetItem* InstalSaveGame::SearchNullItem() const {
  for (const AssetItem* card : ctx_.records.dataInventory.Items_Children)
    if (card && card->IsNullItem()) return card;
  return &ctx_.content.NullItem();
}

const AssetItem* InstalSaveGame::SearchCard(int idxPattern) const {
  return ctx_.records.dataCards.FindHeroCard(idxPattern);
}

}  // namespace game
