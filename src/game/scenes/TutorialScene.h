// The "Tutorial" scene: the map of a small tutorial level with the real battle and backpack, the
// guide's dialogue over it (the opening monologue, then the map script), a "Skip tutorial"
// control, and the Sharper's combination practice board.
#pragma once

namespace game {

struct GameContext;

void RegisterTutorialScene(GameContext& ctx);

// The tutorial's lines: the opening monologue's and the map script's localization terms.
const char* const* TutorialStartLines(int& count);
const char* const* TutorialMapLines(int& count);

}  // namespace game
