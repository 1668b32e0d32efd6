// The screen passes over a finished frame (engine/ui/ColorGradingPass.h, engine/ui/SidePanels.h): the colour grading of the
// game area and the side panels beside a landscape screen's game column. The renderer calls Apply
// once at the end of each Draw; with neither pass live it does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

struct Viewport;

// Grades `width` x `height` ARGB8888 pixels in place (rows `pitchPixels` apart) by the material.
// Exposed for tests; the pass uses it on the pixels read back from the frame.
// `vignetteWeights` (from VignetteWeightMap for the same size and material) saves working them out.
void GradePixels(std::uint32_t* pixels, int width, int height, int pitchPixels, const engine::GradingMaterial& material,
                 const std::vector<std::uint16_t>* vignetteWeights = nullptr);
// Each pixel's vignette weight in 256ths (times the vignette colour's alpha); empty without one.
std::vector<std::uint16_t> VignetteWeightMap(int width, int height, const engine::GradingMaterial& material);

class PostProcess {
 public:
  PostProcess() = default;
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  // Grades the game area `vp` of the output, then paints the side panels outside it.
  void Apply(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp);
  // Frames graded so far (tests, the bench).
  std::size_t GradedFrames() const { return graded_; }

 private:
  void Grade(SDL_Renderer* renderer, const Viewport& vp, const engine::GradingMaterial& material);
  void PaintSidePanels(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Viewport& vp,
                       const engine::SidePanels& panels);

  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<std::uint16_t> weights_;
  engine::GradingMaterial weightsFor_;
  int weightsWidth_ = -1, weightsHeight_ = -1;
  std::size_t graded_ = 0;
};

}  // namespace app
