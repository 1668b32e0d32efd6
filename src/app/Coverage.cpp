#include "app/Coverage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

constexpr int kBandRows = 8;
constexpr int kShortestRun = 16;  // pixels: a shorter gap or opaque run is blended with its neighbours

enum class Kind : std::uint8_t { Empty, Blend, Copy };

struct Run {
  int x0, x1;
  Kind kind;
  bool operator==(const Run&) const = default;
};

// Runs of one band: a column is empty when no row of the band covers it, copied when all do
// opaquely, blended otherwise.
void BandRuns(const SDL_Surface* s, int y0, int y1, std::vector<Kind>& columns, std::vector<Run>& runs) {
  columns.assign(static_cast<std::size_t>(s->w), Kind::Empty);
  std::vector<bool> allOpaque(static_cast<std::size_t>(s->w), true);
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = row[x] >> 24;
      if (a != 0xffu) allOpaque[static_cast<std::size_t>(x)] = false;
      if (a != 0u && columns[static_cast<std::size_t>(x)] == Kind::Empty) columns[static_cast<std::size_t>(x)] = Kind::Blend;
    }
  }
  for (int x = 0; x < s->w; ++x)
    if (allOpaque[static_cast<std::size_t>(x)]) columns[static_cast<std::size_t>(x)] = Kind::Copy;
  runs.clear();
  for (int x = 0; x < s->w; ++x) {
    const Kind k = columns[static_cast<std::size_t>(x)];
    if (!runs.empty() && runs.back().kind == k) runs.back().x1 = x + 1;
    else runs.push_back({x, x + 1, k});
  }
  // Short empty gaps and short opaque runs between others are blended: fewer, larger blits.
  // (Blending an empty or opaque pixel gives the same result as skipping or copying it.)
  std::vector<Run> merged;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Run r = runs[i];
    const bool inner = i > 0 && i + 1 < runs.size();
    if (r.kind != Kind::Blend && r.x1 - r.x0 < kShortestRun && (inner || r.kind == Kind::Copy)) r.kind = Kind::Blend;
    if (!merged.empty() && merged.back().kind == r.kind) merged.back().x1 = r.x1;
    else merged.push_back(r);
  }
  runs.swap(merged);
}

}  // namespace

std::shared_ptr<const Coverage> MeasureCoverage(SDL_Surface* s) {
  auto out = std::make_shared<Coverage>();
  if (!s || s->w <= 0 || s->h <= 0) return out;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    out->push_back({0, 0, s->w, s->h, false});
    return out;
  }
  SDL_LockSurface(s);
  std::vector<Kind> columns;
  std::vector<Run> runs, previous;
  int bandStart = 0;
  auto emit = [&](int y0, int y1) {
    for (const Run& r : previous)
      if (r.kind != Kind::Empty) out->push_back({r.x0, y0, r.x1 - r.x0, y1 - y0, r.kind == Kind::Copy});
  };
  for (int y = 0; y < s->h; y += kBandRows) {
    const int y1 = std::min(s->h, y + kBandRows);
    BandRuns(s, y, y1, columns, runs);
    if (y > 0 && runs != previous) {
      // Bands with the same runs (a panel's straight sides) make one tall rectangle.
      emit(bandStart, y);
      bandStart = y;
    }
    previous.swap(runs);
  }
  emit(bandStart, s->h);
  SDL_UnlockSurface(s);
  return out;
}

}  // namespace app
