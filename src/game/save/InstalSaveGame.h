// The run save's installer, on the map scene of a continued run: the scene's own
// start-up has made a fresh run (the hero's definition, the start cards, six map instances); the
// install, when it starts (the first frame, before any tap can reach a map), reads the saved run,
// removes the maps of the levels already left and shows the one entered last, then after 0.1 s
// overwrites the hero's counters, both card grids, the trade window's kept card and the hero
// specials' keys with the stored values (the specials' as they were on entering the level). The
// level's rooms stay as the fresh scene made them: the save was written on entering the level. The map takes no
// taps until that is done. A store that no longer holds a run that can be continued is erased
// (keeping "SaveHeroMenu"), the fault logged, and the first scene asked for.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/save/RunSave.h"

namespace game {

struct GameContext;
class SetMaps;
class SetCounterMainMap;

class InstalSaveGame : public engine::Component {
 public:
  static constexpr double kWaitSeconds = 0.1;

  explicit InstalSaveGame(GameContext& ctx) : ctx_(ctx) {}

  engine::Ref<SetMaps> setMaps;
  engine::Ref<SetCounterMainMap> setCounterMainMap;

  // For index 0..5: an index below "NowMap" removes that map instance; the first index at or
  // above it is shown and ends the loop.
  void InstalMaps(int nowMap);
  // The hero's names and counters, then the map's counters are refreshed.
  void InstalCounters(const runsave::SavedRun& run);
  // ClearInventory, then every stored card into its place.
  void InstalInventoryHero(const runsave::SavedRun& run);
  void ClearInventory();
  // The trade window's kept card (none when the save holds none).
  void InstalRooms(const runsave::SavedRun& run);
  // The first of the bag's 24 places holding "Null_Item" (the content's empty card if none does).
  const AssetItem* SearchNullItem() const;
  // The first hero card with this pattern index, or null.
  const AssetItem* SearchCard(int idxPattern) const;

  bool Finished() const { return finished_; }
  engine::Event<> installed;

 protected:
  void Start() override;

 private:
  engine::Routine Instal();

  GameContext& ctx_;
  std::optional<runsave::SavedRun> run_;
  bool finished_ = false;
};

}  // namespace game
