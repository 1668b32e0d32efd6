// The application object: one instance for the whole process. It restores the display language
// from "/LANG.txt", sets 60 frames a second, starts the catalog client when one is wired, and
// tells the (inert, off the web) portal bridge about loading and gameplay phases.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/IGameLogger.h"

namespace engine {
class IDataFolder;
class ILocalization;
}  // namespace engine

namespace game {

class IWebPortalBridge;

// The language file rule, shared by the application object and the launch
// flag --lang. Loading: "/LANG.txt" under the data folder, when present, holds the language code;
// a code the game is not translated into is shown as "en" and the file is kept as it is until a
// language is picked. Saving writes the localization table's current code as the whole file.
void LoadLanguageFile(engine::IDataFolder& folder, engine::ILocalization& localization);
void SaveLanguageFile(engine::IDataFolder& folder, const engine::ILocalization& localization);
// True for the thirteen codes of LANGUAGE_CODES.
bool IsKnownLanguage(std::string_view code);

// What the catalog client (catalog/OurGamesManager) offers the application object.
class ICatalogClient {
 public:
  virtual ~ICatalogClient() = default;
  // First of the client's calls, from Init: the logger it writes to (may be null: silence).
  virtual void Init(IGameLogger* logger) = 0;
  // After the language file is applied: starts the client's start-up routine.
  virtual void PostStartGame() = 0;
};

class Game : public engine::Component {
 public:
  Game(engine::IDataFolder& folder, engine::ILocalization& localization, IWebPortalBridge& bridge)
      : folder_(folder), localization_(localization), bridge_(bridge) {}
  ~Game() override;

  static Game* Instance;

  bool IsGameplayState = false;
  ICatalogClient* _ourGamesManager = nullptr;
  ICatalogClient* OurGamesManager() const { return _ourGamesManager; }
  bool Initialized() const { return _initialized; }

  void LoadLanguage();
  void SaveLang();
  // Pause and resume from the system; notices only while a map level or tutorial dialog is up.
  void OnApplicationPause(bool paused);
  // Marks a map level or the tutorial's start dialog coming up or going away.
  void SetGameplayState(bool gameplay);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  void PostStartGame();

  engine::IDataFolder& folder_;
  engine::ILocalization& localization_;
  IWebPortalBridge& bridge_;
  ConsoleGameLogger logger_;  // the console logger handed to the catalog client
  bool _initialized = false;
  bool duplicate_ = false;
  engine::Event<bool>::ListenerId pauseListener_ = 0;
};

}  // namespace game
