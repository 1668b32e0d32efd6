#include "app/AppWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

namespace {

// An opaque RGB PNG written for speed (the fastest deflate, one cheap filter): a screenshot is
// read back by tools and tests, not shipped.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) != 0) {
    ok = false;
    error = "libpng failed";
  } else if (ok) {
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
      png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3u);
    png_write_end(png, nullptr);
  }
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = "cannot finish the file";
  }
  return ok;
}

}  // namespace

bool AppWindow::SaveScreenshot(const std::string& path) const {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // The picture is opaque whatever the renderer left in its alpha channel: RGB only.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3u);
  std::string error;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
  if (!ok) error = SDL_GetError();
  if (ok) ok = WritePng(path, rgb, w, h, error);
  if (!ok) engine::Log::Error("Cannot write screenshot " + path + ": " + error);
  return ok;
}

}  // namespace app

namespace app {

void AppWindow::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace app
