#include "game/shell/Game.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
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
  if (duplicate_) return;
  runtime().applicationPause.RemoveListener(pauseListener_);
  if (Instance == this) Instance = nullptr;
}

void Game::Init() {
  bridge_.Init();
  if (_ourGamesManager) _ourGamesManager->Init();
  bridge_.LoadingStarted();
}

void Game::PostStartGame() {
  LoadLanguage();
  if (_ourGamesManager) _ourGamesManager->PostStartGame();
  _initialized = true;
  bridge_.LoadingStopped();
  bridge_.GameReady();
}

void Game::LoadLanguage() {
  if (!folder_.Exists(kLanguageFile)) return;
  auto text = folder_.ReadText(kLanguageFile);
  if (!text) {
    engine::Log::Warning(std::string(kLanguageFile) + " could not be read: " + text.error());
    return;
  }
  // The file holds just the code; a stray line end from hand editing is not part of it.
  std::string code = *text;
  while (!code.empty() && (code.back() == '\n' || code.back() == '\r' || code.back() == ' ')) code.pop_back();
  if (code.empty()) return;
  localization_.SetLanguage(code);
}

void Game::SaveLang() {
  if (auto st = folder_.WriteText(kLanguageFile, localization_.CurrentLanguage()); !st)
    engine::Log::Error(std::string(kLanguageFile) + ": " + st.error());
}

void Game::OnApplicationPause(bool paused) {
  if (!_initialized || !IsGameplayState) return;
  if (paused)
    bridge_.GameplayEnded();
  else
    bridge_.GameplayStarted();
}

void Game::SetGameplayState(bool gameplay) {
  if (IsGameplayState == gameplay) return;
  IsGameplayState = gameplay;
  if (gameplay)
    bridge_.GameplayStarted();
  else
    bridge_.GameplayEnded();
}

}  // namespace game
