/*
 * Routes rewarded-video requests to one of two providers and hands the reward back through the
 * main-thread queue. Awake claims the static Instance, Start initializes both providers and opens
 * the gate that the video calls check, and OnDestroy releases the claim.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/services/MainThreadDispatcher.h"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

AdsManager::AdsManager(std::unique_ptr<IRewardedProvider> first, std::unique_ptr<IRewardedProvider> second)
    : _firstNetwork(first ? std::move(first) : std::make_unique<NotLoadedProvider>()),
      _secondNetwork(second ? std::move(second) : std::make_unique<NotLoadedProvider>()) {}

void AdsManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(node());
    return;
  }
  Instance = this;
}

void AdsManager::OnDestroy() {
  // Only the holder clears the pointer; a duplicate being destroyed leaves the live instance in
  // place.
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Start() {
  if (Instance != this) return;
  _firstNetwork->Initialize();
  _secondNetwork->Initialize();
  _isInitialized = true;
}

bool AdsManager::IsVideoLoaded() {
  if (!_isInitialized) {
    engine::Log::Error("AdsManager is not initialized");
    return false;
  }
  return _firstNetwork->IsReady() || _secondNetwork->IsReady();
}

void AdsManager::ShowVideo(std::function<void()> successVideoShownAction) {
  if (!_isInitialized) {
    engine::Log::Error("AdsManager is not initialized");
    return;
  }
  // The reward touches game state: it runs on the main thread at the next frame.
  auto onMain = [action = std::move(successVideoShownAction)] {
    MainThreadDispatcher::ExecuteOnMainThread([action] {
      if (action) action();
    });
  };
  if (_secondNetwork->IsReady())
    _secondNetwork->Show(onMain);
  else if (_firstNetwork->IsReady())
    _firstNetwork->Show(onMain);
}

void AdsManager::ShowMidRollAd() {
  if (!_isInitialized) engine::Log::Error("AdsManager is not initialized");
}

}  // namespace game
