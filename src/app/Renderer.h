// Draws the node tree with SDL_Renderer: world-space roots through the first active camera, then
// each canvas root by sorting order, every element with its world matrix (position, size,
// pivot, scale, rotation), opacity groups, tints, fills, nine-slices and texts.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Runtime;
class Node;
class Image;
class Text;
struct Affine2;
}  // namespace engine

namespace app {

class PictureRegistry;
class TextRenderer;
struct Picture;

// Where the 9:16 game area sits in the output: the whole output, or a centred column when the
// output is wider than 9:16 (letterbox).
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};
Viewport ComputeViewport(int outputWidth, int outputHeight);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, PictureRegistry& pictures, TextRenderer& text);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears and draws the whole tree; does not present.
  void Draw(engine::Runtime& runtime);

  struct Stats {
    std::size_t quads = 0;
    std::size_t texts = 0;
  };
  const Stats& LastFrame() const { return stats_; }
  engine::Color letterboxColor = engine::Color::Hex(0x0b0908);
  engine::Color defaultBackground = engine::Color::Hex(0x1b1f2a);

 private:
  void DrawWorld(engine::Runtime& runtime, const Viewport& vp);
  // Matrices map a node's local coordinates to output pixels, y up, origin bottom-left.
  void DrawCanvasTree(const engine::Node& node, const engine::Affine2& parentToScreen, float groupAlpha);
  void DrawImage(const engine::Node& node, const engine::Image& image, const engine::Affine2& m, float alpha);
  void DrawText(const engine::Node& node, const engine::Text& text, const engine::Affine2& m, float alpha);
  // Draws `texture` (null: plain white) over the local rectangle x0..x1, y0..y1 (y up) of the
  // transform m, from the source rectangle (texture pixels, y down; w <= 0 = whole texture).
  void Quad(SDL_Texture* texture, const engine::Affine2& m, float x0, float y0, float x1, float y1, int sx, int sy, int sw,
            int sh, engine::Color tint, bool snap = false);
  void NineSlice(const Picture& picture, const engine::Affine2& m, float x0, float y0, float x1, float y1, float borderUnits,
                 engine::Color tint);

  SDL_Renderer* renderer_;
  PictureRegistry& pictures_;
  TextRenderer& text_;
  SDL_Texture* white_ = nullptr;
  int outputHeight_ = 0;
  Stats stats_;
};

}  // namespace app
