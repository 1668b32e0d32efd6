// The rewarded-video facade: one instance for the process, two advertising networks behind one
// question (is a video ready) and one command (show it, then report back on the main thread).
// This build ships providers that never load a video, so every video offer stays inert.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace game {

// One advertising network as the facade sees it. Callbacks may come on any thread; the facade
// moves them to the main thread through MainThreadDispatcher.
class IRewardedProvider {
 public:
  virtual ~IRewardedProvider() = default;
  virtual void Initialize() = 0;
  virtual bool IsReady() const = 0;
  // Shows a video; `rewarded` is called (on any thread) once it counts as watched.
  virtual void Show(std::function<void()> rewarded) = 0;
};

// A network that never has a video: what this build ships.
class NotLoadedProvider final : public IRewardedProvider {
 public:
  void Initialize() override {}
  bool IsReady() const override { return false; }
  void Show(std::function<void()>) override {}
};

class AdsManager : public engine::Component {
 public:
  static AdsManager* Instance;

  // The two networks; not-loaded ones unless a test gives others before the first frame.
  AdsManager(std::unique_ptr<IRewardedProvider> first = nullptr, std::unique_ptr<IRewardedProvider> second = nullptr);

  bool IsVideoLoaded();
  // Shows one video if either network has one ready: the second network first.
  void ShowVideo(std::function<void()> successVideoShownAction);
  // Called when an episode is loaded and when the teleport loads the next level.
  void ShowMidRollAd();
  bool Initialized() const { return _isInitialized; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<IRewardedProvider> _firstNetwork;
  std::unique_ptr<IRewardedProvider> _secondNetwork;
  bool _isInitialized = false;
};

}  // namespace game
