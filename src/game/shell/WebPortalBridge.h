// Notices for a web game portal (loading, readiness, gameplay phases). On desktop and phones
// there is no portal, so the default bridge does nothing; a recording one serves tests.
#pragma once

#include <string>
#include <vector>

namespace game {

class IWebPortalBridge {
 public:
  virtual ~IWebPortalBridge() = default;
  virtual void Init() {}
  virtual void LoadingStarted() {}
  virtual void LoadingStopped() {}
  virtual void GameReady() {}
  virtual void GameplayStarted() {}
  virtual void GameplayEnded() {}
};

class NullWebPortalBridge final : public IWebPortalBridge {};

class RecordingWebPortalBridge final : public IWebPortalBridge {
 public:
  std::vector<std::string> notices;
  void Init() override { notices.push_back("init"); }
  void LoadingStarted() override { notices.push_back("loading-started"); }
  void LoadingStopped() override { notices.push_back("loading-stopped"); }
  void GameReady() override { notices.push_back("game-ready"); }
  void GameplayStarted() override { notices.push_back("gameplay-started"); }
  void GameplayEnded() override { notices.push_back("gameplay-ended"); }
};

}  // namespace game
