// The application: owns the services, the loaded content and the shared records, registers the
// scenes, and starts the first one. The front end (or a headless runner) owns the Runtime and the
// device backends and steps frames; everything the game does happens through this object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Image.h"
#include "engine/services/Device.h"
#include "engine/services/Localization.h"
#include "engine/services/Network.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PictureStore.h"
#include "game/catalog/OurGamesServices.h"
#include "game/content/ContentLoader.h"
#include "game/scripting/StateDump.h"
#include "game/core/GameContext.h"
#include "game/shell/WebPortalBridge.h"

namespace engine {
class Runtime;
}

namespace game {

class AnimationSpeed;

struct AppConfig {
  std::string contentDir;               // content/ folder
  std::filesystem::path dataDir;        // persistent data folder
  LaunchOptions launch;
  std::string startScene;               // empty: the first scene of the build
  bool openUrls = true;                 // false in tests and headless runs: addresses are only logged
  std::string catalogUrl;               // "--catalog-url": replaces the catalog server of catalog.json
  std::string language;                 // --lang: one of LANGUAGE_CODES, stored in "/LANG.txt" like a
                                        // pick in the pause panel; empty: the language file decides
  engine::IDeviceInfo* device = nullptr;  // null: the real device (memory read from the system)
};

class GameApp {
 public:
  // Opens the data folder (throws engine::DataFolderError when it cannot hold the game's files)
  // and loads the content (throws ContentError naming the file, record and field on bad content).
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
  // The hurry key or a second finger held (true) or let go (false): the enemy's turn runs faster.
  void HoldHurry(bool held);
  // Pieces of the state dump that scenes supply (the battle table, the catalog).
  scripting::StateProviders& StatePanels() { return statePanels_; }
  // Pictures made at run time (the catalog's), for the front end to draw.
  engine::PictureStore& Pictures() { return pictures_; }
  // The HTTP client, polled once a frame in the input phase.
  engine::IHttpClient& Http() { return *http_; }
  // Where store and web links go (a recording opener when openUrls is false).
  engine::IUrlOpener& Urls() { return *urls_; }
  const catalog::OurGamesSettings& CatalogSettings() const { return ourGames_->settings; }
  const AppConfig& Config() const { return config_; }

 private:
  // Reads catalog.json (and --catalog-url), makes the HTTP client polled once a frame, the
  // catalog's services and its part of the state dump.
  void SetUpCatalog();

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
  engine::Ref<AnimationSpeed> animationSpeed_;
  std::uint32_t sceneLoadedListener_ = 0;
  std::shared_ptr<engine::CurlHttpClient> http_;  // shared: the runtime's input phase holds it weakly
  engine::StbImageCodec imageCodec_;
  engine::SystemNetworkStatus network_;
  engine::PictureStore pictures_;
  std::unique_ptr<catalog::OurGamesServices> ourGames_;
};

}  // namespace game
