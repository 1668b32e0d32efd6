// A map scene on small maps written for a test: the shipped heroes, cards and enemies with the
// test's own level maps, the whole GameApp as the front end builds it, taps fed through the map
// camera, and a run-save double that records when it was asked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/services/TempFolder.h"
#include "game/assembly/GameApp.h"
#include "game/content/ContentLoader.h"
#include "game/core/SceneNames.h"
#include "game/map/DynamicCamera.h"
#include "game/map/MovomentHero.h"
#include "game/map/SetMaps.h"

namespace game::testing {

struct MapFixture {
  engine::testing::TempFolder data;
  engine::testing::TempFolder content;
  engine::Runtime runtime;
  std::unique_ptr<GameApp> app;

  // `maps`: (id, JSON text); the run plays the first one at level 1 (and the rest after it).
  MapFixture(const std::vector<std::pair<std::string, std::string>>& maps, const std::string& hero = "Knight",
             const std::string& analyticsLog = {}) {
    namespace fs = std::filesystem;
    for (const char* file : {"heroes.json", "cards.json", "enemies.json", "effects.json", "stories.json", "localization.json"})
      fs::copy_file(fs::path(PIPS_CONTENT_DIR) / file, content.path() / file);
    fs::copy(fs::path(PIPS_CONTENT_DIR) / "localization", content.path() / "localization");  // the other languages
    fs::create_directory(content.path() / "maps");
    for (const auto& [id, text] : maps) std::ofstream(content.path() / "maps" / (id + ".json")) << text;
    AppConfig config;
    config.contentDir = content.path().string();
    config.dataDir = data.path();
    config.openUrls = false;
    config.launch.analyticsLog = analyticsLog;
    app = std::make_unique<GameApp>(runtime, config);
    app->Start();
    GameRecords& r = app->Records();
    r.plot.nowHero = app->GameContent().FindHero(hero);
    r.plot.nowStory = app->GameContent().FindStoryOf(hero);
    r.plot.nowEpisode = 1;
    r.dataMap.NowListMaps.clear();
    for (std::size_t i = 0; i < 6; ++i) r.dataMap.NowListMaps.push_back(maps[std::min(i, maps.size() - 1)].first);
    r.dataMap.NowMap.clear();
    runtime.LoadSceneNow(scenes::kGameMap);
    Step(0.1);
  }

  GameRecords& Records() { return app->Records(); }
  void Step(double seconds) { runtime.RunFor(seconds); }

  template <class T>
  T* Find(bool includeInactive = false) {
    for (engine::Node* root : runtime.Roots())
      if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  MovomentHero& Hero() { return *Find<MovomentHero>(); }
  DynamicCamera& Camera() { return *Find<DynamicCamera>(); }
  engine::Node* CurrentMap() { return Find<SetMaps>()->CurrentMap(); }
  engine::Node* Platform(const std::string& name) { return CurrentMap()->Find(name); }
  std::string Standing() { return Hero().gabPlatform ? Hero().gabPlatform->Name() : std::string(); }

  engine::Vec2 ScreenPoint(const engine::Node& node) {
    return Camera()._camera->WorldToScreen(node.WorldPosition(), app->Events().screenSize);
  }
  // A tap on the platform as a finger makes it, through the camera.
  void Tap(const std::string& platform) {
    engine::Node* node = Platform(platform);
    ASSERT_NE(node, nullptr) << platform;
    app->Events().Click(ScreenPoint(*node));
  }
  // Taps and lets the walk run to its end.
  void Walk(const std::string& platform, double seconds = 4.0) {
    Tap(platform);
    Step(seconds);
  }
};

// A map as text: platforms "name x y [neighbours] room" built by the test.
struct MapText {
  std::string name = "Option_1_1";
  std::vector<std::string> platforms;
  int start = 0;
  MapText& Add(const std::string& platformName, float x, float y, const std::string& neighbours, const std::string& room = "") {
    std::string p = "{\"name\": \"" + platformName + "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                    ", \"neighbours\": [" + neighbours + "]";
    if (!room.empty()) p += ", \"room\": " + room;
    platforms.push_back(p + "}");
    return *this;
  }
  std::string Json() const {
    std::string out = "{\"name\": \"" + name + "\", \"background\": \"map_background_1\", \"bounds\": {\"xMin\": -2000, "
                      "\"xMax\": 2000, \"yMin\": -2000, \"yMax\": 2000}, \"start\": " + std::to_string(start) + ", \"platforms\": [";
    for (std::size_t i = 0; i < platforms.size(); ++i) out += (i ? ", " : "") + platforms[i];
    return out + "]}";
  }
};

}  // namespace game::testing
