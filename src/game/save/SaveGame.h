// The run save's writer, on the map scene: at every teleport it writes the story and
// episode, the six level maps and the map entered, the hero's counters and the cards of both
// grids, the trade window's kept card, then makes the store durable in one atomic write, so a crash at any moment leaves the
// previous save or this one, whole. When the run ends (the hero dies, the boss is beaten) it
// erases the run's keys and only those ("SaveHeroMenu", "PostProcess" and the rest stay).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"
#include "game/map/MapEnvironment.h"

namespace engine {
class IPreferences;
}

namespace game {

class Content;
class SetMaps;
struct GameRecords;

class SaveGame : public engine::Component, public IRunSaveWriter, public IRunSave {
 public:
  SaveGame(GameRecords& records, const Content& content, engine::IPreferences& prefs)
      : records_(records), content_(content), prefs_(prefs) {}

  engine::Ref<SetMaps> setMaps;  // the six map instances

  // SavePlot, SaveMap, SaveCounterHero, SaveInventoryHero, SaveRooms, a copy of the hero
  // specials' keys, then the store is written.
  void Save() override;
  // Erases the run's keys and writes the store.
  void Clear() override;

  void SavePlot();
  void SaveMap();
  void SaveCounterHero();
  void SaveInventoryHero();
  // The hero's card the trade window keeps on offer, which outlives the level (deleted when none).
  void SaveRooms();
  // 7 minus the map instances still there, counted over the six: the 0-based index of the map
  // being entered (the map being left still exists while the save is written).
  int IdxLevel() const;
  // The stored "NowMap".
  int StoredIdxLevel() const;

  // After a save was made durable, with the index of the map entered; after an erase.
  engine::Event<int> saved;
  engine::Event<> cleared;

 private:
  void Flush(const char* what);

  GameRecords& records_;
  const Content& content_;
  engine::IPreferences& prefs_;
};

}  // namespace game
