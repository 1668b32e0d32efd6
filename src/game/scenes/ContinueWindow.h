// The continue window of the first screen (LoadSaveGame): over everything, a panel that
// offers the saved run ("Continue" / "New run") or says it cannot be continued ("OK"), and the
// black veil the continue fades through. Hidden when there is no saved run.
#pragma once

namespace engine {
class Node;
}

namespace game {

struct GameContext;
class LoadSaveGame;

// Builds the window as the last child of `canvas` (drawn above the screen) and its component.
LoadSaveGame* BuildContinueWindow(engine::Node& canvas, GameContext& ctx);

}  // namespace game
