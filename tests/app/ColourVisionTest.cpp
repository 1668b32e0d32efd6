// Players with red-green colour blindness tell the die marks and the effect icons apart: each
// picture, seen through a simulation of deuteranopia and of protanopia, still differs from every
// other of its kind over a good share of its pixels (by its outline and its pictogram, not only
// by its hue). A pair told apart by hue alone fails, as the check below of two tints shows.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/PicturePainter.h"

namespace {

using Matrix = std::array<float, 9>;
// Full-strength dichromat simulation matrices on linear RGB (Machado, Oliveira and Fernandes).
constexpr Matrix kDeuteranopia = {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                  0.047413f, -0.011820f, 0.042940f, 0.968881f};
constexpr Matrix kProtanopia = {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                0.099216f, -0.003882f, -0.048116f, 1.051998f};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToScreen(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

// The picture as the simulated eye sees it over the dark table: one RGB triple a pixel.
std::vector<std::array<float, 3>> Seen(const app::paint::Image& image, const Matrix& m) {
  std::vector<std::array<float, 3>> out;
  out.reserve(static_cast<std::size_t>(image.Width() * image.Height()));
  const std::array<float, 3> table{0.12f, 0.22f, 0.18f};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const auto c = image.At(x, y);
      const float rgb[3] = {ToLinear(c.r * c.a + table[0] * (1 - c.a)), ToLinear(c.g * c.a + table[1] * (1 - c.a)),
                            ToLinear(c.b * c.a + table[2] * (1 - c.a))};
      out.push_back({ToScreen(m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2]),
                     ToScreen(m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2]),
                     ToScreen(m[6] * rgb[0] + m[7] * rgb[1] + m[8] * rgb[2])});
    }
  return out;
}

// The share of pixels whose seen colours differ clearly (more than a fifth of the range).
float ShareApart(const std::vector<std::array<float, 3>>& a, const std::vector<std::array<float, 3>>& b) {
  if (a.size() != b.size() || a.empty()) return 1.f;
  std::size_t apart = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const float d = std::hypot(a[i][0] - b[i][0], a[i][1] - b[i][1], a[i][2] - b[i][2]);
    if (d > 0.2f) ++apart;
  }
  return static_cast<float>(apart) / static_cast<float>(a.size());
}

// The smallest share apart over every pair of the pictures, for one simulation.
float SmallestShareApart(const std::vector<std::string>& names, const Matrix& m, std::string* closest) {
  std::vector<std::vector<std::array<float, 3>>> seen;
  for (const auto& name : names) {
    auto picture = app::PicturePainter::Paint(name);
    EXPECT_TRUE(picture.has_value()) << name;
    seen.push_back(picture ? Seen(picture->image, m) : std::vector<std::array<float, 3>>{});
  }
  float smallest = 1.f;
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      if (const float share = ShareApart(seen[i], seen[j]); share < smallest) {
        smallest = share;
        if (closest) *closest = names[i] + " / " + names[j];
      }
  return smallest;
}

TEST(ColourVision, DieMarksAndEffectIconsStayApartForDeuteranopesAndProtanopes) {
  const std::vector<std::string> marks = {"mark_fire", "mark_freeze", "mark_blind", "mark_lock"};
  const std::vector<std::string> effects = {"effect_defense", "effect_weaken", "effect_fire",   "effect_poison",
                                            "effect_blind",   "effect_freeze", "effect_thorn",  "effect_shock",
                                            "effect_lock",    "effect_dodges", "effect_curse",  "effect_fixed_dice"};
  const std::pair<const char*, const Matrix*> eyes[] = {{"deuteranopia", &kDeuteranopia}, {"protanopia", &kProtanopia}};
  for (const auto& [eye, matrix] : eyes) {
    std::string closest;
    // A mark covers the die's corner only: a smaller share of the picture is expected to differ.
    const float markShare = SmallestShareApart(marks, *matrix, &closest);
    EXPECT_GT(markShare, 0.06f) << eye << ": " << closest;
    const float effectShare = SmallestShareApart(effects, *matrix, &closest);
    EXPECT_GT(effectShare, 0.04f) << eye << ": " << closest;
  }
}

TEST(ColourVision, TheCheckCatchesPicturesThatDifferByRedAndGreenAlone) {
  // The same slot drawn in a red and in a green of equal lightness: apart for a full-colour eye,
  // together for a deuteranope.
  app::paint::Image red(64, 64, 64.f), green(64, 64, 64.f);
  red.Fill(app::paint::Circle(32, 32, 28), app::paint::Rgba::Hex(0xc06040));
  green.Fill(app::paint::Circle(32, 32, 28), app::paint::Rgba::Hex(0x7a8a40));
  constexpr Matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_GT(ShareApart(Seen(red, identity), Seen(green, identity)), 0.5f);
  EXPECT_LT(ShareApart(Seen(red, kDeuteranopia), Seen(green, kDeuteranopia)), 0.02f);
}

}  // namespace
