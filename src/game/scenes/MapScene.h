// The "GameMap" scene: the level maps of the run in world space under the map camera, the hero
// figure, the counters along the top, the battle window and the level-up events over the map.
// A run is started into it by StartRun (game/map/RunStart.h).
#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace game {

struct GameContext;
class AnalyticsLog;

void RegisterMapScene(GameContext& ctx);

// Builds the map scene's objects for the run the records describe (the tutorial builds its own
// scene on top of it).
void BuildMapScene(GameContext& ctx, engine::Runtime& rt);

// The analytics calls of a scene go to the log file the command line named (or nowhere).
std::shared_ptr<AnalyticsLog> AnalyticsLogFor(GameContext& ctx);

}  // namespace game
