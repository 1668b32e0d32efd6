/*
 * Runs the start-up sequence and keeps one instance across scenes. Awake claims Instance and
 * subscribes to pause events; Start then prepares the bridge and the catalog client, applies the
 * saved language and sets _initialized. Pause events, ignored until then, and SetGameplayState
 * both report gameplay phases to the bridge and share IsGameplayState.
 */
#include "game/shell/Game.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "game/core/LanguageCodes.h"
#include "game/shell/WebPortalBridge.h"

namespace game {

Game* Game::Instance = nullptr;

namespace {
constexpr const char* kLanguageFile = "/LANG.txt";
}

Game::~Game() {
  if (Instance == this) Instance = nullptr;
}

void Game::Awake() {
  if (Instance && Instance != this) {
    duplicate_ = true;
    SetEnabled(false);  // no Start: the start-up notices go out once
    runtime().Destroy(node());
    return;
  }
  Instance = this;
  runtime().DontDestroyOnLoad(node());
  pauseListener_ = runtime().applicationPause.AddListener([this](bool paused) { OnApplicationPause(paused); });
}

void Game::Start() {
  if (duplicate_) return;
  Init();
  PostStartGame();
  runtime().targetFrameRate = 60;
}

void Game::OnDestroy() {
  // A duplicate returned from Awake before it subscribed, so it has no listener to remove and
  // never owned Instance.
  if (duplicate_) return;
  runtime().applicationPause.RemoveListener(pauseListener_);
  if (Instance == this) Instance = nullptr;
}

void Game::Init() {
  bridge_.Init();
  if (_ourGamesManager) _ourGamesManager->Init(&logger_);
  bridge_.LoadingStarted();
}

void Game::PostStartGame() {
  // The client's PostStartGame is meant to run with the language already applied, so this call
  // stays first.
  LoadLanguage();
  if (_ourGamesManager) _ourGamesManager->PostStartGame();
  _initialized = true;
  bridge_.LoadingStopped();
  bridge_.GameReady();
}

bool IsKnownLanguage(std::string_view code) {
  return std::find(LANGUAGE_CODES.begin(), LANGUAGE_CODES.end(), code) != LANGUAGE_CODES.end();
}

void LoadLanguageFile(engine::IDataFolder& folder, engine::ILocalization& localization) {
  if (!folder.Exists(kLanguageFile)) return;
  auto text = folder.ReadText(kLanguageFile);
  if (!text) {
    engine::Log::Warning(std::string(kLanguageFile) + " could not be read: " + text.error());
    return;
  }
  // The file holds just the code; a stray line end from hand editing is not part of it.
  std::string code = *text;
  while (!code.empty() && (code.back() == '\n' || code.back() == '\r' || code.back() == ' ')) code.pop_back();
  // A file of nothing but line ends and spaces leaves the current language as it is.
  if (code.empty()) return;
  if (!IsKnownLanguage(code)) {
    // Shown as English; the file keeps the code until the player picks a language.
    const std::string shown = code.substr(0, 40);
    engine::Log::Once("lang:" + shown, std::string(kLanguageFile) + " holds the unknown language '" + shown +
                                           "': English is shown until a language is picked");
    // The fallback is the first entry, so "en" has to stay at the front of LANGUAGE_CODES.
    code = LANGUAGE_CODES.front();
  }
  localization.SetLanguage(code);
}

void SaveLanguageFile(engine::IDataFolder& folder, const engine::ILocalization& localization) {
  if (auto st = folder.WriteText(kLanguageFile, localization.CurrentLanguage()); !st)
    engine::Log::Error(std::string(kLanguageFile) + ": " + st.error());
}

void Game::LoadLanguage() { LoadLanguageFile(folder_, localization_); }

void Game::SaveLang() { SaveLanguageFile(folder_, localization_); }

void Game::OnApplicationPause(bool paused) {
  // IsGameplayState doesn't change on a pause, so a resume during a level sends GameplayStarted
  // again.
  if (!_initialized || !IsGameplayState) return;
  if (paused)
    bridge_.GameplayEnded();
  else
    bridge_.GameplayStarted();
}

void Game::SetGameplayState(bool gameplay) {
  // Repeated calls with the same value send nothing, so the bridge gets a notice from here just
  // when the state changes.
  if (IsGameplayState == gameplay) return;
  IsGameplayState = gameplay;
  if (gameplay)
    bridge_.GameplayStarted();
  else
    bridge_.GameplayEnded();
}

}  // namespace game
