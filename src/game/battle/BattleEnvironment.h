// What every battle component works with: the shared records, the content (its effect records
// carry live battle state), the services, and the seams to run parts that live outside the
// battle window (run save, map counters, spell book, episode modifier), each optional.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class IRandom;
class IPreferences;
class ILocalization;
class IDataFolder;
class AudioSystem;
}  // namespace engine

namespace game {

struct GameRecords;
class Content;

// The run save of the preferences store; the battle only ever clears it.
class IRunSave {
 public:
  virtual ~IRunSave() = default;
  virtual void Clear() = 0;
};

// The map's counters; refreshing them applies at most one level-up.
class IMapCounters {
 public:
  virtual ~IMapCounters() = default;
  virtual void UpdateCounters() = 0;
};

// The map under the battle window: what opening and closing a battle change on it.
class IBattleMap {
 public:
  virtual ~IBattleMap() = default;
  // The map music fades to `volume` (0 while a battle runs, back up after a win).
  virtual void FadeMapMusic(float volume) = 0;
  // A won battle removes the beaten enemy's map object (DataEnemy.Enemy).
  virtual void RemoveEnemyObject() = 0;
  // A closed battle gives the map camera its input back.
  virtual void CameraOn() = 0;
};

// The Enchantress's spell book; its cells are emptied whenever a battle ends.
class ISpellBook {
 public:
  virtual ~ISpellBook() = default;
  virtual void ClearCells() = 0;
};

// The episode's rule changes for the chosen hero, as far as a battle calls them.
class IEpisodeModifier {
 public:
  virtual ~IEpisodeModifier() = default;
  virtual void OnStartBattle() {}
  virtual void OnStartTurnBattle() {}
  // True when the modifier rolls the hero's dice itself this turn (then OnStartSpawnDice runs).
  virtual bool CheckOnStartSpawnDice() { return false; }
  virtual void OnStartSpawnDice() {}
};

struct BattleEnvironment {
  GameRecords& records;
  Content& content;
  engine::IRandom& random;
  engine::IPreferences& prefs;
  engine::ILocalization& localization;
  engine::AudioSystem& audio;
  engine::IDataFolder& files;
  IRunSave* runSave = nullptr;
  IMapCounters* mapCounters = nullptr;
  ISpellBook* spellBook = nullptr;
  IEpisodeModifier* modifier = nullptr;
  IBattleMap* map = nullptr;

  // Sounds are played by name; a name without a clip (headless runs) plays nothing.
  void PlaySound(std::string_view name, float volume = 1.f) const;
};

using BattleEnv = std::shared_ptr<const BattleEnvironment>;

}  // namespace game
