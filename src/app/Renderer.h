// Draws the runtime's draw list (engine/ui/DrawList.h) with SDL_Renderer, and nothing else: the
// world layers through their cameras, then the canvases, every item with its matrix (position,
// size, pivot, scale, rotation), its groups' opacity, tint, fill, nine-slice, text and clip. What
// is drawn and in which order is the list's to say; this only turns items into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/PostProcess.h"
#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {
class Runtime;
class Node;
class Image;
class Text;
class DrawList;
struct DrawItem;
struct Affine2;
struct Rect;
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

// A rectangle of whole output pixels (y down).
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, PictureRegistry& pictures, TextRenderer& text);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Clears and draws the runtime's draw list (brought up to date first); does not present.
  void Draw(engine::Runtime& runtime);
  // Clears and draws a list as it stands.
  void Draw(const engine::DrawList& list);

  struct Stats {
    std::size_t quads = 0;
    std::size_t texts = 0;
    std::size_t sizedMade = 0;  // pictures scaled or sliced this frame (cache misses)
    std::size_t culled = 0;     // draws wholly hidden under later opaque ones
    std::size_t blendedPixels = 0;
    std::size_t copiedPixels = 0;
  };
  const Stats& LastFrame() const { return stats_; }
  engine::Color letterboxColor = engine::Color::Hex(0x0b0908);
  engine::Color defaultBackground = engine::Color::Hex(0x1b1f2a);
  // Bytes of pictures kept at the sizes they are drawn at (software renderer only).
  std::size_t SizedBytes() const { return sizedBytes_; }
  // The cap on those: five screens' worth of pixels (a screen's panels all fit), at least 16 MB.
  std::size_t SizedByteCap() const;

 private:
  struct ListPainter;
  // Matrices map a node's local coordinates (its rectangle r) to output pixels, y up, origin
  // bottom-left.
  void DrawImage(const engine::Rect& r, const engine::Image& image, engine::Color color, const engine::Affine2& m, float alpha);
  void DrawText(const engine::Rect& r, const engine::Text& text, const engine::Affine2& m, float alpha);
  void DrawSprite(const engine::DrawItem& item, const engine::Affine2& toScreen);
  // Clips what follows to a box of output pixels (inside the game area).
  void SetClip(const PixelBox& box);
  // What a quad draws: a picture (its pixels allow drawing it pre-scaled), a text, or nothing
  // (a plain colour fill).
  struct Source {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
    int width = 0, height = 0;
    bool readable = false;  // the texture's own pixels can be read (a text of the software renderer)
  };
  static Source Of(const Picture* picture);
  // Draws `source` over the local rectangle x0..x1, y0..y1 (y up) of the transform m, from the
  // source rectangle (texture pixels, y down; w <= 0 = whole texture).
  void Quad(const Source& source, const engine::Affine2& m, float x0, float y0, float x1, float y1, int sx, int sy, int sw,
            int sh, engine::Color tint, bool snap = false);
  void NineSlice(const Picture& picture, const engine::Affine2& m, float x0, float y0, float x1, float y1, float borderUnits,
                 engine::Color tint);

  // The software renderer scales and blends in one slow pass per draw (a temporary surface
  // each time); pictures kept at their drawn size and tint blit straight. Key: the source pixels, the
  // source rectangle, the size drawn and, for nine-slices, the corner sizes.
  struct SizedKey {
    const SDL_Surface* pixels;
    int sx, sy, sw, sh, w, h, border, cornerX, cornerY;
    std::uint32_t tint;  // 0xRRGGBBAA multiplied into the pixels: modulated blits are slow
    bool operator==(const SizedKey&) const = default;
  };
  struct SizedHash {
    std::size_t operator()(const SizedKey& k) const;
  };
  struct Sized {
    SDL_Texture* texture = nullptr;
    bool readable = false;  // a streaming ARGB8888 texture whose pixels are read back to copy them
    bool opaque = false;
    PixelBox core;   // a wide rectangle of the picture (its pixels) where every pixel is opaque
    PixelBox core2;  // and a tall one (rounded corners leave a plus shape)
    std::size_t bytes = 0;
    std::list<SizedKey>::iterator lru;
  };
  const Sized* SizedPicture(const SizedKey& key);
  // Software draws are collected, then drawn in order with what later opaque draws cover cut
  // away, opaque parts copied and only the rest blended.
  struct Command {
    SDL_Texture* texture = nullptr;  // null: a colour fill
    const SDL_Surface* pixels = nullptr;  // the texture's pixels (ARGB8888), or null
    bool readable = false;                // or the texture's own pixels can be read (see Sized)
    PixelBox dst;
    engine::Color tint;
    PixelBox core;   // output pixels this command covers opaquely (w = 0: none)
    PixelBox core2;  // a second such rectangle
    // A translucent fill under grading: each channel's share as it is added (may pass 0 or 255).
    bool premultiplied = false;
    int share[3] = {0, 0, 0};
  };
  void Blit(SDL_Texture* texture, const SDL_Surface* pixels, bool readable, bool opaque, PixelBox core, PixelBox core2, const SDL_Rect& dst,
            engine::Color tint);
  // Before the renderer writes into the frame itself, what SDL has queued is drawn.
  void FlushSdl();
  // Runs `rowOp` (frame row, source row, pixels) over the part `p` of the command straight in the
  // frame; false when the command's pixels cannot be read (SDL draws it then).
  bool Direct(const Command& c, const PixelBox& p, const std::function<void(std::uint32_t*, const std::uint32_t*, int)>& rowOp);
  void Fill(const SDL_Rect& dst, engine::Color tint);
  void FlushCommands();
  void EvictSized();
  // Follows the live colour grading: when it changes, what was made under the old one is dropped.
  void UpdateGrading();
  // The colour a plain fill of `c` is drawn in (graded when grading is on).
  engine::Color FillColor(engine::Color c) const;
  // The picture's pixels times `tint`'s colour, graded: what a graded picture is drawn with on
  // the accelerated path (alpha still modulated when drawn).
  SDL_Texture* GradedTexture(SDL_Surface* pixels, std::uint32_t tintRgb);

  SDL_Renderer* renderer_;
  bool software_ = false;
  unsigned targetFormat_ = 0;  // the window's pixel format when drawing in software
  // The frame's own pixels (a window's RGB888 surface, software only), which copies and
  // translucent fills write straight into; null: everything goes through SDL.
  SDL_Surface* target_ = nullptr;
  bool direct_ = false;  // a window's RGB888 surface is drawn into: pictures made for straight copies
  std::unordered_map<SizedKey, Sized, SizedHash> sized_;
  std::list<SizedKey> sizedLru_;  // most recently drawn first
  std::size_t sizedBytes_ = 0;
  std::vector<Command> commands_;
  PictureRegistry& pictures_;
  TextRenderer& text_;
  SDL_Texture* white_ = nullptr;
  int outputHeight_ = 0;
  Viewport area_;  // the game area
  Viewport clip_;  // the game area, or a clip inside it: what lies wholly outside it is not drawn
  Stats stats_;
  // The live grading (gradingKey_ 0: none): pictures are graded when made, fills when drawn.
  bool graded_ = false;
  engine::GradingMaterial grading_;
  std::uint64_t gradingKey_ = 0;
  struct GradedKey {
    const SDL_Surface* pixels;
    std::uint32_t tint;
    bool operator==(const GradedKey&) const = default;
  };
  struct GradedHash {
    std::size_t operator()(const GradedKey& k) const {
      return std::hash<const void*>()(k.pixels) ^ (static_cast<std::size_t>(k.tint) * 1099511628211ull);
    }
  };
  std::unordered_map<GradedKey, SDL_Texture*, GradedHash> gradedTextures_;
  PostProcess postProcess_;  // the vignette and side panels over the finished frame
};

}  // namespace app
