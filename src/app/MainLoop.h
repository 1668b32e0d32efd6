// The frame loop: polls SDL events in the runtime's input phase, draws in its render phase,
// steps the runtime at 60 frames a second from measured real time (the only place that reads
// the system clock), or at a fixed 1/60 s for screenshots. Pause on focus loss; flush on quit.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class AppWindow;
class InputMapper;
class Renderer;

class MainLoop {
 public:
  // Installs itself in the runtime's input and render phases (before any hooks already there,
  // which still run) until destroyed.
  MainLoop(engine::Runtime& runtime, AppWindow& window, Renderer& renderer, InputMapper& input);
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Called once when the loop ends (window closed, the game quitting, the system
  // terminating the app) and when the app goes to the background: save settings here.
  std::function<void()> onFlush;
  // Called after every frame's step with its real duration (audio update).
  std::function<void(double)> afterFrame;

  // Runs until quit; returns the exit code (0).
  int Run();
  // Steps `frames` frames of `frameSeconds` without waiting; writes a PNG of the last frame
  // when `screenshot` is not empty. Returns 0, or 1 when the PNG could not be written.
  int RunFrames(int frames, double frameSeconds, const std::string& screenshot);

  bool Quitting() const;

  // Headless script runs draw only when a picture is asked for.
  bool renderEveryFrame = true;
  // Recording: every frame advances exactly 1/60 s (still paced to real time), so the recorded
  // play replays frame for frame.
  bool fixedStep = false;
  // Draws the current state once (for a screenshot between frames).
  void RenderNow();
  // Handles the window's pending events once (a script shown in the window).
  void PumpOnce() { PumpEvents(); }

 private:
  void PumpEvents();
  void Flush();

  engine::Runtime& runtime_;
  AppWindow& window_;
  Renderer& renderer_;
  InputMapper& input_;
  std::function<void()> previousInput_;
  std::function<void()> previousRender_;
  bool flushed_ = false;
};

}  // namespace app
