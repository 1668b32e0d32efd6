// The SDL session and the game window: a portrait 9:16 window (resizable, high-DPI aware) with
// an SDL_Renderer, or an offscreen one for screenshots and machines without a display.
#pragma once

#include <string>

#include "app/InputMapper.h"

struct SDL_Window;
struct SDL_Renderer;

namespace app {

// Chooses the video driver before SDL starts: offscreen when asked to or when there is no
// display to open (no DISPLAY / WAYLAND_DISPLAY). Returns whether offscreen was chosen.
bool PrepareVideoDriver(bool forceOffscreen);

// SDL, SDL_ttf and SDL_image initialised for the lifetime of the object.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  bool ok_ = false;
  bool ttf_ = false;
  bool image_ = false;
  std::string error_;
};

struct WindowOptions {
  std::string title = "Pips & Perils";
  int width = 540;
  int height = 960;
  bool offscreen = false;  // software renderer, nothing shown
};

class AppWindow {
 public:
  explicit AppWindow(const WindowOptions& options);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Window* Window() const { return window_; }
  // Between a window and the desktop's full screen (F11); nothing offscreen.
  void ToggleFullscreen();
  SDL_Renderer* Renderer() const { return renderer_; }
  // Window size in points and output size in pixels (they differ on high-DPI screens).
  ScreenMetrics Metrics() const;
  // Writes what has been drawn since the last present to a PNG; false with a log line on error.
  bool SaveScreenshot(const std::string& path) const;
  // The renderer's name ("software", "opengl", ...).
  std::string RendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace app
