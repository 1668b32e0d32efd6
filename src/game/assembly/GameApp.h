// The application: owns the services, the loaded content and the shared records, registers the
// scenes, and starts the first one. The front end (or a headless runner) owns the Runtime and the
// device backends and steps frames; everything the game does happens through this object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Localization.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/content/ContentLoader.h"
#include "game/scripting/StateDump.h"
#include "game/core/GameContext.h"
#include "game/shell/WebPortalBridge.h"

namespace engine {
class Runtime;
}

namespace game {

struct AppConfig {
  std::string contentDir;               // content/ folder
  std::filesystem::path dataDir;        // persistent data folder
  LaunchOptions launch;
  std::string startScene;               // empty: the first scene of the build
  bool openUrls = true;                 // false in tests and headless runs: addresses are only logged
  std::string language;                 // --lang: one of LANGUAGE_CODES, stored in "/LANG.txt" like a
                                        // pick in the pause panel; empty: the language file decides
  engine::IDeviceInfo* device = nullptr;  // null: the real device (memory read from the system)
};

class GameApp {
 public:
  // Loads the content (throws ContentError naming the file, record and field on bad content).
  GameApp(engine::Runtime& runtime, AppConfig config, engine::IAudioBackend* audioBackend = nullptr);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Registers every scene (build order) and loads the start scene.
  void Start();
  // Makes what the player owns durable (preferences); called on quit and by the front end.
  void Flush();
  // A key press from the front end or a script ("Escape", "AC Back", "Space", ...).
  void KeyPress(std::string_view key);

  GameContext& Context() { return *context_; }
  GameRecords& Records() { return records_; }
  Content& GameContent() { return content_; }
  engine::AudioSystem& Audio() { return audio_; }
  engine::IPreferences& Preferences() { return *prefs_; }
  engine::ILocalization& Localization() { return localization_; }
  engine::IDataFolder& Files() { return files_; }
  // Screen and memory facts; the front end tells it the window's size.
  engine::IDeviceInfo& Device() { return config_.device ? *config_.device : systemDevice_; }
  engine::EventSystem& Events() { return events_; }
  // Pieces of the state dump that scenes supply (the battle table).
  scripting::StateProviders& StatePanels() { return statePanels_; }
  const AppConfig& Config() const { return config_; }

 private:
  engine::Runtime& runtime_;
  AppConfig config_;
  engine::DiskDataFolder files_;
  std::unique_ptr<engine::FilePreferences> prefs_;
  engine::LocalizationTable localization_;
  engine::Random random_;
  engine::SystemDeviceInfo systemDevice_;
  std::unique_ptr<engine::IUrlOpener> urls_;
  engine::NullAudioBackend nullAudio_;
  engine::AudioMixer mixer_;
  engine::AudioSystem audio_;
  NullWebPortalBridge bridge_;
  Content content_;
  GameRecords records_;
  std::unique_ptr<GameContext> context_;
  engine::EventSystem events_;
  scripting::StateProviders statePanels_;
};

}  // namespace game
