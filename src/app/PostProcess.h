// The colour grading (engine/ui/ColorGradingPass.h) and the side panels beside a landscape screen's
// game column (engine/ui/SidePanels.h). Grading never reads the frame back: tint, saturation and
// contrast are one affine map of the colour, which commutes with alpha blending, so the renderer
// grades every picture's and text's pixels once, when they are made, and every fill colour as it is
// drawn (GradePixels, GradeColor); only the vignette, which depends on the place on the screen, is
// laid over the finished frame (PaintVignette), over the ring where its weight is above zero.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

struct Viewport;

// Grades `width` x `height` ARGB8888 pixels in place (rows `pitchPixels` apart) by the material,
// alpha kept. With `vignetteWeights` or a material whose vignette is on, also mixes in the vignette
// as the finished frame gets it (the reference the renderer's graded frames are held to).
// `vignetteWeights` (from VignetteWeightMap for the same size and material) saves working them out.
void GradePixels(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material,
                 const std::vector<std::uint16_t>* vignetteWeights = nullptr);
// Each pixel's vignette weight in 256ths (times the vignette colour's alpha); empty without one.
std::vector<std::uint16_t> VignetteWeightMap(int width, int height, const engine::GradingMaterial& material);

// Mixes only the material's vignette into the pixels, as the finished frame gets it.
void ApplyVignette(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material);
// Grades ARGB8888 pixels by the material's tint, saturation and contrast only (no vignette): what
// a picture or text is graded by when it is made.
void GradeColours(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material);
// A plain colour graded the same way (alpha kept).
engine::Color GradeColor(engine::Color color, const engine::GradingMaterial& material);
// A colour's graded channels (red, green, blue, 0..255) before they are clamped: a translucent
// fill blends this share in, as the whole frame graded afterwards would have it.
void GradeColorUnclamped(engine::Color color, const engine::GradingMaterial& material, int out[3]);
// Equal for two materials exactly when they grade colours alike (the vignette left out): a key for
// what was graded by which material.
std::uint64_t ColourGradingKey(const engine::GradingMaterial& material);

class PostProcess {
 public:
  PostProcess() = default;
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  // Lays the live grading's vignette over the game area `vp` of the finished frame, then paints the
  // side panels outside it.
  void Apply(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp);
  // Frames a vignette was laid over so far (tests, the bench).
  std::size_t VignettedFrames() const { return vignetted_; }

 private:
  void PaintVignette(SDL_Renderer* renderer, const Viewport& vp, const engine::GradingMaterial& material);
  void Weights(const Viewport& vp, const engine::GradingMaterial& material);
  void PaintSidePanels(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp,
                       const engine::SidePanels& panels);

  // The vignette's weights for the area and material last drawn, and for each row the columns
  // [clearFrom, clearTo) where the weight is zero (the frame is left alone there).
  std::vector<std::uint16_t> weights_;
  std::vector<int> clearFrom_, clearTo_;
  engine::GradingMaterial weightsFor_;
  int weightsWidth_ = -1, weightsHeight_ = -1;
  // A renderer that does not draw into memory we can reach gets the vignette as a texture.
  SDL_Texture* overlay_ = nullptr;
  bool overlayFresh_ = false;
  std::size_t vignetted_ = 0;
};

}  // namespace app
