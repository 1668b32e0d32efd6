// The renderer's own row blending must give exactly the bytes SDL's software renderer gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "app/Blend.h"

namespace {

// Draws each of 256 colours at all 256 alphas over the same background, once through SDL and once
// through BlendFillRow, and compares whole 32-bit pixels, including the byte RGB888 leaves unused.
TEST(BlendFillRow, GivesSdlsBytesForEveryColourAlphaAndBackground) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Columns: every background level (its channels in different orders); rows: every alpha.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(frame, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  std::vector<std::uint32_t> background(256 * 256), ours(256 * 256);
  // Column 0 is red 0, green 255, blue 0x5a and column 255 is red 255, green 0, blue 0xa5; across
  // a row each channel takes all 256 levels.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      background[static_cast<std::size_t>(y * 256 + x)] =
          (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(255 - x) << 8) | static_cast<std::uint32_t>(x ^ 0x5a);
  int mismatches = 0;
  // The loop stops after the first colour with a mismatch, as later ones would mostly repeat it.
  for (int c = 0; c < 256 && mismatches == 0; ++c) {
    // Rows are copied one at a time because the surface's pitch may be wider than 256 * 4 bytes.
    for (int y = 0; y < 256; ++y)
      std::memcpy(static_cast<Uint8*>(frame->pixels) + y * frame->pitch, &background[static_cast<std::size_t>(y * 256)], 256 * 4);
    ours = background;
    // Over the loop each channel runs through 0 to 255 once, in its own order: c = 0 gives 0, 255,
    // 165.
    const int r = c, g = 255 - c, b = c ^ 0xa5;
    for (int a = 0; a < 256; ++a) {
      SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a));
      // Row a is filled with alpha a, which is why the failure message can report y as the alpha.
      const SDL_Rect line{0, a, 256, 1};
      SDL_RenderFillRect(sdl, &line);
      app::BlendFillRow(ours.data() + a * 256, 256, r, g, b, a);
    }
    // SDL queues render commands, so the pixels may not be drawn until this flush.
    SDL_RenderFlush(sdl);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const auto sdlPixel = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch)[x];
        // The counter rises for each differing pixel but only the first five are printed: at the
        // sixth, 5 < 5 is false and the count still becomes 6.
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

// Uses SDL's blit with colour and alpha modulation as the reference for ModulateBlendRow: five
// tints, each over 52 background levels (0, 5, up to 255), with every pairing of source level and
// alpha in one picture.
TEST(ModulateBlendRow, GivesSdlsBytesForTintedAndFadedPictures) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(picture && frame);
  // A pitch of exactly 1024 bytes lets the loops below treat the pixels as one flat array of 65536
  // values.
  ASSERT_EQ(picture->pitch, 256 * 4);
  ASSERT_EQ(frame->pitch, 256 * 4);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  auto* source = static_cast<std::uint32_t*>(picture->pixels);
  // Rows hold the source level and columns the alpha: s = 0x10 with a = 0x80 gives 0x8010ef4a.
  for (std::uint32_t s = 0; s < 256; ++s)
    for (std::uint32_t a = 0; a < 256; ++a) source[s * 256 + a] = (a << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0x5a);
  struct Mod {
    int r, g, b, a;
  };
  // A faded text, a tinted button, both, a nearly gone picture, a tint at full alpha.
  const Mod mods[] = {{255, 255, 255, 128}, {200, 100, 50, 255}, {90, 180, 255, 200}, {255, 255, 255, 1}, {0, 255, 17, 254}};
  std::vector<std::uint32_t> ours(256 * 256);
  auto* sdl = static_cast<std::uint32_t*>(frame->pixels);
  int mismatches = 0;
  for (const Mod& m : mods) {
    // The modulation is state kept on the surface, so setting it once per tint covers all the
    // blits of the inner loop.
    SDL_SetSurfaceColorMod(picture, static_cast<Uint8>(m.r), static_cast<Uint8>(m.g), static_cast<Uint8>(m.b));
    SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(m.a));
    for (std::uint32_t d = 0; d < 256 && mismatches == 0; d += 5) {
      // The top byte takes the column number, so the comparison also covers what happens to the
      // frame's unused byte. For d = 5 the colour is 5, 0x36, 250.
      for (std::uint32_t i = 0; i < 256 * 256; ++i) sdl[i] = (i & 0xffu) << 24 | (d << 16) | ((d ^ 0x33) << 8) | (255 - d);
      // The copy must come before the blit, which overwrites the frame; both blends then start
      // from the same bytes.
      std::memcpy(ours.data(), sdl, ours.size() * 4);
      ASSERT_EQ(SDL_BlitSurface(picture, nullptr, frame, nullptr), 0);
      for (int y = 0; y < 256; ++y) app::ModulateBlendRow(ours.data() + y * 256, source + y * 256, 256, m.r, m.g, m.b, m.a);
      for (std::size_t i = 0; i < ours.size(); ++i)
        if (sdl[i] != ours[i] && mismatches++ < 5)
          ADD_FAILURE() << "mod " << m.r << "," << m.g << "," << m.b << "," << m.a << " source " << std::hex << source[i] << ": SDL "
                        << sdl[i] << " ours " << ours[i];
    }
  }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(frame);
  SDL_Quit();
}

// The same comparison without modulation, which leaves room for all 256 background levels: 256
// blits of 65536 pixels each.
TEST(BlendRow, GivesSdlsBytesForEverySourceAlphaAndBackground) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Rows: every source level (its channels in different orders); columns: every alpha.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(picture && frame);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  auto* source = static_cast<std::uint32_t*>(picture->pixels);
  // BlendRow is called below with row starts 256 values apart, which holds only without padding.
  ASSERT_EQ(picture->pitch, 256 * 4);
  ASSERT_EQ(frame->pitch, 256 * 4);
  for (std::uint32_t s = 0; s < 256; ++s)
    for (std::uint32_t a = 0; a < 256; ++a) source[s * 256 + a] = (a << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0x5a);
  std::vector<std::uint32_t> ours(256 * 256);
  auto* sdl = static_cast<std::uint32_t*>(frame->pixels);
  int mismatches = 0;
  // Each background is one flat colour: d = 0 gives red 0, green 0x33, blue 255, and over the loop
  // each channel meets all 256 levels.
  for (std::uint32_t d = 0; d < 256 && mismatches == 0; ++d) {
    // The top byte of the frame varies too: earlier blends leave values there.
    for (std::uint32_t i = 0; i < 256 * 256; ++i) sdl[i] = ((i * 7 + d) & 0xffu) << 24 | (d << 16) | ((d ^ 0x33) << 8) | (255 - d);
    std::memcpy(ours.data(), sdl, ours.size() * 4);
    ASSERT_EQ(SDL_BlitSurface(picture, nullptr, frame, nullptr), 0);
    for (int y = 0; y < 256; ++y) app::BlendRow(ours.data() + y * 256, source + y * 256, 256);
    // The index tells the case: i / 256 is the source level and i % 256 its alpha.
    for (std::size_t i = 0; i < ours.size(); ++i)
      if (sdl[i] != ours[i] && mismatches++ < 5)
        ADD_FAILURE() << "source " << std::hex << source[i] << " over " << (d << 16) << ": SDL " << sdl[i] << " ours " << ours[i];
  }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(frame);
  SDL_Quit();
}

}  // namespace
