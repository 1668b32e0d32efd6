// The tutorial in the state dump: "tutorial" holds the monologue's and the map script's line
// numbers, the text on screen, whether the bubble takes taps, the last check the script started,
// whether the tutorial is finished and its marker file written, and the practice board (open,
// its dice in order, the cells and the description shown). Outside the tutorial it holds
// only the marker and the practice board (the map's and the battle's, opened from the
// combination card).
#pragma once

namespace engine {
class IDataFolder;
class Runtime;
}  // namespace engine

namespace game::scripting {

class StateProviders;

void RegisterTutorialState(StateProviders& providers, const engine::Runtime& runtime, const engine::IDataFolder& files);

}  // namespace game::scripting
