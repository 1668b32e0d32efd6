/*
 * Checks how a picture is cut into rectangles by painting small ARGB surfaces from alpha formulas
 * and measuring them. The same formula serves twice, first to fill the surface and then as the
 * expected value for each pixel, so no stored pictures are needed. A per-pixel hit count proves
 * the cover complete and free of overlaps, and a few shapes add bounds of their own on area or
 * opacity.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Coverage.h"

namespace {

using AlphaAt = std::function<Uint8(int x, int y)>;

// Builds a surface of one colour whose alpha comes from the formula; the caller frees it.
SDL_Surface* Make(int w, int h, const AlphaAt& alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may exceed w * 4, so the row is found by byte offset before the
    // cast to 32-bit pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = (static_cast<Uint32>(alpha(x, y)) << 24) | 0x336699u;
  }
  return s;
}

// Pictures whose shapes the software renderer meets: a rounded panel, glyph-like specks, an
// icon in an empty margin, noise, and the two plain cases.
struct Case {
  std::string name;
  int w, h;
  AlphaAt alpha;
};

std::vector<Case> Cases() {
  auto rounded = [](int x, int y) -> Uint8 {
    // Clamping the pixel centre to the inner box leaves d as the distance from the corner arcs or
    // straight edges. At x = 0, y = 45 it is 19.5, so alpha is 0.5 * 255, rounded to 128.
    const float r = 20.f, cx = std::clamp(static_cast<float>(x) + 0.5f, r, 180.f - r), cy = std::clamp(static_cast<float>(y) + 0.5f, r, 90.f - r);
    const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
    return static_cast<Uint8>(std::lround(std::clamp(r - d, 0.f, 1.f) * 255.f));
  };
  auto specks = [](int x, int y) -> Uint8 { return (x / 3) % 7 == 0 && y > 10 && y < 30 ? (y % 5 == 0 ? 255 : 90) : 0; };
  auto icon = [](int x, int y) -> Uint8 { return x >= 40 && x < 90 && y >= 30 && y < 70 ? (x == 40 || y == 69 ? 128 : 255) : 0; };
  // The fixed seed gives the same noise on each run, with alpha 0, 85, 170 or 255.
  std::mt19937 random(5);
  std::vector<Uint8> noise(77 * 33);
  for (auto& a : noise) a = static_cast<Uint8>(std::uniform_int_distribution<int>(0, 3)(random) * 85);
  // Captured by copy, because the lambda outlives this function's vector.
  auto noisy = [noise](int x, int y) -> Uint8 { return noise[static_cast<std::size_t>(y * 77 + x)]; };
  return {{"rounded panel", 180, 90, rounded},  {"glyph specks", 120, 40, specks},
          {"icon in margin", 130, 100, icon},   {"noise", 77, 33, noisy},
          {"empty", 30, 20, [](int, int) -> Uint8 { return 0; }},
          {"opaque", 30, 20, [](int, int) -> Uint8 { return 255; }}};
}

TEST(Coverage, RectanglesHoldEveryCoveredPixelOnceAndOpaqueOnesOnlyOpaquePixels) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Make(c.w, c.h, c.alpha);
    const auto coverage = app::MeasureCoverage(s);
    std::vector<int> hits(static_cast<std::size_t>(c.w * c.h), 0);
    long long area = 0;
    for (const app::CoverageRect& r : *coverage) {
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= c.w && r.y + r.h <= c.h);
      area += static_cast<long long>(r.w) * r.h;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          ++hits[static_cast<std::size_t>(y * c.w + x)];
          if (r.opaque) {
            ASSERT_EQ(c.alpha(x, y), 255) << x << "," << y;
          }
        }
    }
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const int n = hits[static_cast<std::size_t>(y * c.w + x)];
        // A pixel hit twice would be blended twice. Transparent pixels may lie inside a rectangle,
        // so only visible ones must be hit.
        ASSERT_LE(n, 1) << x << "," << y;
        if (c.alpha(x, y) != 0) {
          ASSERT_EQ(n, 1) << x << "," << y;
        }
      }
    if (c.name == "empty") {
      EXPECT_TRUE(coverage->empty());
    }
    if (c.name == "opaque") {
      ASSERT_EQ(coverage->size(), 1u);
      EXPECT_TRUE(coverage->front().opaque);
    }
    if (c.name == "icon in margin") {
      // The icon fills 50 x 40 = 2000 of 13000 pixels; the rectangles must stay below 6500.
      EXPECT_LT(area, c.w * c.h / 2) << "the empty margin is skipped";
    }
    if (c.name == "rounded panel") {
      long long opaque = 0;
      for (const app::CoverageRect& r : *coverage) opaque += r.opaque ? static_cast<long long>(r.w) * r.h : 0;
      EXPECT_GT(opaque, area * 8 / 10) << "most of a panel is copied, not blended";
    }
    SDL_FreeSurface(s);
  }
}

TEST(Coverage, OtherPixelFormatsAreBlendedWhole) {
  // A new surface is all zero bytes, so a scan for visible alpha would find nothing here. The
  // single 12 x 7 rectangle expected below therefore stands for the whole surface, whatever its
  // pixels hold.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA8888);
  const auto coverage = app::MeasureCoverage(s);
  ASSERT_EQ(coverage->size(), 1u);
  EXPECT_EQ(coverage->front().w, 12);
  EXPECT_EQ(coverage->front().h, 7);
  EXPECT_FALSE(coverage->front().opaque);
  SDL_FreeSurface(s);
  // Even a null surface yields a result that can be dereferenced.
  EXPECT_TRUE(app::MeasureCoverage(nullptr)->empty());
}

}  // namespace
