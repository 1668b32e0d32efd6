#include "app/AppWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/services/Log.h"

namespace app {

bool PrepareVideoDriver(bool forceOffscreen) {
  if (forceOffscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
  }
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return std::string(chosen) == "offscreen" || std::string(chosen) == "dummy";
#if defined(__linux__)
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    // Without this SDL tries Wayland first and prints an error before falling back.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
  }
#endif
  return false;
}

SdlSession::SdlSession() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear: pictures and emoji are scaled a lot
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");    // the mouse stays the mouse
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL_Init: ") + SDL_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("TTF_Init: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  ok_ = true;
}

SdlSession::~SdlSession() {
  if (image_) IMG_Quit();
  if (ttf_) TTF_Quit();
  SDL_Quit();
}

AppWindow::AppWindow(const WindowOptions& o) {
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (o.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
    // The software renderer draws into the window's own pixels. Without this SDL first opens a
    // throwaway OpenGL context to decide, which loads Mesa and LLVM (some 55 MB resident).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  if (!o.offscreen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Offscreen always uses the software renderer: screenshots then come out the same everywhere.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

AppWindow::~AppWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

ScreenMetrics AppWindow::Metrics() const {
  ScreenMetrics m;
  if (!window_) return m;
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  m.pixelWidth = m.windowWidth;
  m.pixelHeight = m.windowHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &m.pixelWidth, &m.pixelHeight);
  return m;
}

std::string AppWindow::RendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name;
}

bool AppWindow::SaveScreenshot(const std::string& path) const {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    // The picture is opaque whatever the renderer left in its alpha channel.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) px[i] |= 0xff000000u;
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  if (!ok) engine::Log::Error("Cannot write screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace app
