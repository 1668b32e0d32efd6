// The first scene of the build and the registration of every scene of the game.
#pragma once

namespace game {

struct GameContext;

// The first scene (build index 0): the application object, the shared buttons, and a start
// screen to pick a hero and an enemy for a quick battle.
void RegisterStartScene(GameContext& ctx);
// Every other scene, in build order after the first.
void RegisterGameScenes(GameContext& ctx);

}  // namespace game
