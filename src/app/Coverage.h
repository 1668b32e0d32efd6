// Where a picture's pixels are transparent, opaque or in between, as a few rectangles: the
// software renderer then skips the transparent ones, copies the opaque ones and blends the rest.
#pragma once

#include <memory>
#include <vector>

struct SDL_Surface;

namespace app {

struct CoverageRect {
  int x = 0, y = 0, w = 0, h = 0;  // picture pixels, y down
  bool opaque = false;             // every pixel has alpha 255
};
// Rectangles that together hold every pixel with alpha above zero; none overlap.
using Coverage = std::vector<CoverageRect>;

// Measured in bands of a few rows, each split into runs of columns; runs shorter than a few
// pixels join their neighbours, since every rectangle costs a blit call. Surfaces other than
// 32-bit ARGB give one rectangle to blend over the whole surface.
std::shared_ptr<const Coverage> MeasureCoverage(SDL_Surface* surface);

}  // namespace app
