/*
 * Grades ARGB8888 pixels by a material and lays a vignette and side panels over a finished SDL
 * frame. The colour functions all turn the material into one fixed-point matrix with MakeMatrix,
 * so a picture graded in bulk and a single fill colour come out alike. Vignette weights run from 0
 * to 128 and are mixed in after the graded channels are clamped. Each SSE2 loop must give the same
 * bytes as its scalar twin, since the scalar code finishes the pixels left over at the end of a
 * row. PostProcess keeps the weights, the empty middle of each row and an overlay texture between
 * frames, and works the weights out again when the area's size or the vignette's shape changes.
 */
#include "app/PostProcess.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/Renderer.h"

namespace app {

namespace {

// Rounds to the nearest byte after clamping, so 0.5 becomes 128 and out-of-range channels end at 0
// or 255.
int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Vignette weight of each pixel, 0..128, already multiplied by the vignette colour's alpha.
std::vector<std::uint16_t> VignetteWeights(int w, int h, const engine::GradingMaterial& m) {
  // The weight is a smooth step over the distance from the centre. With amount 0.3 and softness
  // 0.2 it rises from 0.5 to 0.9 of the way to the corner; at 0.7, k is 0.5, s is 0.5 and, with
  // full alpha, the weight is 64.
  std::vector<std::uint16_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // A softness of zero would make `from` and `to` equal and divide by zero below; the tiny minimum
  // gives a hard edge instead.
  const float soft = std::max(m.vignetteSoftness, 0.0001f);
  const float from = 1.f - m.vignetteAmount - soft, to = 1.f - m.vignetteAmount + soft;
  const float alpha = std::clamp(m.vignetteColor.a, 0.f, 1.f);
  // The distance from the centre to a corner in the 0..1 coordinates used here; dividing by it
  // puts the corners at about 1.
  const float halfDiagonal = std::sqrt(0.5f);
  for (int y = 0; y < h; ++y) {
    // Sampled at the pixel's centre and scaled by the area's own height (dx by its width), so the
    // weights are symmetric and the vignette is an ellipse in an area that is not square.
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    for (int x = 0; x < w; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy) / halfDiagonal;
      const float k = std::clamp((d - from) / (to - from), 0.f, 1.f);
      const float s = k * k * (3.f - 2.f * k);
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          static_cast<std::uint16_t>(std::lround(s * alpha * 128.f));
    }
  }
  return out;
}

}  // namespace

// An empty map means there is nothing to mix in, and callers test for that. The size check also
// keeps a negative width or height from becoming a huge allocation.
std::vector<std::uint16_t> VignetteWeightMap(int width, int height, const engine::GradingMaterial& material) {
  if (!material.vignette || width <= 0 || height <= 0) return {};
  return VignetteWeights(width, height, material);
}

namespace {

// A coefficient of 256 stands for 1.0. Each output channel is its row times the input plus
// `offset`, shifted right by 8.
struct Matrix {
  int a[3][3];  // rows: output red, green, blue; columns: input red, green, blue; in 256ths
  int offset;   // added before the shift (with its rounding)
};

// Tint, saturation and contrast are all linear in the colour, so together they are one 3 x 3
// matrix and an offset, applied once per pixel and clamped at the end, as a shader computes them.
Matrix MakeMatrix(const engine::GradingMaterial& m) {
  const float tint[3] = {m.color.r, m.color.g, m.color.b};
  const float luma[3] = {0.2126f, 0.7152f, 0.0722f};
  const float s = std::max(m.saturation, 0.f), k = m.contrast;
  Matrix out{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The identity scaled by the saturation, plus the rest of the weight on luma. At saturation
      // 0 all three rows are the same, which gives grey; at 1 the luma part vanishes.
      const float sat = (row == col ? s : 0.f) + (1.f - s) * luma[col];
      // The tint scales the input columns, so it acts before saturation and contrast. The clamp is
      // needed because GradeFour passes the coefficients as 16-bit lanes.
      out.a[row][col] = std::clamp(static_cast<int>(std::lround(k * sat * tint[col] * 256.f)), -32768, 32767);
    }
  // Contrast turns about mid-grey, 127.5, and the added 128 rounds the later shift to nearest.
  // With contrast 2 and nothing else the offset is -32512, so a channel of 100 gives (51200 -
  // 32512) >> 8 = 73.
  out.offset = static_cast<int>(std::lround(127.5f * (1.f - k) * 256.f)) + 128;
  return out;
}

int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The scalar form of the grading, and the reference for GradeFour. `w` points at this pixel's
// weight, or is null when no vignette is wanted; the alpha byte is passed through.
std::uint32_t GradeOne(std::uint32_t p, const Matrix& m, const std::uint16_t* w, int vr, int vg, int vb) {
  const int r0 = static_cast<int>((p >> 16) & 0xffu), g0 = static_cast<int>((p >> 8) & 0xffu), b0 = static_cast<int>(p & 0xffu);
  int r = ClampByte((m.a[0][0] * r0 + m.a[0][1] * g0 + m.a[0][2] * b0 + m.offset) >> 8);
  int g = ClampByte((m.a[1][0] * r0 + m.a[1][1] * g0 + m.a[1][2] * b0 + m.offset) >> 8);
  int b = ClampByte((m.a[2][0] * r0 + m.a[2][1] * g0 + m.a[2][2] * b0 + m.offset) >> 8);
  if (w) {
    // The channels are already within 0..255 and the weight within 0..128, so the mix stays
    // between the two colours and needs no second clamp. A weight of 128 gives exactly the
    // vignette colour; with 64, 200 towards 0 gives 100. The shift rounds negative differences
    // downwards, and the SSE2 code does the same.
    r += ((vr - r) * *w) >> 7;
    g += ((vg - g) * *w) >> 7;
    b += ((vb - b) * *w) >> 7;
  }
  return (p & 0xff000000u) | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

#if defined(__SSE2__)
// Four pixels at a time: the same arithmetic in 16- and 32-bit lanes (bytes B, G, R, A per pixel).
void GradeFour(std::uint32_t* px4, const Matrix& m, const std::uint16_t* w4, int vr, int vg, int vb) {
  // Reads and writes exactly four pixels, and four weights when `w4` is not null, so the caller
  // must have that many left in the row. No alignment is needed.
  const __m128i zero = _mm_setzero_si128();
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px4));
  const __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
  const __m128i offset = _mm_set1_epi32(m.offset);
  // Works out one output channel of all four pixels as 32-bit values, not yet clamped.
  const auto channel = [&](int row) {
    // Arguments run from the highest lane down, so blue's coefficient is in the lowest lane,
    // matching the B, G, R, A order of the bytes. The zero keeps alpha out of the sum.
    const __m128i c = _mm_set_epi16(0, static_cast<short>(m.a[row][0]), static_cast<short>(m.a[row][1]),
                                    static_cast<short>(m.a[row][2]), 0, static_cast<short>(m.a[row][0]),
                                    static_cast<short>(m.a[row][1]), static_cast<short>(m.a[row][2]));
    // Each pixel now has two partial sums, blue plus green and red plus nothing. The next steps
    // swap and add the pair, then gather the totals in pixel order 0 to 3.
    __m128i l = _mm_madd_epi16(lo, c), h = _mm_madd_epi16(hi, c);
    l = _mm_add_epi32(l, _mm_shuffle_epi32(l, _MM_SHUFFLE(2, 3, 0, 1)));
    h = _mm_add_epi32(h, _mm_shuffle_epi32(h, _MM_SHUFFLE(2, 3, 0, 1)));
    l = _mm_shuffle_epi32(l, _MM_SHUFFLE(3, 1, 2, 0));
    h = _mm_shuffle_epi32(h, _MM_SHUFFLE(3, 1, 2, 0));
    return _mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi64(l, h), offset), 8);
  };
  const __m128i c255 = _mm_set1_epi16(255);
  // Packing saturates to 16 bits, which cannot change the outcome because the values are clamped
  // to 0..255 straight after.
  __m128i rg = _mm_packs_epi32(channel(0), channel(1));  // r0..r3, g0..g3
  __m128i bb = _mm_packs_epi32(channel(2), channel(2));
  rg = _mm_min_epi16(_mm_max_epi16(rg, zero), c255);
  bb = _mm_min_epi16(_mm_max_epi16(bb, zero), c255);
  if (w4) {
    const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w4));
    // The four weights are repeated because `rg` holds four reds followed by four greens.
    const __m128i ww = _mm_unpacklo_epi64(w, w);
    const __m128i vrg = _mm_set_epi16(static_cast<short>(vg), static_cast<short>(vg), static_cast<short>(vg),
                                      static_cast<short>(vg), static_cast<short>(vr), static_cast<short>(vr),
                                      static_cast<short>(vr), static_cast<short>(vr));
    const __m128i vbb = _mm_set1_epi16(static_cast<short>(vb));
    // The largest product is 255 * 128 = 32640, which still fits a signed 16-bit lane. Weights in
    // 256ths would overflow here.
    rg = _mm_add_epi16(rg, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(vrg, rg), ww), 7));
    bb = _mm_add_epi16(bb, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(vbb, bb), ww), 7));
  }
  const __m128i alpha = _mm_srli_epi32(p, 24);
  const __m128i aa = _mm_packs_epi32(alpha, alpha);
  // From here the separate channels are woven back into B, G, R, A order, with the alpha taken
  // from the untouched source pixels.
  const __m128i bg = _mm_unpacklo_epi16(bb, _mm_srli_si128(rg, 8));  // b0 g0 b1 g1 ...
  const __m128i ra = _mm_unpacklo_epi16(rg, aa);                      // r0 a0 r1 a1 ...
  const __m128i out = _mm_packus_epi16(_mm_unpacklo_epi32(bg, ra), _mm_unpackhi_epi32(bg, ra));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px4), out);
}
#endif

}  // namespace

// Builds the matrix once, then runs each row four pixels at a time where SSE2 is there and singly
// for the rest. The material's vignette switch decides whether weights are used at all; a map
// passed in with the switch off is ignored.
void GradePixels(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& m,
                 const std::vector<std::uint16_t>* vignetteWeights) {
  if (!pixels || width <= 0 || height <= 0) return;
  const Matrix matrix = MakeMatrix(m);
  std::vector<std::uint16_t> own;
  const std::vector<std::uint16_t>* weightsPtr = vignetteWeights;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Only the size of a given map is checked, so it must have been made from the same material. A
  // missing map or one of another size is replaced by a fresh one, held in `own` until the loop
  // ends.
  if (m.vignette && (!weightsPtr || weightsPtr->size() != count)) {
    own = VignetteWeights(width, height, m);
    weightsPtr = &own;
  }
  const std::uint16_t* weights = m.vignette ? weightsPtr->data() : nullptr;
  const int vr = ToByte(m.vignetteColor.r), vg = ToByte(m.vignetteColor.g), vb = ToByte(m.vignetteColor.b);
  for (int y = 0; y < height; ++y) {
    // The pitch is counted in pixels, not bytes, and the weights are packed by `width`, so the two
    // row pointers advance by different steps.
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    const std::uint16_t* wrow = weights ? weights + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) : nullptr;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) GradeFour(row + x, matrix, wrow ? wrow + x : nullptr, vr, vg, vb);
#endif
    // Takes the last zero to three pixels after the SSE2 loop, or the whole row without it. A
    // width of 10 is two groups of four and two single pixels.
    for (; x < width; ++x) row[x] = GradeOne(row[x], matrix, wrow ? wrow + x : nullptr, vr, vg, vb);
  }
}

// Works on a copy of the material with the vignette switched off, so GradePixels makes no weights.
void GradeColours(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material) {
  engine::GradingMaterial colours = material;
  colours.vignette = false;
  GradePixels(pixels, width, height, pitchPixels, colours);
}

// Goes through the same byte rounding and GradeOne as a pixel does, so a fill matches a picture of
// the same colour. The alpha never becomes a byte and is returned as it came.
engine::Color GradeColor(engine::Color c, const engine::GradingMaterial& material) {
  const std::uint32_t p = 0xff000000u | (static_cast<std::uint32_t>(ToByte(c.r)) << 16) |
                          (static_cast<std::uint32_t>(ToByte(c.g)) << 8) | static_cast<std::uint32_t>(ToByte(c.b));
  const std::uint32_t g = GradeOne(p, MakeMatrix(material), nullptr, 0, 0, 0);
  return {static_cast<float>((g >> 16) & 0xffu) / 255.f, static_cast<float>((g >> 8) & 0xffu) / 255.f,
          static_cast<float>(g & 0xffu) / 255.f, c.a};
}

// The same sum as in GradeOne without the clamp, so results may fall below 0 or above 255. With
// contrast 2 alone, a white channel gives (130560 - 32512) >> 8 = 383.
void GradeColorUnclamped(engine::Color c, const engine::GradingMaterial& material, int out[3]) {
  const Matrix m = MakeMatrix(material);
  const int in[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
  for (int row = 0; row < 3; ++row) out[row] = (m.a[row][0] * in[0] + m.a[row][1] * in[1] + m.a[row][2] * in[2] + m.offset) >> 8;
}

// Hashes the rounded matrix and offset rather than the material's floats, so settings that round
// to the same coefficients share a key. The vignette has no part in it because MakeMatrix does not
// read it.
std::uint64_t ColourGradingKey(const engine::GradingMaterial& material) {
  const Matrix m = MakeMatrix(material);
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& row : m.a)
    for (int v : row) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  return (h ^ static_cast<std::uint32_t>(m.offset)) * 1099511628211ull;
}

namespace {

// Mixes the vignette colour into `n` pixels by their weights (in 128ths), exactly as GradePixels does.
void VignetteSpan(std::uint32_t* px, const std::uint16_t* w, int n, int vr, int vg, int vb) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // The zero in the alpha lanes is only a filler; the source alpha is put back after the mix.
  const __m128i v = _mm_set_epi16(0, static_cast<short>(vr), static_cast<short>(vg), static_cast<short>(vb), 0,
                                  static_cast<short>(vr), static_cast<short>(vg), static_cast<short>(vb));
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  // Gives the same bytes as the general loop: 200 with weight 32 is 200 * 96 >> 7 = 150, and also
  // 200 + (-200 * 32 >> 7) = 150.
  if (vr == 0 && vg == 0 && vb == 0) {
    // Towards black, c + ((0 - c) * w >> 7) is c * (128 - w) >> 7: one multiply, and a weight of
    // 128 in the alpha lane keeps the alpha.
    const __m128i keep = _mm_set1_epi16(128);
    // Selects lanes 3 and 7, the alpha of the two pixels held in each half.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; x + 4 <= n; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
      const __m128i k4 = _mm_sub_epi16(keep, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + x)));
      // Doubling the lanes here and again below spreads each pixel's factor over its four
      // channels.
      const __m128i k2 = _mm_unpacklo_epi16(k4, k4);
      const __m128i klo = _mm_or_si128(_mm_andnot_si128(alphaLane, _mm_unpacklo_epi32(k2, k2)), _mm_and_si128(alphaLane, keep));
      const __m128i khi = _mm_or_si128(_mm_andnot_si128(alphaLane, _mm_unpackhi_epi32(k2, k2)), _mm_and_si128(alphaLane, keep));
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), klo), 7);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), khi), 7);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_packus_epi16(lo, hi));
    }
  }
  // After the black loop fewer than four pixels are left, so this one then does nothing and the
  // scalar loop finishes the span.
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    const __m128i w4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + x));
    const __m128i w2 = _mm_unpacklo_epi16(w4, w4);          // w0 w0 w1 w1 w2 w2 w3 w3
    const __m128i wlo = _mm_unpacklo_epi32(w2, w2);         // w0 x4, w1 x4
    const __m128i whi = _mm_unpackhi_epi32(w2, w2);         // w2 x4, w3 x4
    __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
    lo = _mm_add_epi16(lo, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(v, lo), wlo), 7));
    hi = _mm_add_epi16(hi, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(v, hi), whi), 7));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    // The alpha byte stays as it was (its lane was mixed towards 0 above).
    const __m128i out = _mm_or_si128(_mm_andnot_si128(alphaMask, mixed), _mm_and_si128(alphaMask, p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), out);
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t p = px[x];
    int r = static_cast<int>((p >> 16) & 0xffu), g = static_cast<int>((p >> 8) & 0xffu), b = static_cast<int>(p & 0xffu);
    r += ((vr - r) * w[x]) >> 7;
    g += ((vg - g) * w[x]) >> 7;
    b += ((vb - b) * w[x]) >> 7;
    px[x] = (p & 0xff000000u) | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
            static_cast<std::uint32_t>(b);
  }
}

}  // namespace

// Works the weights out anew on each call, unlike PostProcess, which keeps them. The pitch is in
// pixels.
void ApplyVignette(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material) {
  const std::vector<std::uint16_t> weights = VignetteWeightMap(width, height, material);
  if (weights.empty()) return;
  const int vr = ToByte(material.vignetteColor.r), vg = ToByte(material.vignetteColor.g), vb = ToByte(material.vignetteColor.b);
  for (int y = 0; y < height; ++y)
    VignetteSpan(pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels, weights.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                 width, vr, vg, vb);
}

namespace {

// The surface a software renderer of a window draws into, when its pixels are 32-bit with red,
// green and blue where ARGB8888 has them; else null.
SDL_Surface* DirectTarget(SDL_Renderer* renderer) {
  // A renderer without a window, a hardware one or another pixel layout gives null, which sends
  // PaintVignette to its texture path. The alpha mask is not looked at, because VignetteSpan
  // leaves the top byte as it is.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!target || target->format->BytesPerPixel != 4 || target->format->Rmask != 0xff0000u ||
      target->format->Gmask != 0xff00u || target->format->Bmask != 0xffu)
    return nullptr;
  return target;
}

}  // namespace

// SDL frees a renderer's textures along with the renderer, so this object has to be destroyed
// while the renderer still exists.
PostProcess::~PostProcess() {
  if (overlay_) SDL_DestroyTexture(overlay_);
}

// Either step is skipped when its pass or panels are not current. The panels are painted only when
// the game area is smaller than the output in some direction.
void PostProcess::Apply(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp) {
  if (!renderer) return;
  if (const engine::ColorGradingPass* pass = engine::ColorGradingPass::Current())
    if (pass->material.vignette) PaintVignette(renderer, vp, pass->material);
  if (const engine::SidePanels* panels = engine::SidePanels::Current())
    if (vp.w < outputWidth || vp.h < outputHeight) PaintSidePanels(renderer, outputWidth, outputHeight, vp, *panels);
}

// Brings the kept weights and clear runs up to date; PaintVignette calls it before reading them
// and only with a positive size.
void PostProcess::Weights(const Viewport& vp, const engine::GradingMaterial& material) {
  // Compares the size and the fields the weights are computed from. The position of the area is
  // left out, so moving it costs nothing.
  const bool same = weightsWidth_ == vp.w && weightsHeight_ == vp.h && weightsFor_.vignette == material.vignette &&
                    weightsFor_.vignetteAmount == material.vignetteAmount &&
                    weightsFor_.vignetteSoftness == material.vignetteSoftness &&
                    weightsFor_.vignetteColor.a == material.vignetteColor.a;
  if (same) return;
  weights_ = VignetteWeightMap(vp.w, vp.h, material);
  weightsFor_ = material;
  weightsWidth_ = vp.w;
  weightsHeight_ = vp.h;
  // The overlay has the old weights baked in as alpha and perhaps the old size, so it must be made
  // again before its next use.
  overlayFresh_ = false;
  // The weight falls towards the centre, so each row's zero weights are one run around the middle.
  clearFrom_.assign(static_cast<std::size_t>(vp.h), vp.w / 2);
  clearTo_.assign(static_cast<std::size_t>(vp.h), vp.w / 2);
  for (int y = 0; y < vp.h && !weights_.empty(); ++y) {
    const std::uint16_t* row = weights_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(vp.w);
    int from = vp.w / 2, to = vp.w / 2;
    // With weights 5 1 0 0 0 0 1 5 the search starts at column 4 and gives [2, 6). If the middle
    // weight is not zero, both ends stay at the middle and the two spans together cover the whole
    // row.
    if (row[from] == 0) {
      while (from > 0 && row[from - 1] == 0) --from;
      while (to < vp.w && row[to] == 0) ++to;
    }
    clearFrom_[static_cast<std::size_t>(y)] = from;
    clearTo_[static_cast<std::size_t>(y)] = to;
  }
}

void PostProcess::PaintVignette(SDL_Renderer* renderer, const Viewport& vp, const engine::GradingMaterial& material) {
  if (vp.w <= 0 || vp.h <= 0) return;
  Weights(vp, material);
  if (weights_.empty()) return;
  const int vr = ToByte(material.vignetteColor.r), vg = ToByte(material.vignetteColor.g), vb = ToByte(material.vignetteColor.b);
  // The area's right and bottom edges must fit in the surface, since the rows below are written
  // without clipping; otherwise the overlay is used.
  if (SDL_Surface* target = DirectTarget(renderer); target && vp.x + vp.w <= target->w && vp.y + vp.h <= target->h) {
    // Straight into the frame's memory, once everything queued before is drawn.
    SDL_RenderFlush(renderer);
    // If the lock fails the frame goes without a vignette and is not counted.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int y = 0; y < vp.h; ++y) {
      // The surface's pitch is in bytes, so the row is found through a byte pointer and vp.x is
      // added only after the cast to whole pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                   static_cast<std::ptrdiff_t>(vp.y + y) * target->pitch) + vp.x;
      const std::uint16_t* w = weights_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(vp.w);
      const int from = clearFrom_[static_cast<std::size_t>(y)], to = clearTo_[static_cast<std::size_t>(y)];
      // Only the left and right parts are touched. The weights move along with the pixels, so both
      // pointers skip by the same `to`.
      VignetteSpan(row, w, from, vr, vg, vb);
      VignetteSpan(row + to, w + to, vp.w - to, vr, vg, vb);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    ++vignetted_;
    return;
  }
  // Elsewhere (a graphics card, a surface of the caller's): the vignette colour with the weights
  // as its alpha, blended over the frame.
  if (!overlay_ || !overlayFresh_) {
    if (overlay_) SDL_DestroyTexture(overlay_);
    overlay_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, vp.w, vp.h);
    // With no texture the frame is left as it is, and the null pointer makes the next call try
    // again.
    if (!overlay_) return;
    std::vector<std::uint32_t> pixels(weights_.size());
    const std::uint32_t rgb = (static_cast<std::uint32_t>(vr) << 16) | (static_cast<std::uint32_t>(vg) << 8) |
                              static_cast<std::uint32_t>(vb);
    // Turns 128ths into a byte alpha, rounded: 128 gives 255 and 64 gives (16320 + 64) / 128 =
    // 128.
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = (static_cast<std::uint32_t>(std::min(255, (weights_[i] * 255 + 64) / 128)) << 24) | rgb;
    SDL_UpdateTexture(overlay_, nullptr, pixels.data(), vp.w * 4);
    SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
    overlayFresh_ = true;
  }
  // A clip rectangle left from drawing the frame would cut the overlay. It is not restored
  // afterwards.
  SDL_RenderSetClipRect(renderer, nullptr);
  const SDL_Rect area{vp.x, vp.y, vp.w, vp.h};
  SDL_RenderCopy(renderer, overlay_, nullptr, &area);
  ++vignetted_;
}

void PostProcess::PaintSidePanels(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp,
                                  const engine::SidePanels& panels) {
  // Alpha is fixed at 255, and blending is switched off below, so the panels' own alpha has no
  // effect.
  const auto set = [renderer](engine::Color c) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(ToByte(c.r)), static_cast<Uint8>(ToByte(c.g)),
                           static_cast<Uint8>(ToByte(c.b)), 255);
  };
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Left and right of the column (a column never leaves bars above and below: see ComputeViewport).
  const SDL_Rect bars[2] = {{0, 0, vp.x, outputHeight}, {vp.x + vp.w, 0, outputWidth - vp.x - vp.w, outputHeight}};
  // Stripes are as wide as the gaps between them. A height of 1080 gives 45 pixels, so the pattern
  // repeats every 90.
  const int stripe = std::max(8, outputHeight / 24);
  std::vector<SDL_Rect> runs;
  for (const SDL_Rect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    set(panels.color);
    SDL_RenderFillRect(renderer, &bar);
    // Diagonal stripes, drawn as runs of rows four pixels tall, cut to the bar.
    runs.clear();
    for (int y = 0; y < bar.h; y += 4) {
      // The stripes move four pixels left for every four rows down, which makes the diagonal, and
      // start over after one full period.
      const int offset = y % (2 * stripe);
      // Starts at or left of the bar by less than one period, so a stripe cut by the left edge is
      // still drawn.
      for (int x0 = bar.x - offset; x0 < bar.x + bar.w; x0 += 2 * stripe) {
        const int a = std::max(x0, bar.x), b = std::min(x0 + stripe, bar.x + bar.w);
        // Stripes wholly outside the bar are dropped, and the last run is shortened to the rows
        // left. The row at y = 0 always starts a stripe at the bar's edge, so `runs` is never
        // empty when it is drawn.
        if (b > a) runs.push_back({a, y, b - a, std::min(4, bar.h - y)});
      }
    }
    set(panels.pattern);
    SDL_RenderFillRects(renderer, runs.data(), static_cast<int>(runs.size()));
  }
  // A thin line along each side of the column.
  set(panels.edge);
  const int line = std::max(2, outputHeight / 360);
  // Both lines lie just outside the column, over the panels, so they cover none of the game. At a
  // height of 1080 they are 3 pixels wide.
  const SDL_Rect edges[2] = {{vp.x - line, 0, line, outputHeight}, {vp.x + vp.w, 0, line, outputHeight}};
  // A side where the column reaches the output's edge, or leaves less room than the line needs,
  // gets no line.
  for (const SDL_Rect& e : edges)
    if (e.x >= 0 && e.x + e.w <= outputWidth) SDL_RenderFillRect(renderer, &e);
}

}  // namespace app
