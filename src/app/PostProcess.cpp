#include "app/PostProcess.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Renderer.h"

namespace app {

namespace {

int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Per-channel tables: the tint, and the contrast curve around the middle grey.
struct Tables {
  std::array<std::array<std::uint8_t, 256>, 3> tint;
  std::array<std::uint8_t, 256> contrast;
  int saturation256 = 256;
};

Tables MakeTables(const engine::GradingMaterial& m) {
  Tables t;
  const float tint[3] = {m.color.r, m.color.g, m.color.b};
  for (int ch = 0; ch < 3; ++ch)
    for (int v = 0; v < 256; ++v) t.tint[static_cast<std::size_t>(ch)][static_cast<std::size_t>(v)] =
        static_cast<std::uint8_t>(ToByte(static_cast<float>(v) / 255.f * tint[ch]));
  for (int v = 0; v < 256; ++v)
    t.contrast[static_cast<std::size_t>(v)] =
        static_cast<std::uint8_t>(ToByte((static_cast<float>(v) / 255.f - 0.5f) * m.contrast + 0.5f));
  t.saturation256 = static_cast<int>(std::lround(std::max(m.saturation, 0.f) * 256.f));
  return t;
}

// Vignette weight of each pixel, 0..256, already multiplied by the vignette colour's alpha.
std::vector<std::uint16_t> VignetteWeights(int w, int h, const engine::GradingMaterial& m) {
  std::vector<std::uint16_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const float soft = std::max(m.vignetteSoftness, 0.0001f);
  const float from = 1.f - m.vignetteAmount - soft, to = 1.f - m.vignetteAmount + soft;
  const float alpha = std::clamp(m.vignetteColor.a, 0.f, 1.f);
  const float halfDiagonal = std::sqrt(0.5f);
  for (int y = 0; y < h; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    for (int x = 0; x < w; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy) / halfDiagonal;
      const float k = std::clamp((d - from) / (to - from), 0.f, 1.f);
      const float s = k * k * (3.f - 2.f * k);
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          static_cast<std::uint16_t>(std::lround(s * alpha * 256.f));
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint16_t> VignetteWeightMap(int width, int height, const engine::GradingMaterial& material) {
  if (!material.vignette || width <= 0 || height <= 0) return {};
  return VignetteWeights(width, height, material);
}

void GradePixels(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& m,
                 const std::vector<std::uint16_t>* vignetteWeights) {
  if (!pixels || width <= 0 || height <= 0) return;
  const Tables t = MakeTables(m);
  std::vector<std::uint16_t> own;
  const std::vector<std::uint16_t>* weightsPtr = vignetteWeights;
  if (m.vignette && (!weightsPtr || weightsPtr->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))) {
    own = VignetteWeights(width, height, m);
    weightsPtr = &own;
  }
  static const std::vector<std::uint16_t> none;
  const std::vector<std::uint16_t>& weights = m.vignette ? *weightsPtr : none;
  const int vr = ToByte(m.vignetteColor.r), vg = ToByte(m.vignetteColor.g), vb = ToByte(m.vignetteColor.b);
  const int s = t.saturation256;
  const auto clampByte = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    const std::uint16_t* wrow = weights.empty() ? nullptr : weights.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      int r = t.tint[0][(p >> 16) & 0xffu], g = t.tint[1][(p >> 8) & 0xffu], b = t.tint[2][p & 0xffu];
      // Rec. 709 luma weights in 256ths.
      const int l = (54 * r + 183 * g + 19 * b) >> 8;
      r = t.contrast[static_cast<std::size_t>(clampByte(l + (((r - l) * s) >> 8)))];
      g = t.contrast[static_cast<std::size_t>(clampByte(l + (((g - l) * s) >> 8)))];
      b = t.contrast[static_cast<std::size_t>(clampByte(l + (((b - l) * s) >> 8)))];
      if (wrow) {
        const int k = wrow[x];
        r += ((vr - r) * k) >> 8;
        g += ((vg - g) * k) >> 8;
        b += ((vb - b) * k) >> 8;
      }
      row[x] = (p & 0xff000000u) | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
               static_cast<std::uint32_t>(b);
    }
  }
}

PostProcess::~PostProcess() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void PostProcess::Apply(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp) {
  if (!renderer) return;
  if (const engine::ColorGradingPass* pass = engine::ColorGradingPass::Current()) Grade(renderer, vp, pass->material);
  if (const engine::SidePanels* panels = engine::SidePanels::Current())
    if (vp.w < outputWidth || vp.h < outputHeight) PaintSidePanels(renderer, outputWidth, outputHeight, vp, *panels);
}

void PostProcess::Grade(SDL_Renderer* renderer, const Viewport& vp, const engine::GradingMaterial& material) {
  if (vp.w <= 0 || vp.h <= 0) return;
  if (!texture_ || textureWidth_ != vp.w || textureHeight_ != vp.h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, vp.w, vp.h);
    textureWidth_ = vp.w;
    textureHeight_ = vp.h;
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  pixels_.resize(static_cast<std::size_t>(vp.w) * static_cast<std::size_t>(vp.h));
  const SDL_Rect area{vp.x, vp.y, vp.w, vp.h};
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), vp.w * 4) != 0) return;
  const bool sameVignette = weightsWidth_ == vp.w && weightsHeight_ == vp.h && weightsFor_.vignette == material.vignette &&
                            weightsFor_.vignetteAmount == material.vignetteAmount &&
                            weightsFor_.vignetteSoftness == material.vignetteSoftness &&
                            weightsFor_.vignetteColor.a == material.vignetteColor.a;
  if (!sameVignette) {
    weights_ = VignetteWeightMap(vp.w, vp.h, material);
    weightsFor_ = material;
    weightsWidth_ = vp.w;
    weightsHeight_ = vp.h;
  }
  GradePixels(pixels_.data(), vp.w, vp.h, vp.w, material, &weights_);
  if (SDL_UpdateTexture(texture_, nullptr, pixels_.data(), vp.w * 4) != 0) return;
  SDL_RenderCopy(renderer, texture_, nullptr, &area);
  ++graded_;
}

void PostProcess::PaintSidePanels(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp,
                                  const engine::SidePanels& panels) {
  const auto set = [renderer](engine::Color c) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(ToByte(c.r)), static_cast<Uint8>(ToByte(c.g)),
                           static_cast<Uint8>(ToByte(c.b)), 255);
  };
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Left and right of the column (a column never leaves bars above and below: see ComputeViewport).
  const SDL_Rect bars[2] = {{0, 0, vp.x, outputHeight}, {vp.x + vp.w, 0, outputWidth - vp.x - vp.w, outputHeight}};
  const int stripe = std::max(8, outputHeight / 24);
  std::vector<SDL_Rect> runs;
  for (const SDL_Rect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    set(panels.color);
    SDL_RenderFillRect(renderer, &bar);
    // Diagonal stripes, drawn as runs of rows four pixels tall, cut to the bar.
    runs.clear();
    for (int y = 0; y < bar.h; y += 4) {
      const int offset = y % (2 * stripe);
      for (int x0 = bar.x - offset; x0 < bar.x + bar.w; x0 += 2 * stripe) {
        const int a = std::max(x0, bar.x), b = std::min(x0 + stripe, bar.x + bar.w);
        if (b > a) runs.push_back({a, y, b - a, std::min(4, bar.h - y)});
      }
    }
    set(panels.pattern);
    SDL_RenderFillRects(renderer, runs.data(), static_cast<int>(runs.size()));
  }
  // A thin line along each side of the column.
  set(panels.edge);
  const int line = std::max(2, outputHeight / 360);
  const SDL_Rect edges[2] = {{vp.x - line, 0, line, outputHeight}, {vp.x + vp.w, 0, line, outputHeight}};
  for (const SDL_Rect& e : edges)
    if (e.x >= 0 && e.x + e.w <= outputWidth) SDL_RenderFillRect(renderer, &e);
}

}  // namespace app
