// A whole GameApp on the shipped content with a data folder of the test's: a Knight's run of
// episode 1 (variant A of every level), the teleport stepped on without walking there, the
// preferences store read back from the disk, and the run-save components of the scenes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "engine/services/TempFolder.h"
#include "game/assembly/GameApp.h"
#include "game/core/SceneNames.h"
#include "game/map/RoomPlatform.h"
#include "game/map/RunStart.h"
#include "game/map/SetMaps.h"
#include "game/map/TeleportPlatform.h"
#include "game/save/InstalSaveGame.h"
#include "game/save/LoadSaveGame.h"
#include "game/save/RunSave.h"
#include "game/save/SaveGame.h"

namespace game::testing {

struct RunSaveFixture {
  engine::testing::TempFolder data;
  engine::Runtime runtime;
  std::unique_ptr<GameApp> app;

  RunSaveFixture() { Open(); }

  void Open() {
    // The privacy policy was accepted on an earlier start: no settings panel pauses the screen.
    std::ofstream(data.path() / "PP.xml") << "True";
    AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = data.path();
    config.openUrls = false;
    app = std::make_unique<GameApp>(runtime, config);
    app->Start();
  }
  // The application closed and opened again on the same data folder (what a restart sees).
  void Reopen() {
    app.reset();
    Open();
  }

  GameContext& Context() { return app->Context(); }
  GameRecords& Records() { return app->Records(); }
  engine::IPreferences& Prefs() { return app->Preferences(); }
  const Content& GameContent() { return app->GameContent(); }
  void Step(double seconds) { runtime.RunFor(seconds); }

  template <class T>
  T* Find(bool includeInactive = true) {
    for (engine::Node* root : runtime.Roots())
      if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }

  // A fresh run of the Knight's first episode on the first variant of every level.
  void StartKnightRun() {
    ASSERT_EQ(StartRun(Context(), "Knight", 1, {1, 0}), "");
    Step(0.2);
    ASSERT_EQ(runtime.ActiveScene(), scenes::kGameMap);
  }
  // The hero stands on the current map's teleport: the next level's map is entered and saved.
  void Teleport() {
    SetMaps* maps = Find<SetMaps>(false);
    ASSERT_NE(maps, nullptr);
    engine::Node* map = maps->CurrentMap();
    ASSERT_NE(map, nullptr);
    TeleportPlatform* teleport = map->GetComponentInChildren<TeleportPlatform>();
    ASSERT_NE(teleport, nullptr);
    Records().dataHero.heroPosition = Records().dataHero.heroMovement = teleport->posHero;
    Step(1.0);
  }
  // The room on this platform of the current map, or null.
  template <class T = RoomPlatform>
  T* RoomOn(const std::string& platform) {
    SetMaps* maps = Find<SetMaps>(false);
    engine::Node* map = maps ? maps->CurrentMap() : nullptr;
    if (!map) return nullptr;
    for (T* room : map->GetComponentsInChildren<T>(true))
      if (room->Platform() && room->Platform()->Name() == platform) return room;
    return nullptr;
  }
  // The hero comes to rest on that room's platform (as a finished walk records it) and its
  // window opens.
  void StandOn(const std::string& platform) {
    RoomPlatform* room = RoomOn(platform);
    ASSERT_NE(room, nullptr) << platform;
    Records().dataHero.heroPosition = Records().dataHero.heroMovement = room->TriggerPosition();
    Step(1.0);
  }
  // Continues the saved run as the continue window does, and lets the install finish.
  void Continue() {
    runtime.LoadSceneNow(runtime.SceneNames().front());
    ASSERT_FALSE(ContinueSavedRun(Context()).has_value());
    runtime.LoadSceneNow(scenes::kGameMap);
    Step(0.5);
    InstalSaveGame* install = Find<InstalSaveGame>();
    ASSERT_NE(install, nullptr);
    ASSERT_TRUE(install->Finished());
  }
  // The store as it is on disk now.
  std::unique_ptr<engine::FilePreferences> OnDisk() {
    return std::make_unique<engine::FilePreferences>(app->Files());
  }
  std::vector<std::string> Keys(const engine::IPreferences& prefs) {
    std::vector<std::string> keys;
    for (const auto& e : prefs.Entries()) keys.push_back(e.key);
    return keys;
  }
  const AssetItem* Card(const std::string& name) { return GameContent().FindCard(name); }
};

}  // namespace game::testing
