// Wires the front end together: window, renderer, pictures, text, input and sound around one
// engine Runtime and the game's GameApp (which owns the data folder, preferences, mixer and the
// scenes), then runs the window, a screenshot, a script or a recording.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
class AudioSystem;
class AudioMixer;
class IDataFolder;
class IPreferences;
}  // namespace engine

namespace app {

class InputMapper;
class SoundBank;

// What the game receives at start-up. Everything here outlives every scene.
struct AppContext {
  engine::Runtime& runtime;
  engine::AudioSystem& audio;   // play clips into mixer groups
  engine::AudioMixer& mixer;    // add groups / expose volume parameters here
  const SoundBank& sounds;      // clips by name ("dice_roll", "music_map", ...)
  engine::IDataFolder& dataFolder;
  engine::IPreferences& preferences;  // saved when the app quits or goes to the background
  InputMapper& input;           // set input.sink to the pointer event system; onZoom, onKey
  const CommandLineOptions& options;
  std::uint64_t seed;           // --seed, or drawn from the clock by the front end
  // Extra work when the app quits or is backgrounded (after preferences are saved).
  std::function<void()> onFlush;
};

// Registers the front end's own extra scenes (after the game's); --scene may open one of them.
using SceneRegistration = std::function<void(AppContext&)>;

// Runs the game; returns the process exit code.
int RunApp(const CommandLineOptions& options, const SceneRegistration& registerScenes);

}  // namespace app
