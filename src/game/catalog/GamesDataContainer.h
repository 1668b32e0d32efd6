// The loaded catalog: the list of other games read from the catalog's JSON text, without this
// game itself, entries that have no store link, and entries the safety checks refuse.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/catalog/GameData.h"
#include "game/catalog/OurGamesSettings.h"

namespace game {
class IGameLogger;
}

namespace game::catalog {

class GamesDataContainer {
 public:
  // Why an entry's picture path may not be used (empty: acceptable); see OurGamesCache.
  using PathCheck = std::function<std::string(std::string_view imagePath)>;

  // `gameName`: this game's own catalog name; `logger` may be null (silence). Without a path
  // check only the store-link and size checks apply.
  GamesDataContainer(std::string gameName, IGameLogger* logger, OurGamesLimits limits = {}, PathCheck pathCheck = {});

  std::vector<std::unique_ptr<GameData>> Games;
  bool IsSuccessLoaded = false;

  // Empty text: error "saveJson is empty", false. Text over the size limit or nested deeper than
  // the depth limit: error "Catalog refused: ...", false. Unparsable text, or a failure while
  // reading entries: error "Load exception: <message>. Stacktrace: <where>", false. Not an
  // object: "data is null", false. Otherwise LoadFromDictionary, "Loading is finished",
  // IsSuccessLoaded, true.
  bool TryLoadFromJson(std::string_view text);
  // "GamesCount" entries "Game0".."Game<n-1>" in order. A missing member throws (the load
  // fails); a count over the limit throws; a member that is not an object reads as an empty
  // entry. Left out: this game itself, entries without "AndroidUrl", and, each with an error
  // line, entries whose store link is not http or https or whose picture path is refused.
  void LoadFromDictionary(const nlohmann::json& map);
  // "GamesCount" (left out when 0) and "Game<i>" for each entry; a null entry: error
  // "game is null at index <i>", skipped.
  nlohmann::json SaveToDictionary() const;

 private:
  void Log(std::string_view message) const;
  void LogError(std::string_view message) const;
  // The reason to refuse an entry that otherwise would be listed; empty when it is kept.
  std::string EntryProblem(const GameData& game) const;

  std::string _gameName;
  IGameLogger* _logger;
  std::string _tag = "GamesDataContainer";
  OurGamesLimits limits_;
  PathCheck pathCheck_;
};

// Deepest nesting of arrays and objects in JSON `text` (strings skipped), counted without
// parsing, so a hostile text is refused before a parser walks it.
int JsonNestingDepth(std::string_view text);

}  // namespace game::catalog
