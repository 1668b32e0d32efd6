// The analytics hooks: the named moments the game reports (an advert shown, an episode or level
// started or ended, a tutorial step). No analytics service is attached: nothing is sent anywhere.
// With a log file (--analytics-log FILE) every call is appended to it as one JSON line
// {"time": seconds, "name": operation, "args": [...]}, for tests and balancing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Where the calls go: a local JSON-lines file, or nowhere. Shared by every scene's component.
class AnalyticsLog {
 public:
  // An empty path logs nothing. The clock gives the runtime's time for the "time" field.
  AnalyticsLog(std::string path, std::function<double()> clock);
  void Append(const std::string& name, nlohmann::json args);
  const std::string& Path() const { return path_; }
  // The calls made so far in this process (also without a file), oldest first.
  const std::vector<nlohmann::json>& Calls() const { return calls_; }

 private:
  std::string path_;
  std::function<double()> clock_;
  std::vector<nlohmann::json> calls_;
};

class FirebaseAnalyticsManager : public engine::Component {
 public:
  explicit FirebaseAnalyticsManager(std::shared_ptr<AnalyticsLog> log = nullptr) : log_(std::move(log)) {}

  engine::Event<> onStart;    // raised on the component's first frame
  engine::Event<> onDestroy;  // raised when it is destroyed

  void OnStartApp();
  void AdsEvent(const std::string& eventName);
  void StartGame();
  void EndGame();
  void StartTutorial();
  void EndTutorial();
  void StartEpisode(int episode);
  void EndtEpisode(int episode);
  void StartLevelinEpisode(int episode, int level, int option);
  void EndLevelinEpisode(int episode, int level, int option);
  void IndependentEvent(const std::string& eventName);

 protected:
  void Start() override { onStart.Invoke(); }
  void OnDestroy() override { onDestroy.Invoke(); }

 private:
  void Report(const char* name, nlohmann::json args);
  std::shared_ptr<AnalyticsLog> log_;
};

}  // namespace game
