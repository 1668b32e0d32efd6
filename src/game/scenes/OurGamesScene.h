// A scene for screenshots and scripts of the catalog window ("--scene OurGames"): the window
// opens by itself once the catalog client is ready; a button like the hero screen's catalog
// button, shown only while the client is ready, opens it again.
#pragma once

namespace game {

struct GameContext;

inline constexpr const char* kOurGamesSceneName = "OurGames";

// Registers the scene "OurGames".
void RegisterOurGamesScene(GameContext& ctx);

}  // namespace game
