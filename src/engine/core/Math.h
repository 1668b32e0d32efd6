// Small value types shared by the runtime: 2D vectors, colours and 2D affine transforms.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares floats exactly, so equal-looking results of different arithmetic may differ.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // Linear interpolation with t clamped to [0, 1], as game code expects of "Lerp".
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    // Without the clamp, t = 1.5 lands half the distance beyond b.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves from current toward target by at most maxDelta without overshooting.
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.Length();
    // Within reach it returns the target itself, so callers can compare for arrival. The zero test
    // matters for a negative maxDelta, where the division below would be by zero. From (0, 0) to
    // (3, 4) with maxDelta 2, len is 5 and the result is (1.2, 1.6).
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// RGBA colour with components in [0, 1].
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
  // From 0xRRGGBB and an alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    // Each byte is shifted down, masked and scaled: 0x1b1f2a gives 27/255, 31/255 and 42/255. Bits
    // above the low 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  // The defaults are the identity. (a, b) is where the x axis goes and (c, d) where the y axis
  // goes.
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

  static Affine2 Identity() { return {}; }
  // Translation * rotation (degrees, counter-clockwise) * scale.
  static Affine2 Compose(Vec2 translation, float rotationDegrees, Vec2 scale) {
    Affine2 m;
    // Skips the trigonometry for unrotated transforms and keeps b and c exactly zero.
    if (rotationDegrees == 0.f) {
      m.a = scale.x; m.b = 0.f; m.c = 0.f; m.d = scale.y;
    } else {
      const float rad = rotationDegrees * 3.14159265358979f / 180.f;
      const float cs = std::cos(rad), sn = std::sin(rad);
      // Scale applies before rotation: 90 degrees with scale (2, 1) takes (1, 0) to about (0, 2).
      m.a = cs * scale.x; m.b = sn * scale.x; m.c = -sn * scale.y; m.d = cs * scale.y;
    }
    m.tx = translation.x; m.ty = translation.y;
    return m;
  }
  // The product applies o first, then this one, so a parent goes on the left. A move by (10, 0)
  // times a scale of 2 takes (1, 0) to (12, 0); the other order gives (22, 0).
  Affine2 operator*(const Affine2& o) const {
    Affine2 m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and offsets rather than points.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    const float det = Determinant();
    // A zero scale on either axis leaves nothing to invert. The all-zero matrix returned instead
    // sends every point to (0, 0) and avoids dividing by zero.
    if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    const float inv = 1.f / det;
    Affine2 m;
    m.a = d * inv; m.b = -b * inv; m.c = -c * inv; m.d = a * inv;
    // The old translation goes through the inverted linear part: with scale 2 and tx 10, m.a is
    // 0.5 and m.tx is -5, so 12 maps back to 1.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
};

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Eases in and out, with zero slope at both ends: t = 0.25 becomes 0.15625, so from 0 to 10 the
  // result is 1.5625.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace math

}  // namespace engine
