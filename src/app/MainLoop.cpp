/*
 * Drives the game frame by frame and links SDL to the runtime through two phase hooks. While the
 * runtime steps, the input hook empties the SDL event queue and the render hook draws. Run then
 * presents the frame and waits out the time left, while RunFrames steps a set number of frames
 * without waiting. Events about quitting, pausing and window size are handled here, and the rest
 * go to the input mapper. The constructor saves the hooks it replaces and the destructor puts them
 * back.
 */
#include "app/MainLoop.h"

#include <SDL.h>

#include "app/AppWindow.h"
#include "app/InputMapper.h"
#include "app/Renderer.h"
#include "engine/core/Runtime.h"

namespace app {

MainLoop::MainLoop(engine::Runtime& runtime, AppWindow& window, Renderer& renderer, InputMapper& input)
    : runtime_(runtime), window_(window), renderer_(renderer), input_(input) {
  // The old hooks must be copied before the assignments below; a new hook that looked them up
  // later would find itself and recurse without end.
  previousInput_ = runtime_.inputPhase;
  previousRender_ = runtime_.renderPhase;
  runtime_.inputPhase = [this] {
    PumpEvents();
    if (previousInput_) previousInput_();
  };
  runtime_.renderPhase = [this] {
    renderer_.Draw(runtime_);
    if (previousRender_) previousRender_();
  };
  input_.SetMetrics(window_.Metrics());
  auto previousQuit = input_.onQuit;
  input_.onQuit = [this, previousQuit] {
    if (previousQuit) previousQuit();
    runtime_.Quit();
  };
}

MainLoop::~MainLoop() {
  runtime_.inputPhase = previousInput_;
  runtime_.renderPhase = previousRender_;
}

bool MainLoop::Quitting() const { return runtime_.QuitRequested(); }

void MainLoop::Flush() {
  if (onFlush) onFlush();
}

void MainLoop::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        runtime_.Quit();
        break;
      case SDL_APP_TERMINATING:
        Flush();
        runtime_.Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        runtime_.NotifyPause(true);
        Flush();  // a phone may end a backgrounded app without another word
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        runtime_.NotifyPause(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime_.NotifyPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime_.NotifyPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          input_.SetMetrics(window_.Metrics());
        break;
      default:
        input_.Handle(e);
        break;
    }
  }
}

int MainLoop::Run() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!runtime_.QuitRequested()) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(frameStart - last) / frequency;
    last = frameStart;
    runtime_.Step(dt);  // the runtime caps a long stall
    if (afterFrame) afterFrame(dt);
    SDL_RenderPresent(window_.Renderer());
    // Wait out the rest of the frame; vsync may already have done so.
    const int fps = runtime_.targetFrameRate > 0 ? runtime_.targetFrameRate : 60;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double left = 1.0 / fps - spent;
    // At 60 frames a second with 10 ms spent, 6.67 ms are left and SDL_Delay gets 6; rounding down
    // avoids asking for too long a sleep.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    if (SDL_GetWindowFlags(window_.Window()) & SDL_WINDOW_MINIMIZED) SDL_Delay(30);
  }
  if (!flushed_) {
    flushed_ = true;
    Flush();
  }
  return 0;
}

int MainLoop::RunFrames(int frames, double frameSeconds, const std::string& screenshot) {
  int code = 0;
  for (int i = 0; i < frames && !runtime_.QuitRequested(); ++i) {
    runtime_.Step(frameSeconds);
    if (afterFrame) afterFrame(frameSeconds);
    // Judged after the step, because a quit during the step makes this the final frame and so the
    // one to save.
    const bool last = i == frames - 1 || runtime_.QuitRequested();
    if (last && !screenshot.empty() && !window_.SaveScreenshot(screenshot)) code = 1;
    // Comes after the save, since SDL treats the back buffer as invalid once it has been
    // presented.
    SDL_RenderPresent(window_.Renderer());
  }
  if (!flushed_) {
    flushed_ = true;
    Flush();
  }
  return code;
}

}  // namespace app
