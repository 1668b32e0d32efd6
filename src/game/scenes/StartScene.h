// The first scene of the build and the registration of every scene of the game.
#pragma once

namespace game {

struct GameContext;

// The first scene (build index 0): the hero and story selection, which creates the application
// object (scene "CharactersSelection").
void RegisterStartScene(GameContext& ctx);
// Every other scene, in build order after the first: the episode selection, the practice battle's
// chooser, the battle and the backpack.
void RegisterGameScenes(GameContext& ctx);

}  // namespace game
