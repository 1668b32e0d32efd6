/*
 * Records named game events with their arguments, in memory and optionally as lines in a file.
 * Each hook passes its own name and an argument array to Report, which forwards them to the shared
 * AnalyticsLog or drops them when there is none.
 */
#include "game/services/FirebaseAnalyticsManager.h"

#include <fstream>

#include "engine/services/Log.h"

namespace game {

AnalyticsLog::AnalyticsLog(std::string path, std::function<double()> clock)
    : path_(std::move(path)), clock_(std::move(clock)) {}

void AnalyticsLog::Append(const std::string& name, nlohmann::json args) {
  nlohmann::json line = {{"time", clock_ ? clock_() : 0.0}, {"name", name}, {"args", std::move(args)}};
  // Memory keeps the first 10000 calls; later ones still reach the file.
  if (calls_.size() < 10000) calls_.push_back(line);
  if (path_.empty()) return;
  // Opened in append mode and closed on return, so earlier lines survive and each call is written
  // out at once.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (!out) {
    engine::Log::Warning("analytics log: cannot write " + path_);
    return;
  }
  out << line.dump() << "\n";
}

void FirebaseAnalyticsManager::Report(const char* name, nlohmann::json args) {
  if (log_) log_->Append(name, std::move(args));
}

// The explicit empty array makes "args" read [], where a default json value would be null.
void FirebaseAnalyticsManager::OnStartApp() { Report("OnStartApp", nlohmann::json::array()); }
void FirebaseAnalyticsManager::AdsEvent(const std::string& eventName) { Report("AdsEvent", {eventName}); }
void FirebaseAnalyticsManager::StartGame() { Report("StartGame", nlohmann::json::array()); }
void FirebaseAnalyticsManager::EndGame() { Report("EndGame", nlohmann::json::array()); }
void FirebaseAnalyticsManager::StartTutorial() { Report("StartTutorial", nlohmann::json::array()); }
void FirebaseAnalyticsManager::EndTutorial() { Report("EndTutorial", nlohmann::json::array()); }
void FirebaseAnalyticsManager::StartEpisode(int episode) { Report("StartEpisode", {episode}); }
void FirebaseAnalyticsManager::EndtEpisode(int episode) { Report("EndtEpisode", {episode}); }
void FirebaseAnalyticsManager::StartLevelinEpisode(int episode, int level, int option) {
  // The braces build a JSON array in parameter order: episode 1, level 2, option 0 gives [1,2,0].
  Report("StartLevelinEpisode", {episode, level, option});
}
void FirebaseAnalyticsManager::EndLevelinEpisode(int episode, int level, int option) {
  Report("EndLevelinEpisode", {episode, level, option});
}
void FirebaseAnalyticsManager::IndependentEvent(const std::string& eventName) { Report("IndependentEvent", {eventName}); }

}  // namespace game
