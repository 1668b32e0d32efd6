// A software renderer drawing into a memory surface, with SDL and SDL_ttf started: what the
// picture and renderer tests draw with, no window needed.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

class SoftwareCanvas : public ::testing::Test {
 protected:
  void SetUp() override { Open(108, 192); }
  void TearDown() override { Close(); }

  void Open(int w, int h) {
    Close();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void Close() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
  // Pixel at (x, y) counted from the top-left, as 0xRRGGBB.
  Uint32 Pixel(int x, int y) const {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    return row[x] & 0xffffff;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};
