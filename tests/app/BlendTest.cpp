// The renderer's own row blending must give exactly the bytes SDL's software renderer gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "app/Blend.h"

namespace {

TEST(BlendFillRow, GivesSdlsBytesForEveryColourAlphaAndBackground) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Columns: every background level (its channels in different orders); rows: every alpha.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(frame, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  std::vector<std::uint32_t> background(256 * 256), ours(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      background[static_cast<std::size_t>(y * 256 + x)] =
          (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(255 - x) << 8) | static_cast<std::uint32_t>(x ^ 0x5a);
  int mismatches = 0;
  for (int c = 0; c < 256 && mismatches == 0; ++c) {
    for (int y = 0; y < 256; ++y)
      std::memcpy(static_cast<Uint8*>(frame->pixels) + y * frame->pitch, &background[static_cast<std::size_t>(y * 256)], 256 * 4);
    ours = background;
    const int r = c, g = 255 - c, b = c ^ 0xa5;
    for (int a = 0; a < 256; ++a) {
      SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a));
      const SDL_Rect line{0, a, 256, 1};
      SDL_RenderFillRect(sdl, &line);
      app::BlendFillRow(ours.data() + a * 256, 256, r, g, b, a);
    }
    SDL_RenderFlush(sdl);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const auto sdlPixel = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch)[x];
        if (sdlPixel != ours[static_cast<std::size_t>(y * 256 + x)] && mismatches++ < 5)
          ADD_FAILURE() << "colour " << c << " alpha " << y << " background " << x << ": SDL " << std::hex << sdlPixel << " ours "
                        << ours[static_cast<std::size_t>(y * 256 + x)];
      }
  }
  EXPECT_EQ(mismatches, 0);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(frame);
  SDL_Quit();
}

}  // namespace
