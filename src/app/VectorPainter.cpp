/*
 * Draws antialiased vector shapes and pictures into a float RGBA buffer. A shape pairs a signed
 * distance function, negative inside, with a bounding box; shapes are built from primitives, then
 * combined or moved by wrapping those functions. A paint gives a colour for a point. Filling walks
 * the pixels near the box, asks the shape for its distance at each centre and turns that into
 * coverage. Shapes, paints and boxes use drawing units, which one scale maps to pixels on both
 * axes. The buffer holds premultiplied colour throughout, while colours passed in are straight,
 * and export divides the alpha out again.
 */
#include "app/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::paint {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // Position of the nearest point along the segment, 0 at a and 1 at b. A segment of zero length
  // takes t = 0, so the result is the distance to a and nothing is divided by zero.
  float t = len2 > 0.f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return Length(px - (ax + t * dx), py - (ay + t * dy));
}

Box Merge(Box a, Box b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }
Box Inflate(Box b, float m) { return {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}; }

}  // namespace

// Positive amounts move each channel towards white, others towards black, and alpha stays. A
// channel of 0.4 becomes 0.55 at 0.25, since 0.4 + 0.6 * 0.25, and 0.3 at -0.25.
Rgba Rgba::Shade(float amount) const {
  const float t = std::clamp(std::fabs(amount), 0.f, 1.f);
  const float target = amount > 0.f ? 1.f : 0.f;
  return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

Paint Solid(Rgba c) {
  return [c](float, float) { return c; };
}

// Outside y0 to y1 the nearer end colour continues. Straight colours are mixed here, not
// premultiplied ones, because Blend multiplies by alpha later.
Paint VerticalGradient(Rgba top, float y0, Rgba bottom, float y1) {
  return [=](float, float y) {
    const float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
  };
}

Paint RadialGradient(Rgba centre, Rgba edge, float cx, float cy, float radius) {
  return [=](float x, float y) {
    const float t = std::clamp(Length(x - cx, y - cy) / radius, 0.f, 1.f);
    return Rgba{centre.r + (edge.r - centre.r) * t, centre.g + (edge.g - centre.g) * t,
                centre.b + (edge.b - centre.b) * t, centre.a + (edge.a - centre.a) * t};
  };
}

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return Length(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled-circle distance, corrected by the gradient length so edges stay one pixel wide.
  return {[=](float x, float y) {
            const float nx = (x - cx) / rx, ny = (y - cy) / ry;
            const float k0 = Length(nx, ny);
            // The length of the gradient up to a factor of k0. With rx = ry = r the result reduces
            // to the plain circle distance, Length - r.
            const float k1 = Length(nx / rx, ny / ry);
            // Only the centre gives zero here; the nearest edge is then the shorter radius away.
            if (k1 == 0.f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
          },
          {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  // A radius larger than half a side is cut down, so an oversized one gives a pill shape instead
  // of corners that overlap.
  const float r = std::min({radius, hx, hy});
  return {[=](float x, float y) {
            // Folds the four corners into one by symmetry. The first term below measures outside
            // the inner, corner-less box and the second inside it. For a 10 by 10 square with
            // radius 2, the centre has qx = qy = -3 and a distance of -3 - 2 = -5.
            const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
            return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
          },
          {x0, y0, x1, y1}};
}

// The last point joins back to the first, so callers need not repeat it. The bounds come from the
// points alone.
Shape Polygon(std::vector<Point> pts) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto& p : pts) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return {[pts](float x, float y) {
            float d = 1e9f;
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const Point& a = pts[i];
              const Point& c = pts[j];
              d = std::min(d, SegmentDistance(x, y, a.x, a.y, c.x, c.y));
              // Even-odd test: each edge crossed by a ray towards larger x flips the state, so an
              // area that the outline winds round twice counts as outside. The first condition
              // also guarantees c.y differs from a.y before the division.
              if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
          },
          b};
}

Shape Capsule(float ax, float ay, float bx, float by, float r) {
  return {[=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - r; },
          {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

// The smaller distance wins. Inside an overlap this can understate the depth to the joint edge,
// which matters when the result goes on to Outline or Grow.
Shape Union(Shape a, Shape b) {
  const Box box = Merge(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) { return std::min(a(x, y), b(x, y)); },
          box};
}

// Negating b turns its outside into inside, so the maximum keeps what is in a but not in b.
// Cutting can only remove area, hence a's bounds still hold.
Shape Subtract(Shape a, Shape b) {
  const Box box = a.bounds;
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) { return std::max(a(x, y), -b(x, y)); },
          box};
}

Shape Intersect(Shape a, Shape b) {
  const Box box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) { return std::max(a(x, y), b(x, y)); },
          box};
}

// A band centred on the edge: half the width lies inside and half outside. A width of 4 covers
// distances from -2 to 2.
Shape Outline(Shape s, float width) {
  const Box box = Inflate(s.bounds, width);
  return {[d = std::move(s.distance), h = width * 0.5f](float x, float y) { return std::fabs(d(x, y)) - h; }, box};
}

// A negative amount shrinks the shape; the bounds then stay as they were, which is larger than
// needed but still encloses it.
Shape Grow(Shape s, float amount) {
  const Box box = Inflate(s.bounds, std::max(amount, 0.f));
  return {[d = std::move(s.distance), amount](float x, float y) { return d(x, y) - amount; }, box};
}

Shape Translate(Shape s, float dx, float dy) {
  const Box box{s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy};
  // The sample point moves the opposite way, which shifts the shape by +dx, +dy.
  return {[d = std::move(s.distance), dx, dy](float x, float y) { return d(x - dx, y - dy); }, box};
}

Shape Rotate(Shape s, float degrees, float cx, float cy) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // The bounds of the rotated box corners.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  const Box& b = s.bounds;
  for (Point p : {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}}) {
    const float rx = cx + (p.x - cx) * cs - (p.y - cy) * sn;
    const float ry = cy + (p.x - cx) * sn + (p.y - cy) * cs;
    box = {std::min(box.x0, rx), std::min(box.y0, ry), std::max(box.x1, rx), std::max(box.y1, ry)};
  }
  // The query point is turned back by the inverse rotation, while the corners above were turned
  // forward. At 90 degrees a shape point one unit along +x from the centre ends up one unit along
  // +y.
  return {[d = std::move(s.distance), cs, sn, cx, cy](float x, float y) {
            const float lx = (x - cx) * cs + (y - cy) * sn;
            const float ly = -(x - cx) * sn + (y - cy) * cs;
            return d(cx + lx, cy + ly);
          },
          box};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate, so the step is half the angle between tips: 36 degrees for 5
    // points. Even indices are tips, and at rotation 0 the first one points along +x.
    const float ang = (rotationDegrees + 180.f * static_cast<float>(i) / static_cast<float>(points)) *
                      std::numbers::pi_v<float> / 180.f;
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
  }
  return Polygon(std::move(pts));
}

Shape RegularPolygon(float cx, float cy, float r, int sides, float rotationDegrees) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    // The first corner lies along +x at rotation 0; four sides turned by 45 degrees give a square
    // with level edges.
    const float ang = (rotationDegrees + 360.f * static_cast<float>(i) / static_cast<float>(sides)) *
                      std::numbers::pi_v<float> / 180.f;
    pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
  }
  return Polygon(std::move(pts));
}

// Starts fully transparent. The scale comes from the width alone, so the height in units is height
// / scale: 200 by 100 pixels at 50 units wide gives scale 4 and 25 units of height.
Image::Image(int width, int height, float unitsWide)
    : width_(width), height_(height), scale_(static_cast<float>(width) / unitsWide),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba{0.f, 0.f, 0.f, 0.f}) {}

// Calls fn for each pixel near the bounds, clipped to the image, which is what lets callers index
// pixels_ unchecked. The margin is in units and must cover whatever is drawn beyond the shape's
// own edge.
template <class CoverageFn>
void Image::Visit(const Box& bounds, float margin, CoverageFn&& fn) {
  const int x0 = std::max(0, static_cast<int>(std::floor((bounds.x0 - margin) * scale_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((bounds.y0 - margin) * scale_)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil((bounds.x1 + margin) * scale_)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil((bounds.y1 + margin) * scale_)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Samples at the pixel's centre: at scale 4, pixel 3 is sampled at 3.5 / 4 = 0.875 units.
      const float ux = (static_cast<float>(x) + 0.5f) / scale_;
      const float uy = (static_cast<float>(y) + 0.5f) / scale_;
      fn(x, y, ux, uy);
    }
}

// Source-over with a straight colour onto the premultiplied pixel. Half-transparent white at
// coverage 0.5 over an empty pixel stores 0.25 in all four channels. The position must already be
// inside the image.
void Image::Blend(int x, int y, Rgba c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0.f) return;
  Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  d.r = c.r * a + d.r * (1.f - a);
  d.g = c.g * a + d.g * (1.f - a);
  d.b = c.b * a + d.b * (1.f - a);
  d.a = a + d.a * (1.f - a);
}

void Image::Fill(const Shape& s, const Paint& p, float opacity) {
  const float margin = 1.f / scale_;
  Visit(s.bounds, margin, [&](int x, int y, float ux, float uy) {
    const float dPixels = s.distance(ux, uy) * scale_;
    // The edge ramp is one pixel wide: a centre on the edge gets 0.5, half a pixel inside gets 1
    // and half a pixel outside gets 0.
    const float coverage = std::clamp(0.5f - dPixels, 0.f, 1.f);
    if (coverage > 0.f) Blend(x, y, p(ux, uy), coverage * opacity);
  });
}

void Image::FillSoft(const Shape& s, Rgba c, float softness) {
  Visit(s.bounds, softness + 1.f / scale_, [&](int x, int y, float ux, float uy) {
    const float d = s.distance(ux, uy);
    // Fades over softness on both sides of the edge, from full at -softness to nothing at
    // +softness, so the margin passed to Visit includes it. The next line eases both ends of the
    // ramp: 0.25 becomes about 0.16 and 0.5 stays.
    float t = std::clamp(0.5f - d / (2.f * softness), 0.f, 1.f);
    t = t * t * (3.f - 2.f * t);
    if (t > 0.f) Blend(x, y, c, t);
  });
}

void Image::DrawOver(const Image& other) {
  if (other.width_ != width_ || other.height_ != height_) return;
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& s = other.pixels_[i];
    Rgba& d = pixels_[i];
    // Both sides are premultiplied, so the source is added without another multiplication by its
    // alpha.
    d.r = s.r + d.r * (1.f - s.a);
    d.g = s.g + d.g * (1.f - s.a);
    d.b = s.b + d.b * (1.f - s.a);
    d.a = s.a + d.a * (1.f - s.a);
  }
}

void Image::Stamp(const std::vector<std::uint8_t>& rgba, int w, int h, Box box, bool flipX, float degrees) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) return;
  const float bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  // The largest size that fits the box with the picture's proportions kept. A 200 by 100 picture
  // in a 50 by 50 box becomes 50 by 25, centred.
  const float fw = std::min(bw, bh * aspect), fh = fw / aspect;
  const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Half the diagonal, so the visited square holds the picture at any angle; a turned picture may
  // therefore reach outside the box.
  const float reach = 0.5f * Length(fw, fh);
  // Premultiplied source texel, zero outside the picture so the edges fade like the rest.
  auto texel = [&](int x, int y) -> Rgba {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0.f, 0.f, 0.f, 0.f};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
    const float a = static_cast<float>(rgba[i + 3]) / 255.f;
    return {static_cast<float>(rgba[i]) / 255.f * a, static_cast<float>(rgba[i + 1]) / 255.f * a,
            static_cast<float>(rgba[i + 2]) / 255.f * a, a};
  };
  Visit({cx - reach, cy - reach, cx + reach, cy + reach}, 0.f, [&](int x, int y, float ux, float uy) {
    // Back into the unturned picture, then into source pixels.
    const float lx = (ux - cx) * cs + (uy - cy) * sn, ly = -(ux - cx) * sn + (uy - cy) * cs;
    // The -0.5 puts texel centres on whole numbers. The picture's left edge maps to u = -0.5,
    // halfway between the empty texel -1 and texel 0, which halves the alpha there.
    float u = (lx / fw + 0.5f) * static_cast<float>(w) - 0.5f;
    const float v = (ly / fh + 0.5f) * static_cast<float>(h) - 0.5f;
    if (flipX) u = static_cast<float>(w) - 1.f - u;
    // Beyond these limits all four neighbours lie outside the picture and would add nothing.
    if (u < -1.f || v < -1.f || u > static_cast<float>(w) || v > static_cast<float>(h)) return;
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
    const Rgba a = texel(u0, v0), b = texel(u0 + 1, v0), c = texel(u0, v0 + 1), d = texel(u0 + 1, v0 + 1);
    // Bilinear mix of the four neighbours. Because the texels are premultiplied, the colour of
    // fully transparent ones cannot bleed into the edges.
    auto mix = [&](float Rgba::*m) {
      return (a.*m * (1.f - fu) + b.*m * fu) * (1.f - fv) + (c.*m * (1.f - fu) + d.*m * fu) * fv;
    };
    const Rgba p{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
    if (p.a <= 0.f) return;
    Rgba& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    dst = {p.r + dst.r * (1.f - p.a), p.g + dst.g * (1.f - p.a), p.b + dst.b * (1.f - p.a), p.a + dst.a * (1.f - p.a)};
  });
}

void Image::DrawShadowOf(const Image& layer, float dx, float dy, float opacity) {
  if (layer.width_ != width_ || layer.height_ != height_) return;
  // The offset is rounded to whole pixels, so the layer's alpha is copied without resampling.
  const int ox = static_cast<int>(std::lround(dx * scale_)), oy = static_cast<int>(std::lround(dy * scale_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const int sx = x - ox, sy = y - oy;
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      const float a = layer.pixels_[static_cast<std::size_t>(sy) * width_ + sx].a * opacity;
      if (a <= 0.f) continue;
      Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Black at the layer's alpha times opacity: black adds no colour, so the channels only
      // darken while alpha builds up.
      d = {d.r * (1.f - a), d.g * (1.f - a), d.b * (1.f - a), a + d.a * (1.f - a)};
    }
}

void Image::FlipHorizontal() {
  for (int y = 0; y < height_; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::reverse(row, row + width_);
  }
}

// Overwrites the pixels instead of blending, so it belongs before other drawing. The cell size is
// in pixels, not units, and must be above zero.
void Image::Checker(Rgba a, Rgba b, int cell) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba c = ((x / cell + y / cell) % 2 == 0) ? a : b;
      pixels_[static_cast<std::size_t>(y) * width_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
}

Rgba Image::Unpremultiply(Rgba p) {
  // Empty pixels have no colour to recover, and dividing by their alpha would fail.
  if (p.a <= 0.f) return {0.f, 0.f, 0.f, 0.f};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<std::uint8_t> Image::ToRgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  // Clamps first, since the cast would wrap out-of-range values, then rounds to the nearest step.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba c = Unpremultiply(pixels_[i]);
    out[i * 4 + 0] = byte(c.r);
    out[i * 4 + 1] = byte(c.g);
    out[i * 4 + 2] = byte(c.b);
    out[i * 4 + 3] = byte(c.a);
  }
  return out;
}

// The share of pixels with alpha above 0.02, so faint fringes do not count; an image without
// pixels gives 0.
float Image::CoveredFraction() const {
  std::size_t n = 0;
  for (auto& p : pixels_)
    if (p.a > 0.02f) ++n;
  return pixels_.empty() ? 0.f : static_cast<float>(n) / static_cast<float>(pixels_.size());
}

}  // namespace app::paint
