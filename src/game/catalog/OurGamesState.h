// The catalog's part of the state dump: {"ready": bool, "games": [names in catalog order]}.
#pragma once

#include <nlohmann/json.hpp>

namespace game::catalog {

class OurGamesManager;

// Of `manager` (null: not ready, no games).
nlohmann::json OurGamesState(const OurGamesManager* manager);

}  // namespace game::catalog
