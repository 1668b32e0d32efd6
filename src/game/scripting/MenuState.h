// The menus' part of the state dump: under "plot" the chosen hero, story and episode and the
// run's six maps; under "menu" the display language, the music and sound switches, whether the
// pause panel is up and the game's clock stopped, and on the episode selection the centred door
// and which doors are open.
#pragma once

namespace game {
struct GameContext;
}

namespace game::scripting {

class StateProviders;

void RegisterMenuState(StateProviders& providers, GameContext& context);

}  // namespace game::scripting
