// The episode selection, scene "LevelSelection": the chosen hero's six episodes as six
// doors on a snapping horizontal row, each unlocked door starting its episode on the map, each
// locked one with its unlock routes (videos when loaded, the review when a store page is
// configured), the centred episode's name and mode, the mode-information panel, and the way back
// to the hero selection. Opened without a chosen hero, it shows the Knight's story.
#pragma once

namespace game {

struct GameContext;

void BuildLevelSelection(GameContext& ctx);

}  // namespace game
