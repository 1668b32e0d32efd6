// The map's part of the state dump, under "map": the current level map's name and level, the
// platform the hero stands on, whether a walk runs, the counters as shown, and the platforms of
// the level with their rooms. Outside the map scene it reads null.
#pragma once

namespace engine {
class Runtime;
}

namespace game::scripting {

class StateProviders;

void RegisterMapState(StateProviders& providers, const engine::Runtime& runtime);

}  // namespace game::scripting
