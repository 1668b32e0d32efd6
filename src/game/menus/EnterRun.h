// The episode door's way into a run: one seam between the menus and the adventure map. The door
// has put its episode (Plot.nowEpisode) on the records; this starts the run of the chosen hero
// there (its six maps drawn, the map scene opened). An episode whose maps are not there yet is
// logged and told to the player in the OK window; returns whether the run started.
#pragma once

namespace game {

struct GameContext;

bool EnterRun(GameContext& ctx);

}  // namespace game
