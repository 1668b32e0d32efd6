/*
 * Builds the catalog's entry of the state dump from the manager's ready flag and game list,
 * leaving out null entries.
 */
#include "game/catalog/OurGamesState.h"

#include "game/catalog/OurGamesManager.h"

namespace game::catalog {

nlohmann::json OurGamesState(const OurGamesManager* manager) {
  nlohmann::json games = nlohmann::json::array();
  if (manager)
    for (const auto& game : manager->Games())
      if (game) games.push_back(game->GameName);
  return nlohmann::json{{"ready", manager && manager->IsReady()}, {"games", std::move(games)}};
}

}  // namespace game::catalog
