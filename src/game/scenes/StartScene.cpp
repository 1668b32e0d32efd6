/*
 * Ties scene names to the functions that build them, in two steps: the start scene alone, and the
 * rest of the game's scenes. Registering builds nothing; a builder runs when the runtime loads its
 * scene.
 */
#include "game/scenes/StartScene.h"
#include "game/scenes/TutorialScene.h"

#include "engine/core/Runtime.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CharactersSelectionScene.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/OurGamesScene.h"
#include "game/scenes/PracticeScene.h"

namespace game {

// The stored function keeps ctx by reference, so the context must outlive the registration.
void RegisterStartScene(GameContext& ctx) {
  ctx.runtime.RegisterScene(scenes::kCharactersSelection, [&ctx](engine::Runtime&) { BuildCharactersSelection(ctx); });
}

// The first two scenes are bound here, and the others register themselves through their own
// functions.
void RegisterGameScenes(GameContext& ctx) {
  ctx.runtime.RegisterScene(scenes::kLevelSelection, [&ctx](engine::Runtime&) { BuildLevelSelection(ctx); });
  ctx.runtime.RegisterScene(kPracticeSceneName, [&ctx](engine::Runtime&) { BuildPracticeScene(ctx); });
  RegisterBattleScene(ctx);
  RegisterInventoryScene(ctx);
  RegisterMapScene(ctx);
  RegisterOurGamesScene(ctx);
  RegisterTutorialScene(ctx);
}

}  // namespace game
