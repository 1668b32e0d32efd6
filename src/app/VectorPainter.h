// A small software painter for the game's own pictures: shapes as signed distance functions,
// filled with anti-aliasing by pixel coverage into an RGBA image. Pure C++ (no SDL), so pictures
// can be checked in tests; the picture registry turns the images into textures.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace app::paint {

struct Rgba {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
  static Rgba Hex(unsigned rgb, float alpha = 1.f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Mixes toward white (amount > 0) or black (amount < 0).
  Rgba Shade(float amount) const;
};

struct Point {
  float x = 0.f, y = 0.f;
};

struct Box {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// Signed distance in design units: negative inside, positive outside. Bounds limit the pixels
// visited; they must contain every point where the distance is below the anti-alias margin.
struct Shape {
  std::function<float(float, float)> distance;
  Box bounds;
};

using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(Rgba c);
// From `top` at y0 to `bottom` at y1 (design units).
Paint VerticalGradient(Rgba top, float y0, Rgba bottom, float y1);
Paint RadialGradient(Rgba centre, Rgba edge, float cx, float cy, float radius);

// --- shapes (design units, y down) ---
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Polygon(std::vector<Point> points);
Shape Capsule(float ax, float ay, float bx, float by, float r);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// A band of `width` centred on the outline of `s`.
Shape Outline(Shape s, float width);
// Grows (amount > 0) or shrinks the shape.
Shape Grow(Shape s, float amount);
Shape Translate(Shape s, float dx, float dy);
// Rotation by `degrees` (clockwise on screen) about (cx, cy).
Shape Rotate(Shape s, float degrees, float cx, float cy);
// Regular star / polygon helpers.
Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees = -90.f);
Shape RegularPolygon(float cx, float cy, float r, int sides, float rotationDegrees = -90.f);

// An RGBA image with straight alpha; drawing happens in design units: the width is
// `unitsWide` units, so the same picture code serves any resolution.
class Image {
 public:
  Image(int width, int height, float unitsWide = 100.f);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float UnitsWide() const { return static_cast<float>(width_) / scale_; }
  float UnitsHigh() const { return static_cast<float>(height_) / scale_; }

  // Paints `s` over what is there; edges are anti-aliased over one pixel.
  void Fill(const Shape& s, const Paint& p, float opacity = 1.f);
  void Fill(const Shape& s, Rgba c, float opacity = 1.f) { Fill(s, Solid(c), opacity); }
  // Like Fill, but the edge fades over `softness` design units (shadows, glows).
  void FillSoft(const Shape& s, Rgba c, float softness);
  // Composites `other` (same size) over this image.
  void DrawOver(const Image& other);
  // Draws straight-alpha RGBA bytes (w x h) into the box x0..x1, y0..y1 (design units), kept to
  // the source's aspect and centred, filtered bilinearly; mirrored left to right when `flipX`,
  // turned by `degrees` (clockwise) about the box centre.
  void Stamp(const std::vector<std::uint8_t>& rgba, int w, int h, Box box, bool flipX = false, float degrees = 0.f);
  // A drop shadow of `layer` (same size): its alpha in black at `opacity`, offset by dx, dy units.
  void DrawShadowOf(const Image& layer, float dx, float dy, float opacity);
  // Mirrors the image left to right.
  void FlipHorizontal();
  // A checker of two colours, `cell` pixels square.
  void Checker(Rgba a, Rgba b, int cell);

  Rgba At(int x, int y) const { return Unpremultiply(pixels_[static_cast<std::size_t>(y) * width_ + x]); }
  // Straight-alpha bytes R, G, B, A per pixel, rows top to bottom.
  std::vector<std::uint8_t> ToRgba8() const;
  // Fraction of pixels with any opacity; tests use it to tell drawn pictures from empty ones.
  float CoveredFraction() const;

 private:
  static Rgba Unpremultiply(Rgba p);
  void Blend(int x, int y, Rgba c, float coverage);
  template <class CoverageFn>
  void Visit(const Box& bounds, float margin, CoverageFn&& fn);

  int width_;
  int height_;
  float scale_;               // pixels per design unit
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace app::paint
