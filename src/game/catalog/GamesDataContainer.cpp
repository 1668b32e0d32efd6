/*
 * Turns the catalog's JSON text into a list of owned GameData entries and back again.
 * TryLoadFromJson runs its cheap checks first, then parses, then hands the object to
 * LoadFromDictionary, whose exceptions it turns into an error line, an emptied list and false. An
 * entry that fails EntryProblem is merely left out, while a missing entry or too high a count
 * fails the whole load.
 */
#include "game/catalog/GamesDataContainer.h"

#include <stdexcept>

#include "engine/services/Http.h"
#include "engine/services/Json.h"
#include "game/catalog/DictionaryExtensions.h"
#include "game/catalog/ShownText.h"
#include "game/core/IGameLogger.h"

namespace game::catalog {

namespace {

// A catalog that breaks a limit: refused whole.
struct CatalogRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string GameKey(std::size_t index) { return "Game" + std::to_string(index); }

}  // namespace

int JsonNestingDepth(std::string_view text) {
  // For {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 2; a text without brackets gives 0.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    // A closing bracket with no open partner leaves the depth at 0; going negative would hide the
    // same number of later levels from the count.
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  return deepest;
}

GamesDataContainer::GamesDataContainer(std::string gameName, IGameLogger* logger, OurGamesLimits limits,
                                       PathCheck pathCheck)
    : _gameName(std::move(gameName)), _logger(logger), limits_(limits), pathCheck_(std::move(pathCheck)) {}

void GamesDataContainer::Log(std::string_view message) const {
  if (_logger) _logger->Log("[" + _tag + "]. " + std::string(message));
}

void GamesDataContainer::LogError(std::string_view message) const {
  if (_logger) _logger->LogError("[" + _tag + "]. " + std::string(message));
}

bool GamesDataContainer::TryLoadFromJson(std::string_view text) {
  if (text.empty()) {
    LogError("saveJson is empty");
    return false;
  }
  // The limits are inclusive: a text of exactly maxTextBytes goes on, one byte more is refused.
  // The same holds for the depth and for the game count.
  if (text.size() > limits_.maxTextBytes) {
    LogError("Catalog refused: the text has " + std::to_string(text.size()) + " bytes, over the limit of " +
             std::to_string(limits_.maxTextBytes));
    return false;
  }
  if (const int depth = JsonNestingDepth(text); depth > limits_.maxJsonDepth) {
    LogError("Catalog refused: nesting " + std::to_string(depth) + " deep, over the limit of " +
             std::to_string(limits_.maxJsonDepth));
    return false;
  }
  auto parsed = engine::ParseJson(text);
  if (!parsed) {
    LogError("Load exception: " + parsed.error() + ". Stacktrace: at GamesDataContainer.TryLoadFromJson (parse)");
    return false;
  }
  if (!parsed->is_object()) {
    Log("data is null");
    return false;
  }
  try {
    LoadFromDictionary(*parsed);
  } catch (const CatalogRefused& e) {
    // Entries read before the failure may already be in the list, such as Game0 when Game1 is
    // missing, so it is emptied to avoid leaving half a catalog. This handler has to stand before
    // the std::exception one, which would also match CatalogRefused.
    Games.clear();
    LogError(std::string("Catalog refused: ") + e.what());
    return false;
  } catch (const std::exception& e) {
    Games.clear();
    LogError(std::string("Load exception: ") + e.what() +
             ". Stacktrace: at GamesDataContainer.LoadFromDictionary (reading entries)");
    return false;
  }
  Log("Loading is finished");
  IsSuccessLoaded = true;
  return true;
}

std::string GamesDataContainer::EntryProblem(const GameData& game) const {
  if (!engine::IsWebAddress(game.AndroidUrl)) return "its store link is not an http or https address";
  if (pathCheck_) {
    if (std::string problem = pathCheck_(game.ImagePath); !problem.empty()) return "its ImagePath is refused: " + problem;
  }
  return {};
}

void GamesDataContainer::LoadFromDictionary(const nlohmann::json& map) {
  const std::int32_t count = DictionaryExtensions::GetInt(&map, "GamesCount", 0);
  Games.clear();
  if (count > limits_.maxGames)
    throw CatalogRefused("GamesCount " + std::to_string(count) + " is over the limit of " +
                         std::to_string(limits_.maxGames));
  // A count of zero or below makes no pass, which leaves an empty list and still counts as a
  // successful load.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string key = GameKey(static_cast<std::size_t>(i));
    auto member = map.find(key);
    if (member == map.end())
      throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    auto game = std::make_unique<GameData>();
    game->LoadFromDictionary(member->is_object() ? *member : nlohmann::json::object());
    // This test comes before EntryProblem, so the game's own entry and those without a link are
    // dropped without an error line.
    if (game->GameName == _gameName || !game->HasUrl()) continue;
    if (std::string problem = EntryProblem(*game); !problem.empty()) {
      LogError("Entry " + key + " (\"" + ShownText(game->GameName) + "\") left out: " + problem);
      continue;
    }
    Games.push_back(std::move(game));
  }
}

nlohmann::json GamesDataContainer::SaveToDictionary() const {
  nlohmann::json map = nlohmann::json::object();
  DictionaryExtensions::SetInt(map, "GamesCount", static_cast<std::int32_t>(Games.size()), 0, true);
  for (std::size_t i = 0; i < Games.size(); ++i) {
    if (!Games[i]) {
      LogError("game is null at index " + std::to_string(i));
      continue;
    }
    // Keys follow the position in the list, not the key the entry was read from: if Game1 of three
    // was left out on loading, the former Game2 is written as Game1.
    map[GameKey(i)] = Games[i]->SaveToDictionary();
  }
  return map;
}

}  // namespace game::catalog
