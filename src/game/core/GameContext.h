// What every scene of the game is built with: the runtime, the services, the loaded content and
// the shared run-time records (one instance of each for the whole application, the DDOL holder).
#pragma once

#include <cstdint>
#include <string>

#include "game/data/DataBattle.h"
#include "game/data/DataCards.h"
#include "game/data/DataEffects.h"
#include "game/data/DataEnemy.h"
#include "game/data/DataHero.h"
#include "game/data/DataInventory.h"
#include "game/data/DataMap.h"
#include "game/data/DataRooms.h"
#include "game/data/Plot.h"
#include "game/data/Settings.h"
#include "game/core/MenuHooks.h"

namespace engine {
class Runtime;
class IDataFolder;
class IPreferences;
class ILocalization;
class IRandom;
class IUrlOpener;
class AudioSystem;
class IDeviceInfo;
}  // namespace engine

namespace game {

class Content;
class IWebPortalBridge;

namespace catalog {
struct OurGamesServices;
}

// The shared run-time records. They outlive every scene.
struct GameRecords {
  Settings settings;
  Plot plot;
  DataHero dataHero;
  DataEnemy dataEnemy;
  DataBattle dataBattle;
  DataCards dataCards;
  DataEffects dataEffects;
  DataInventory dataInventory;
  DataMap dataMap;
  DataRooms dataRooms;
};

struct GameServices {
  engine::IDataFolder& files;
  engine::IPreferences& prefs;
  engine::ILocalization& localization;
  engine::IRandom& random;
  engine::IUrlOpener& urls;
  engine::AudioSystem& audio;
  IWebPortalBridge& bridge;
  // Screen and memory facts (colour grading, the landscape layout); null: unknown.
  engine::IDeviceInfo* device = nullptr;
};

// Choices made on the command line (or by a start screen) that scenes read.
struct LaunchOptions {
  std::string battleHero;   // "--battle HERO ENEMY": English names
  std::string battleEnemy;
  std::uint64_t seed = 1;
  int runLevel = 1;          // the level a started run's map opens at (1 to 6)
  std::string analyticsLog;  // "--analytics-log FILE": the analytics calls as JSON lines
  float speed = 0.f;         // "--speed X": the animation speed, stored like a pick on the pause panel; 0: the stored one
  bool continueRun = false;  // the map scene installs the saved run over the fresh one
};

struct GameContext {
  engine::Runtime& runtime;
  GameServices services;
  Content& content;  // not const: effect records carry live battle state
  GameRecords& records;
  LaunchOptions options;
  MenuHooks menus = {};
  // What the catalog client works with; null in tests that build scenes without one (the start
  // scene then adds no client, and the catalog is never ready).
  catalog::OurGamesServices* ourGames = nullptr;
};

}  // namespace game
