// The whole game on the real content with a fresh data folder, a fixed device and a clock to run,
// for the menu screens' tests: files written before the start, the privacy policy accepted, the
// scene built, frames stepped.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Graphics.h"
#include "game/assembly/GameApp.h"
#include "game/menus/Pause.h"
#include "game/save/XmlFileSupport.h"

namespace game::testing {

struct MenuGame {
  engine::testing::TempFolder data;
  engine::FixedDeviceInfo device{1080, 1920, 4096};
  engine::Runtime runtime;
  std::unique_ptr<GameApp> app;

  // Writes a hero's story file with episodes 1..openEpisodes open.
  void WriteStory(const std::string& hero, int openEpisodes) {
    EpisodeFlags flags{};
    for (int i = 0; i < openEpisodes && i < 6; ++i) flags[static_cast<std::size_t>(i)] = true;
    engine::DiskDataFolder folder(data.path());
    ASSERT_TRUE(folder.WriteText(StoryFileName(hero), XmlToText(MakeStoryDocument(StoryRootName(hero), flags))).ok());
  }
  // Starts the game (in `scene`, else the first one) with the privacy policy accepted unless told.
  void Start(const std::string& scene = {}, bool acceptPrivacy = true) {
    if (acceptPrivacy) engine::DiskDataFolder(data.path()).WriteText("/PP.xml", "True");
    AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = data.path();
    config.openUrls = false;
    config.startScene = scene;
    config.device = &device;
    app = std::make_unique<GameApp>(runtime, config);
    app->Start();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0 / 60.0);
  }
  void Seconds(double s) { runtime.RunFor(s); }
  engine::Node* Find(const char* name) const { return runtime.FindByName(name); }
  template <class T>
  T* Get(const char* name) const {
    engine::Node* n = Find(name);
    return n ? n->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const char* name) const {
    auto* t = Get<engine::Text>(name);
    return t ? t->text : std::string("<no text " + std::string(name) + ">");
  }
  // A tap through the event system, as a person's.
  void Tap(const char* name) {
    engine::Node* n = Find(name);
    ASSERT_NE(n, nullptr) << name;
    auto* canvas = runtime.FindWithTag("MainCanvas")->GetComponent<engine::Canvas>();
    app->Events().Click(canvas->CanvasToScreen(n->WorldPosition()));
    Frames(1);
  }
  GameContext& Ctx() { return app->Context(); }
};

}  // namespace game::testing
