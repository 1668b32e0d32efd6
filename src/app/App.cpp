#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/AppWindow.h"
#include "app/AudioDevice.h"
#include "app/InputMapper.h"
#include "app/MainLoop.h"
#include "app/PicturePainter.h"
#include "app/PictureRegistry.h"
#include "app/Renderer.h"
#include "app/Synth.h"
#include "app/TextRenderer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"

namespace app {

int RunApp(const CommandLineOptions& options, const SceneRegistration& registerScenes) {
  const bool screenshot = !options.screenshotFile.empty();
  const bool offscreen = PrepareVideoDriver(screenshot && !options.show);

  SdlSession sdl;
  if (!sdl.Ok()) {
    std::fprintf(stderr, "Cannot start SDL: %s\n", sdl.Error().c_str());
    return 1;
  }
  WindowOptions wo;
  wo.offscreen = offscreen;
  if (options.windowWidth > 0) {
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
  } else if (screenshot) {
    wo.width = 1080;  // screenshots at the canvas' reference size
    wo.height = 1920;
  }
  AppWindow window(wo);
  if (!window.Ok()) {
    std::fprintf(stderr, "Cannot open the window: %s\n", window.Error().c_str());
    return 1;
  }

  TextRenderer text(window.Renderer());
  PictureRegistry pictures(window.Renderer(), &text);
  Renderer renderer(window.Renderer(), pictures, text);
  InputMapper input;

  // Screenshots are silent: no need to wake (or wait for) a sound card.
  if (offscreen && screenshot) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  AudioDevice device;
  engine::AudioMixer mixer;
  engine::AudioSystem audio(device, mixer);
  if (options.mute) mixer.SetGroupVolume("Master", engine::AudioMixer::kSilenceDb);
  SoundBank sounds;

  engine::DiskDataFolder dataFolder(options.dataDir.empty() ? engine::DefaultDataFolderRoot()
                                                            : std::filesystem::path(options.dataDir));
  engine::FilePreferences preferences(dataFolder);

  engine::Runtime runtime;
  const std::uint64_t seed = options.seed ? *options.seed : SDL_GetPerformanceCounter();
  AppContext context{runtime, audio, mixer, sounds, dataFolder, preferences, input, options, seed, {}};
  registerScenes(context);

  const auto names = runtime.SceneNames();
  if (names.empty()) {
    std::fprintf(stderr, "No scenes were registered\n");
    return 1;
  }
  std::string first = names.front();
  if (!options.scene.empty()) {
    if (!runtime.HasScene(options.scene)) {
      std::fprintf(stderr, "Unknown scene '%s'\n", options.scene.c_str());
      return kExitUsage;
    }
    first = options.scene;
  }

  MainLoop loop(runtime, window, renderer, input);
  loop.onFlush = [&] {
    if (auto s = preferences.Save(); !s.ok()) engine::Log::Error("Cannot save preferences: " + s.error());
    if (context.onFlush) context.onFlush();
  };
  loop.afterFrame = [&](double dt) { audio.Update(dt); };

  runtime.LoadSceneNow(first);
  if (screenshot) return loop.RunFrames(options.frames, 1.0 / 60.0, options.screenshotFile);
  return loop.Run();
}

}  // namespace app
