/*
 * Draws one frame's list of images, texts and sprites through SDL. Draw sets up viewport, clip and
 * grading, then a painter maps items to output pixels and passes them to the image, text or sprite
 * path, which work out rectangles in local units and hand them on for drawing. With the software
 * renderer, upright rectangles are queued as commands; flushing the queue cuts away what later
 * opaque areas hide and draws the rest, through SDL or straight into the window surface. The queue
 * must be flushed before an immediate draw, a clip change or the frame's end, or painting order
 * breaks. Pictures scaled, tinted and graded in advance are kept between frames until grading
 * changes or their memory cap is passed.
 */
#include "app/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Blend.h"
#include "app/PictureRegistry.h"
#include "app/TextRenderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphics.h"

namespace app {

using engine::Affine2;
using engine::Color;

namespace {

// Clamping comes before scaling, so a channel above 1 cannot wrap in the cast. 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
// Red sits in the top byte and alpha in the lowest, the order in which SizedPicture unpacks a
// key's tint. Opaque white is 0xffffffff, the value tested for when modulation can be skipped.
std::uint32_t Rgba(Color c) {
  return (static_cast<std::uint32_t>(Byte(c.r)) << 24) | (static_cast<std::uint32_t>(Byte(c.g)) << 16) |
         (static_cast<std::uint32_t>(Byte(c.b)) << 8) | Byte(c.a);
}

struct Decomposed {
  float sx, sy, degrees;
};
// sx is a length and so not negative; a mirror in either axis shows up as a negative sy through
// the determinant. Mirroring x (a = -1, d = 1) gives sx 1, sy -1 and a half turn, which together
// draw the same picture. Shear is dropped.
Decomposed Decompose(const Affine2& m) {
  const float sx = std::hypot(m.a, m.b);
  // A collapsed x axis would divide by zero below. Callers take the zero scale as nothing to draw.
  if (sx == 0.f) return {0.f, 0.f, 0.f};
  return {sx, m.Determinant() / sx, std::atan2(m.b, m.a) * 180.f / 3.14159265358979f};
}

using Box = PixelBox;

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlaps(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// When nothing is shared the result is a default box, which callers recognise by its width not
// being above zero.
Box Intersection(const Box& a, const Box& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? Box{x0, y0, x1 - x0, y1 - y0} : Box{};
}

// The parts of `a` outside `hole`: up to four rectangles (above, below, left, right).
void Subtract(const Box& a, const Box& hole, std::vector<Box>& out) {
  // A 10x10 box at the origin with a 4x4 hole at (3, 3) gives 10x3 above, 10x3 below, 3x4 left and
  // 3x4 right: 84 pixels, which is 100 less 16. A hole covering the whole of the box appends
  // nothing.
  const Box in = Intersection(a, hole);
  if (in.w <= 0) {
    out.push_back(a);
    return;
  }
  // The strips above and below take the full width and the side ones just the hole's height. The
  // pieces therefore do not overlap, and a translucent pixel is not blended twice.
  if (in.y > a.y) out.push_back({a.x, a.y, a.w, in.y - a.y});
  if (in.y + in.h < a.y + a.h) out.push_back({a.x, in.y + in.h, a.w, a.y + a.h - in.y - in.h});
  if (in.x > a.x) out.push_back({a.x, in.y, in.x - a.x, in.h});
  if (in.x + in.w < a.x + a.w) out.push_back({in.x + in.w, in.y, a.x + a.w - in.x - in.w, in.h});
}

// A large rectangle around the middle whose pixels are all opaque: lines (rows, or columns when
// `columns`) are taken outward from the middle one, each narrowing the span to its own opaque
// run through the middle. Rows find the wide core of a rounded panel, columns the tall one.
Box OpaqueCore(SDL_Surface* s, bool columns) {
  // The test below reads alpha from the top byte of a 32-bit pixel, so other formats report no
  // core.
  if (!s || s->w <= 0 || s->h <= 0 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  SDL_LockSurface(s);
  const int lines = columns ? s->w : s->h, length = columns ? s->h : s->w, mid = length / 2;
  auto opaque = [&](int line, int at) {
    const int x = columns ? line : at, y = columns ? at : line;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    return (row[x] >> 24) == 0xffu;
  };
  std::vector<int> low(static_cast<std::size_t>(lines)), high(static_cast<std::size_t>(lines));
  // First pass: stores the opaque run through the middle as a half-open range from low to high. A
  // line whose middle pixel is not opaque gets an empty range, which stops the growth in the
  // second pass.
  for (int line = 0; line < lines; ++line) {
    int l = mid, r = mid;
    if (opaque(line, mid)) {
      while (l > 0 && opaque(line, l - 1)) --l;
      while (r < length && opaque(line, r)) ++r;
    }
    low[static_cast<std::size_t>(line)] = l;
    high[static_cast<std::size_t>(line)] = r;
  }
  SDL_UnlockSurface(s);
  Box best;
  long long bestArea = 0;
  int l = 0, r = length;
  for (int k = 0; lines / 2 - k >= 0 || lines / 2 + k < lines; ++k) {
    const int first = std::max(0, lines / 2 - k), last = std::min(lines - 1, lines / 2 + k);
    l = std::max({l, low[static_cast<std::size_t>(first)], low[static_cast<std::size_t>(last)]});
    r = std::min({r, high[static_cast<std::size_t>(first)], high[static_cast<std::size_t>(last)]});
    if (r <= l) break;
    const long long area = static_cast<long long>(r - l) * (last - first + 1);
    // More lines may cost width, so the best band so far is kept: 10 lines of 100 pixels (1000)
    // beat 12 lines of 80 (960).
    if (area > bestArea) {
      bestArea = area;
      best = columns ? Box{first, l, last - first + 1, r - l} : Box{l, first, r - l, last - first + 1};
    }
  }
  return best;
}

}  // namespace

// 1920x1080 gives a column 608 wide (607.5 rounded) starting at x 656; 1080x2400 is narrower than
// 9:16 and is used whole. The ratio is compared by multiplying in 64 bits, which avoids both
// division and overflow.
Viewport ComputeViewport(int w, int h) {
  // Wider than 9:16: a centred 9:16 column; taller (modern phones) uses the whole output.
  if (h > 0 && static_cast<long long>(w) * 16 > static_cast<long long>(h) * 9) {
    const int vw = static_cast<int>(std::lround(static_cast<double>(h) * 9.0 / 16.0));
    return {(w - vw) / 2, 0, vw, h};
  }
  return {0, 0, w, h};
}

Renderer::Renderer(SDL_Renderer* renderer, PictureRegistry& pictures, TextRenderer& text)
    : renderer_(renderer), pictures_(pictures), text_(text) {
  // Stands in for a source without a texture when a plain colour has to go through SDL's texture
  // copy, as on the accelerated path.
  white_ = pictures_.Get("white").texture;
  SDL_RendererInfo info;
  // A null renderer or a failed query counts as not being software, which leaves the command queue
  // unused for pictures and fills.
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  targetFormat_ = SoftwareTargetFormat(renderer_);
  // Writing rows straight into the frame depends on this one pixel format. The text renderer is
  // told as well, because Direct must be able to lock the textures it hands out.
  direct_ = targetFormat_ == SDL_PIXELFORMAT_RGB888;
  text_.SetReadableTextures(direct_);
}

// Destroys the copies made here; textures from the picture registry and the text renderer are left
// alone. The SDL renderer must still exist, since destroying it frees its textures too.
Renderer::~Renderer() {
  for (auto& [key, sized] : sized_) SDL_DestroyTexture(sized.texture);
  for (auto& [key, texture] : gradedTextures_) SDL_DestroyTexture(texture);
}

void Renderer::UpdateGrading() {
  const engine::ColorGradingPass* pass = engine::ColorGradingPass::Current();
  // The low bit is forced on so that an active pass cannot produce 0, the key that stands for no
  // grading.
  const std::uint64_t key = pass ? ColourGradingKey(pass->material) | 1u : 0u;
  if (pass) grading_ = pass->material;
  // With an unchanged key the cached copies still hold the right colours, so a frame normally ends
  // here without rebuilding them.
  if (key == gradingKey_) return;
  gradingKey_ = key;
  graded_ = pass != nullptr;
  // Pictures kept at their drawn size carry the old grading in their pixels.
  for (auto& [k, sized] : sized_) SDL_DestroyTexture(sized.texture);
  // The map, the usage list and the byte count describe one cache and have to be reset together.
  // No queued command can still point at these textures, because this runs before a frame collects
  // commands and the previous frame flushed its own.
  sized_.clear();
  sizedLru_.clear();
  sizedBytes_ = 0;
  for (auto& [k, texture] : gradedTextures_) SDL_DestroyTexture(texture);
  gradedTextures_.clear();
  if (graded_) {
    // Copied so that the filter holds its own material and does not depend on this object's
    // grading_ later.
    const engine::GradingMaterial material = grading_;
    text_.SetSurfaceFilter(
        [material](SDL_Surface* s) {
          if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return;
          // The row length is passed in pixels rather than bytes, hence the division by 4.
          GradeColours(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, material);
          SDL_UnlockSurface(s);
        },
        key);
  } else {
    text_.SetSurfaceFilter({}, 0);
  }
}

Color Renderer::FillColor(Color c) const { return graded_ ? GradeColor(c, grading_) : c; }

// Serves draws that go to SDL at once, where scaling is left to SDL. The key holds the surface's
// address and not its contents, so a surface altered in place would still find its earlier copy.
SDL_Texture* Renderer::GradedTexture(SDL_Surface* pixels, std::uint32_t tintRgb) {
  const GradedKey key{pixels, tintRgb};
  if (auto it = gradedTextures_.find(key); it != gradedTextures_.end()) return it->second;
  if (gradedTextures_.size() >= 1024) {
    // Tints that keep changing (a colour fade) must not grow this without end.
    for (auto& [k, texture] : gradedTextures_) SDL_DestroyTexture(texture);
    gradedTextures_.clear();
  }
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return nullptr;
  SDL_LockSurface(copy);
  const Uint32 tr = tintRgb >> 16, tg = (tintRgb >> 8) & 0xff, tb = tintRgb & 0xff;
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch);
    if (tintRgb != 0xffffffu)
      for (int x = 0; x < copy->w; ++x) {
        const Uint32 p = row[x];
        // Alpha is carried over unchanged, since the caller modulates it when drawing. Colour
        // channels are scaled by the tint and rounded down: 200 with a tint of 128 gives 100.
        row[x] = (p & 0xff000000u) | ((((p >> 16) & 0xff) * tr / 255) << 16) | ((((p >> 8) & 0xff) * tg / 255) << 8) |
                 ((p & 0xff) * tb / 255);
      }
  }
  // Grading follows the tint because it has to see the colour that would have reached the frame.
  GradeColours(static_cast<std::uint32_t*>(copy->pixels), copy->w, copy->h, copy->pitch / 4, grading_);
  SDL_UnlockSurface(copy);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, copy);
  SDL_FreeSurface(copy);
  // A failure is not stored, so a later call tries again; Quad meanwhile draws the ungraded
  // texture with its tint.
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  gradedTextures_.emplace(key, texture);
  return texture;
}

// A null picture becomes a source without a texture, which Quad draws as a plain colour.
Renderer::Source Renderer::Of(const Picture* p) {
  if (!p) return {};
  return {p->texture, p->pixels, p->opaque, p->width, p->height};
}

// Mixes by xor and multiply. Going through unsigned keeps a negative field from spreading its sign
// into the upper half of a 64-bit hash.
std::size_t Renderer::SizedHash::operator()(const SizedKey& k) const {
  std::size_t h = std::hash<const void*>()(k.pixels);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.border, k.cornerX, k.cornerY, static_cast<int>(k.tint)})
    h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(v))) * 1099511628211ull;
  return h;
}

// Returns a copy already cut, scaled, tinted and graded, so that drawing it is a one-to-one blit.
// The result points into the cache and lasts until eviction or a grading change; callers copy its
// fields into a command at once. Null means the copy could not be made, and callers fall back to
// another way of drawing.
const Renderer::Sized* Renderer::SizedPicture(const SizedKey& key) {
  if (auto it = sized_.find(key); it != sized_.end()) {
    // Moving the list node to the front leaves iterators valid, so the one stored in the entry
    // needs no update.
    sizedLru_.splice(sizedLru_.begin(), sizedLru_, it->second.lru);
    return &it->second;
  }
  // The limit bounds one copy at 8192 x 8192 x 4 bytes, which is 256 MiB.
  if (key.w <= 0 || key.h <= 0 || key.w > 8192 || key.h > 8192) return nullptr;
  // SDL's stretch asks for a non-const source although it just reads from it.
  SDL_Surface* src = const_cast<SDL_Surface*>(key.pixels);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Starts transparent, so slices skipped below leave nothing visible behind.
  SDL_FillRect(out, nullptr, 0);
  if (key.border == 0) {
    SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
    SDL_SoftStretchLinear(src, &from, out, nullptr);
  } else {
    // Corners keep their drawn size, edges stretch one way, the middle both: the same pieces
    // the accelerated path draws one by one.
    const int b = key.border;
    // Cut positions in the source, then in the copy. A source 64 wide with border 16 is cut at 0,
    // 16, 48, 64; at a drawn width of 200 with corners of 20 the cuts are 0, 20, 180, 200. The
    // whole surface is sliced here, and the key's source rectangle is not consulted.
    const int us[4] = {0, b, src->w - b, src->w}, vs[4] = {0, b, src->h - b, src->h};
    const int xs[4] = {0, key.cornerX, key.w - key.cornerX, key.w}, ys[4] = {0, key.cornerY, key.h - key.cornerY, key.h};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        SDL_Rect from{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
        SDL_Rect to{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
        // Empty slices are normal: when the corners take up half the drawn size each, no middle
        // remains.
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
        SDL_SoftStretchLinear(src, &from, out, &to);
      }
  }
  if (key.tint != 0xffffffffu) {
    // The same arithmetic as SDL's colour and alpha modulation, done once.
    const Uint32 tr = key.tint >> 24, tg = (key.tint >> 16) & 0xff, tb = (key.tint >> 8) & 0xff, ta = key.tint & 0xff;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
      for (int x = 0; x < out->w; ++x) {
        const Uint32 p = row[x];
        // The key packs its tint as RGBA while the pixels are ARGB, so the shifts differ between
        // the two.
        row[x] = (((p >> 24) * ta / 255) << 24) | ((((p >> 16) & 0xff) * tr / 255) << 16) | ((((p >> 8) & 0xff) * tg / 255) << 8) |
                 ((p & 0xff) * tb / 255);
      }
    }
    SDL_UnlockSurface(out);
  }
  if (graded_) {
    SDL_LockSurface(out);
    GradeColours(static_cast<std::uint32_t*>(out->pixels), out->w, out->h, out->pitch / 4, grading_);
    SDL_UnlockSurface(out);
  }
  Sized sized;
  // Measured on the finished pixels, after the tint: a copy faded by even one step has no fully
  // opaque pixel left and so gets no core.
  sized.opaque = IsOpaque(out);
  sized.core = OpaqueCore(out, false);
  sized.core2 = OpaqueCore(out, true);
  if (direct_) {
    // Copied and blended straight into the frame from the texture's own pixels, which a
    // streaming texture of the software renderer lets us read.
    sized.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.w, key.h);
    // A texture that cannot be filled is given up, and the general route below makes another.
    if (sized.texture && SDL_UpdateTexture(sized.texture, nullptr, out->pixels, out->pitch) == 0) {
      SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
      sized.readable = true;
    } else if (sized.texture) {
      SDL_DestroyTexture(sized.texture);
      sized.texture = nullptr;
    }
  }
  // Reached when the frame is not written directly, or when the streaming texture could not be
  // made or filled. readable is not set on this route, so these are left to SDL to draw.
  if (!sized.texture) sized.texture = TextureOf(renderer_, out, sized.opaque, targetFormat_);
  // Counted at four bytes a pixel whatever format the texture got. Eviction subtracts this same
  // stored figure, so the total stays balanced.
  sized.bytes = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4u;
  SDL_FreeSurface(out);
  if (!sized.texture) return nullptr;
  ++stats_.sizedMade;
  // The list entry comes first because the map entry stores its iterator. Both must be added
  // together: eviction picks a key from the list and looks it up in the map.
  sizedLru_.push_front(key);
  sized.lru = sizedLru_.begin();
  sizedBytes_ += sized.bytes;
  // Evicted only once the commands collected are drawn: they may still hold older entries.
  return &sized_.emplace(key, sized).first->second;
}

// Five screens of four-byte pixels, but no less than 16 MiB. A 1080x1920 area allows 41,472,000
// bytes; 360x640 would come to 4.6 million and gets the minimum instead.
std::size_t Renderer::SizedByteCap() const {
  const std::size_t screen = static_cast<std::size_t>(std::max(area_.w, 0)) * static_cast<std::size_t>(std::max(area_.h, 0)) * 4u;
  return std::max<std::size_t>(16u << 20, screen * 5u);
}

// Drops the least recently used copies, from the back of the list. Must not run while commands are
// queued, since they hold bare texture pointers.
void Renderer::EvictSized() {
  // The newest entry stays even over the cap: it is about to be drawn.
  while (sizedBytes_ > SizedByteCap() && sizedLru_.size() > 1) {
    auto it = sized_.find(sizedLru_.back());
    if (it == sized_.end()) break;  // cannot happen: every listed key is stored
    sizedBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    sized_.erase(it);
    sizedLru_.pop_back();
  }
}

// Queues a picture and draws nothing yet. The destination must have the texture's own size,
// because flushing maps pixels one to one. The cores arrive relative to the picture and are moved
// to output pixels here: one at (4, 0) in a picture drawn at (100, 50) lands at (104, 50).
void Renderer::Blit(SDL_Texture* texture, const SDL_Surface* pixels, bool readable, bool opaque, PixelBox core,
                    PixelBox core2, const SDL_Rect& dst, Color tint) {
  Command c{texture, pixels, readable, {dst.x, dst.y, dst.w, dst.h}, tint, {}, {}};
  // Any fading makes the whole picture see-through, so it may not hide what lies beneath. A colour
  // tint alone keeps the cores.
  if (Byte(tint.a) == 255) {
    if (opaque) core = {0, 0, dst.w, dst.h};
    if (core.w > 0 && core.h > 0) c.core = {dst.x + core.x, dst.y + core.y, core.w, core.h};
    if (!opaque && core2.w > 0 && core2.h > 0) c.core2 = {dst.x + core2.x, dst.y + core2.y, core2.w, core2.h};
  }
  commands_.push_back(c);
  ++stats_.quads;
}

// Queues a plain rectangle. The colour is graded here, once; flushing uses it as stored.
void Renderer::Fill(const SDL_Rect& dst, Color colour) {
  const Color tint = FillColor(colour);
  const Box box{dst.x, dst.y, dst.w, dst.h};
  Command c{nullptr, nullptr, false, box, tint, Byte(tint.a) == 255 ? box : Box{}, {}};
  if (graded_ && Byte(tint.a) < 255) {
    // Graded, the colour may lie past black or white; blending its unclamped share keeps the
    // frame as grading the finished frame would make it.
    int graded[3];
    GradeColorUnclamped(colour, grading_, graded);
    const int a = Byte(tint.a);
    c.premultiplied = true;
    // Floor rather than truncation, so negative shares round down as well: -51 at alpha 128 is
    // -25.6 and becomes -26.
    for (int k = 0; k < 3; ++k) c.share[k] = static_cast<int>(std::floor(static_cast<double>(graded[k]) * a / 255.0));
  }
  commands_.push_back(c);
  ++stats_.quads;
}


// SDL may still hold earlier draws in its batch. They have to reach the surface before code here
// reads or writes its pixels, or they would land on top later.
void Renderer::FlushSdl() { SDL_RenderFlush(renderer_); }

// Runs rowOp on the rows of p, from the command's pixels into the window surface. Returns false
// with no pixel written if there is no surface or no readable source, and the caller can then use
// SDL. There is no bounds check: p must lie within both the command's rectangle and the surface,
// which holds for the clipped pieces passed in.
bool Renderer::Direct(const Command& c, const PixelBox& p,
                      const std::function<void(std::uint32_t*, const std::uint32_t*, int)>& rowOp) {
  if (!target_ || (!c.pixels && !c.readable)) return false;
  FlushSdl();  // what SDL has queued lies beneath
  const Uint8* from = nullptr;
  int pitch = 0;
  // Registry pictures are read from their surface; sized copies and texts have just a texture,
  // which is locked for reading.
  if (c.pixels) {
    from = static_cast<const Uint8*>(c.pixels->pixels);
    pitch = c.pixels->pitch;
  } else {
    void* locked = nullptr;
    if (SDL_LockTexture(c.texture, nullptr, &locked, &pitch) != 0) return false;
    from = static_cast<const Uint8*>(locked);
  }
  // The source position is the offset from the command's corner: a piece at x 104 of a command at
  // x 100 starts at source column 4.
  for (int y = p.y; y < p.y + p.h; ++y)
    rowOp(reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch) + p.x,
          reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(y - c.dst.y) * pitch) + (p.x - c.dst.x), p.w);
  if (!c.pixels) SDL_UnlockTexture(c.texture);
  return true;
}

// Draws the queued commands in order, leaving out what later ones hide. A command begins as its
// clipped rectangle, is cut into pieces around the opaque cores above it, and those pieces are
// filled, copied or blended.
void Renderer::FlushCommands() {
  std::vector<Box> pieces, next, parts;
  const Box clip{clip_.x, clip_.y, clip_.w, clip_.h};
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    pieces.clear();
    if (Box b = Intersection(c.dst, clip); b.w > 0) pieces.push_back(b);
    // Later commands lie on top, so those alone can hide this one. The search stops once nothing
    // is left to draw.
    for (std::size_t j = i + 1; j < commands_.size() && !pieces.empty(); ++j)
      for (const Box* hole : {&commands_[j].core, &commands_[j].core2}) {
        if (hole->w <= 0 || !Overlaps(*hole, c.dst)) continue;
        next.clear();
        for (const Box& p : pieces) Subtract(p, *hole, next);
        // Ignoring a hole is harmless to the picture: the command that owns it is drawn later and
        // covers the extra pixels.
        if (next.size() <= 96) pieces.swap(next);  // beyond that, drawing a little more is cheaper
      }
    if (pieces.empty()) {
      ++stats_.culled;
      continue;
    }
    // Translucent fills are blended directly into the surface when there is one. SDL's batch must
    // be flushed first, since the blend reads what lies beneath.
    if (!c.texture && target_ && Byte(c.tint.a) < 255) {
      FlushSdl();
      const int r = Byte(c.tint.r), g = Byte(c.tint.g), b = Byte(c.tint.b), a = Byte(c.tint.a);
      for (const Box& p : pieces) {
        for (int y = p.y; y < p.y + p.h; ++y)
          if (c.premultiplied)
            BlendPremultipliedFillRow(reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch) + p.x,
                                      p.w, c.share[0], c.share[1], c.share[2], a);
          else
            BlendFillRow(reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch) + p.x,
                       p.w, r, g, b, a);
        stats_.blendedPixels += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
      }
      continue;
    }
    if (!c.texture) {
      // An opaque fill replaces its pixels without reading them, which is why it counts as copied
      // rather than blended.
      SDL_SetRenderDrawBlendMode(renderer_, Byte(c.tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, Byte(c.tint.r), Byte(c.tint.g), Byte(c.tint.b), Byte(c.tint.a));
      for (const Box& p : pieces) {
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        SDL_RenderFillRect(renderer_, &r);
        (Byte(c.tint.a) == 255 ? stats_.copiedPixels : stats_.blendedPixels) += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
      }
      continue;
    }
    const std::uint32_t tint = Rgba(c.tint);
    // Reached by commands with no opaque core, such as faded ones. A tinted picture that has a
    // core goes on to SDL below, where the core can still be copied without blending.
    if (tint != 0xffffffffu && c.core.w <= 0 && target_ && (c.pixels || c.readable)) {
      // A tinted or faded picture or text: every piece blended with the modulation, as SDL would.
      const int mr = static_cast<int>(tint >> 24), mg = static_cast<int>((tint >> 16) & 0xff),
                mb = static_cast<int>((tint >> 8) & 0xff), ma = static_cast<int>(tint & 0xff);
      const auto modulated = [=](std::uint32_t* row, const std::uint32_t* from, int n) { ModulateBlendRow(row, from, n, mr, mg, mb, ma); };
      for (const Box& p : pieces)
        if (Direct(c, p, modulated)) stats_.blendedPixels += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
      continue;
    }
    // Modulation is state kept on the texture, which several commands may share, so it is set
    // again even for plain white.
    SDL_SetTextureColorMod(c.texture, Byte(c.tint.r), Byte(c.tint.g), Byte(c.tint.b));
    SDL_SetTextureAlphaMod(c.texture, Byte(c.tint.a));
    // Source and destination have the same size, so SDL does no scaling here.
    auto copy = [&](const Box& p, std::size_t& counter) {
      const SDL_Rect src{p.x - c.dst.x, p.y - c.dst.y, p.w, p.h}, dst{p.x, p.y, p.w, p.h};
      SDL_RenderCopy(renderer_, c.texture, &src, &dst);
      counter += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
    };
    // Opaque pixels straight into the frame, as SDL copies them (the unused top byte cleared).
    auto copyOpaque = [&](const Box& p) {
      // The direct copy knows nothing of modulation, so a tinted command goes through SDL. Direct
      // returning false leads to the same SDL copy.
      if (tint != 0xffffffffu || !Direct(c, p, CopyRowOpaque)) copy(p, stats_.copiedPixels);
      else stats_.copiedPixels += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
    };
    auto blend = [&](const Box& p) {
      if (tint != 0xffffffffu || !Direct(c, p, BlendRow)) copy(p, stats_.blendedPixels);
      else stats_.blendedPixels += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
    };
    // Opaque pixels are copied, the rest blended: the same picture, far fewer blends.
    if (c.core.w > 0) {
      // Split each piece: inside the wide core, inside the tall one, and the rest.
      next.clear();
      // next holds what lies outside the wide core, parts what lies outside both. The wide core is
      // copied from pieces and the tall one from next, so pixels in both cores are copied once.
      for (const Box& p : pieces) Subtract(p, c.core, next);
      parts.clear();
      for (const Box& p : next) Subtract(p, c.core2, parts);
      // Applies to copies that go through SDL; the rim that remains needs blending switched back
      // on afterwards.
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
      for (const Box& p : pieces)
        if (Box in = Intersection(p, c.core); in.w > 0) copyOpaque(in);
      for (const Box& p : next)
        if (Box in = Intersection(p, c.core2); in.w > 0) copyOpaque(in);
      // What is left for blending is the part outside both cores, such as rounded corners.
      pieces.swap(parts);
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    for (const Box& p : pieces) blend(p);
  }
  // The commands go first and eviction second, because eviction may destroy textures that the
  // commands point to.
  commands_.clear();
  EvictSized();
}

// Draws one rectangle given in local units with y up; sx, sy, sw and sh pick source pixels counted
// from the top, and a zero size means the whole picture. With the software renderer, an upright
// rectangle is queued where possible. Everything else flushes the queue and goes to SDL at once.
void Renderer::Quad(const Source& source, const Affine2& m, float x0, float y0, float x1, float y1, int sx, int sy, int sw,
                    int sh, Color tint, bool snap) {
  SDL_Texture* texture = source.texture ? source.texture : white_;
  if (!texture || x1 <= x0 || y1 <= y0 || tint.a <= 0.f) return;
  const Decomposed d = Decompose(m);
  if (d.sx == 0.f || d.sy == 0.f) return;
  const float ox = m.tx, oy = static_cast<float>(outputHeight_) - m.ty;  // pivot in SDL pixels (y down)
  // The x scale is positive at this point, so the left and right edges keep their order and just
  // the vertical pair may need swapping.
  const float xMin = x0 * d.sx, xMax = x1 * d.sx;
  float yMin = y0 * d.sy, yMax = y1 * d.sy;
  int flip = SDL_FLIP_NONE;
  if (d.sy < 0.f) {
    std::swap(yMin, yMax);
    flip = SDL_FLIP_VERTICAL;
  }
  // The upper edge has the larger y before the turn and the smaller one after it: with an output
  // 1920 high, m.ty 100 and yMax 50, oy is 1820 and the top row 1770.
  SDL_FRect dst{ox + xMin, oy - yMax, xMax - xMin, yMax - yMin};
  const bool rotated = std::fabs(d.degrees) > 0.01f;
  if (snap && !rotated) {
    // Whole-pixel edges: neighbouring nine-slice pieces then meet without seams or overlaps.
    const float right = std::round(dst.x + dst.w), bottomEdge = std::round(dst.y + dst.h);
    // Both edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, and a neighbour that
    // begins at 20.6 begins at 21 too.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    dst.w = right - dst.x;
    dst.h = bottomEdge - dst.y;
    if (dst.w <= 0.f || dst.h <= 0.f) return;
  }
  if (software_ && !rotated && flip == SDL_FLIP_NONE) {
    // Whole pixels, as the software renderer would take them.
    SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (r.w <= 0 || r.h <= 0) return;
    // Tested before the cache is used, so no scaled copy is made for something outside the clip.
    if (r.x >= clip_.x + clip_.w || r.y >= clip_.y + clip_.h || r.x + r.w <= clip_.x || r.y + r.h <= clip_.y) return;
    if (!source.texture) {
      // A plain colour: a fill, no texture at all.
      Fill(r, tint);
      return;
    }
    const int w = sw > 0 ? sw : source.width, h = sh > 0 ? sh : source.height;
    const bool whole = sx == 0 && sy == 0 && w == source.width && h == source.height;
    // One pixel of difference comes from converting to whole pixels and is no reason to resample.
    // The picture is then drawn at its own size, not at the size of r.
    if (whole && std::abs(r.w - w) <= 1 && std::abs(r.h - h) <= 1) {
      // Drawn at its own size (texts, pictures at scale one): a straight blit (of a graded copy
      // when grading is on; texts come graded).
      if (graded_ && source.pixels) {
        // Tint and grading are already in the copy's pixels, so it is queued with plain white.
        if (const Sized* sized = SizedPicture({source.pixels, 0, 0, w, h, w, h, 0, 0, 0, Rgba(tint)})) {
          Blit(sized->texture, nullptr, sized->readable, sized->opaque, sized->core, sized->core2, {r.x, r.y, w, h}, Color::White());
          return;
        }
      }
      // No cores are passed because none were measured for this source. Blit treats an opaque one
      // as a core in full, and others are blended throughout.
      Blit(texture, source.pixels, source.readable, source.opaque, {}, {}, {r.x, r.y, w, h}, tint);
      return;
    }
    // A source without a surface, such as a text, cannot be scaled in advance and goes on to SDL's
    // own scaling.
    if (source.pixels) {
      if (const Sized* sized = SizedPicture({source.pixels, sx, sy, w, h, r.w, r.h, 0, 0, 0, Rgba(tint)})) {
        Blit(sized->texture, nullptr, sized->readable, sized->opaque, sized->core, sized->core2, r, Color::White());
        return;
      }
    }
  }
  FlushCommands();  // what was collected lies beneath this draw
  if (graded_) {
    if (!source.texture) {
      tint = FillColor(tint);
    } else if (source.pixels) {
      // The tint's colour goes into the pixels before they are graded; only alpha is left to modulate.
      if (SDL_Texture* graded = GradedTexture(source.pixels, Rgba(tint) >> 8)) {
        texture = graded;
        tint = Color{1.f, 1.f, 1.f, tint.a};
      }
    }
  }
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, Byte(tint.a));
  // With an opaque source at full alpha, blending would give the same pixels at a higher cost.
  SDL_SetTextureBlendMode(texture, source.opaque && Byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect src{sx, sy, sw, sh};
  const SDL_Rect* srcPtr = sw > 0 && sh > 0 ? &src : nullptr;
  if (!rotated && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, srcPtr, &dst);
  } else {
    // SDL measures the turning centre from the destination's corner, so the matrix origin is
    // expressed relative to it.
    const SDL_FPoint centre{ox - dst.x, oy - dst.y};
    // The angle is counter-clockwise with y up, while SDL turns clockwise for positive angles,
    // hence the minus sign.
    SDL_RenderCopyExF(renderer_, texture, srcPtr, &dst, -static_cast<double>(d.degrees), &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.quads;
}

// Draws a bordered picture whose corners keep their size while edges and middle stretch. The
// software renderer gets one prepared copy when the matrix is upright and unmirrored; otherwise
// nine quads are drawn.
void Renderer::NineSlice(const Picture& p, const Affine2& m, float x0, float y0, float x1, float y1, float borderUnits,
                         Color tint) {
  // Limited to half the size so that opposite corners meet instead of overlapping: a border of 16
  // in a width of 20 becomes 10.
  const float bx = std::min(borderUnits, (x1 - x0) * 0.5f);
  const float by = std::min(borderUnits, (y1 - y0) * 0.5f);
  const int b = std::min({p.border, p.width / 2, p.height / 2});
  const Decomposed d = Decompose(m);
  if (software_ && p.pixels && d.sx > 0.f && d.sy > 0.f && std::fabs(d.degrees) <= 0.01f && tint.a > 0.f) {
    // One picture made at the drawn size instead of nine scaled pieces.
    const float left = std::round(m.tx + x0 * d.sx), right = std::round(m.tx + x1 * d.sx);
    // With y turned downwards, the top row comes from y1 and the bottom one from y0. The outer
    // edges are rounded as Quad rounds its snapped ones.
    const float top = std::round(static_cast<float>(outputHeight_) - (m.ty + y1 * d.sy));
    const float bottom = std::round(static_cast<float>(outputHeight_) - (m.ty + y0 * d.sy));
    const SDL_Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
    if (r.w <= 0 || r.h <= 0) return;
    if (r.x >= clip_.x + clip_.w || r.y >= clip_.y + clip_.h || r.x + r.w <= clip_.x || r.y + r.h <= clip_.y) return;
    // Measured from the rounded outer edge to the rounded inner one, so the corner ends on the
    // pixel where separately snapped pieces would meet. The cap at half the size keeps the cuts in
    // order.
    const int cornerX = std::min(static_cast<int>(std::round(m.tx + (x0 + bx) * d.sx) - left), r.w / 2);
    const int cornerY =
        std::min(static_cast<int>(std::round(static_cast<float>(outputHeight_) - (m.ty + (y1 - by) * d.sy)) - top), r.h / 2);
    // Without a copy, control falls through to the nine separate pieces.
    if (const Sized* sized = SizedPicture({p.pixels, 0, 0, p.width, p.height, r.w, r.h, b, cornerX, cornerY, Rgba(tint)})) {
      Blit(sized->texture, nullptr, sized->readable, sized->opaque, sized->core, sized->core2, r, Color::White());
      return;
    }
  }
  const float xs[4] = {x0, x0 + bx, x1 - bx, x1};
  const float ys[4] = {y1, y1 - by, y0 + by, y0};  // top to bottom
  const int us[4] = {0, b, p.width - b, p.width};
  const int vs[4] = {0, b, p.height - b, p.height};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // A slice without source pixels must be skipped, because Quad would read a zero size as the
      // whole picture.
      if (us[col + 1] <= us[col] || vs[row + 1] <= vs[row]) continue;
      // ys runs from the top down while Quad wants the lower edge first, so row + 1 is passed
      // before row.
      Quad(Of(&p), m, xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1] - us[col],
           vs[row + 1] - vs[row], tint, true);
    }
}

// The rectangle is fitted to the picture's proportions first and cut by the fill amount second, so
// a partial fill is a share of the fitted picture and not of the full rectangle.
void Renderer::DrawImage(const engine::Rect& r, const engine::Image& image, Color color, const Affine2& m, float alpha) {
  float x0 = r.xMin, y0 = r.yMin, x1 = r.xMax, y1 = r.yMax;
  const Color tint = color.WithAlpha(color.a * alpha);
  if (tint.a <= 0.f) return;
  const Picture* p = image.sprite.empty() ? nullptr : &pictures_.Get(image.sprite);
  if (p && image.preserveAspect && p->width > 0 && p->height > 0) {
    const float aspect = static_cast<float>(p->width) / static_cast<float>(p->height);
    const float w = x1 - x0, h = y1 - y0;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The largest size of the right shape that fits: a 200x100 picture in a 300x300 rectangle
    // becomes 300x150, centred on the same point.
    const float fw = std::min(w, h * aspect), fh = fw / aspect;
    x0 = cx - fw * 0.5f; x1 = cx + fw * 0.5f; y0 = cy - fh * 0.5f; y1 = cy + fh * 0.5f;
  }
  int sx = 0, sy = 0, sw = p ? p->width : 0, sh = p ? p->height : 0;
  if (image.type == engine::ImageType::Filled) {
    const float f = std::clamp(image.fillAmount, 0.f, 1.f);
    if (f <= 0.f) return;
    if (image.fillMethod == engine::FillMethod::Horizontal) {
      // The left edge stays put; rectangle and source are shortened by the same share, so the
      // picture is cropped, not squeezed.
      x1 = x0 + (x1 - x0) * f;
      sw = static_cast<int>(std::lround(static_cast<float>(sw) * f));
    } else {
      if (image.fillMethod == engine::FillMethod::Radial360)
        engine::Log::Once("renderer:radial", "Radial fill is drawn as a vertical fill");
      y1 = y0 + (y1 - y0) * f;
      // The bottom edge stays put. Source rows count from the top, so the lower part is kept by
      // skipping the rest: a height of 100 filled to 0.3 keeps 30 rows starting at row 70.
      const int keep = static_cast<int>(std::lround(static_cast<float>(sh) * f));
      sy = sh - keep;
      sh = keep;
    }
  }
  if (p && p->border > 0) {
    // Sliced pictures shrink by width, not by cropping, so a bar keeps its rounded end.
    NineSlice(*p, m, x0, y0, x1, y1, static_cast<float>(p->border), tint);
    return;
  }
  // A small fill may round to zero source pixels, which Quad would take for the whole picture, so
  // at least one is requested.
  Quad(Of(p), m, x0, y0, x1, y1, sx, sy, p ? std::max(sw, 1) : 0, p ? std::max(sh, 1) : 0, tint);
}

// The text is requested at its final size in output pixels and its rectangle worked out backwards
// from the texture, so it is drawn without being rescaled.
void Renderer::DrawText(const engine::Rect& r, const engine::Text& text, const Affine2& m, float alpha) {
  if (text.text.empty()) return;
  const float a = text.color.a * alpha;
  if (a <= 0.f) return;
  const Decomposed d = Decompose(m);
  const float sy = std::fabs(d.sy);
  if (d.sx <= 0.f || sy <= 0.f) return;
  TextStyle style;
  // A font size of 24 under a scale of 1.5 asks for 36 pixels.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * sy)));
  // The text's alpha is left out and applied when drawing, so a fading text keeps asking for the
  // same style.
  style.rgba = (static_cast<std::uint32_t>(Byte(text.color.r)) << 24) | (static_cast<std::uint32_t>(Byte(text.color.g)) << 16) |
               (static_cast<std::uint32_t>(Byte(text.color.b)) << 8) | 0xffu;
  style.bold = text.bold;
  style.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(r.Width() * d.sx))) : 0;
  style.fitWidth = std::max(0, static_cast<int>(std::floor(r.Width() * d.sx)));  // longer translations shrink
  style.fitHeight = std::max(0, static_cast<int>(std::floor(r.Height() * sy)));
  // Relies on the alignment values running row by row, three columns to a row: 5 is column 2, row
  // 1, meaning right and middle.
  const int column = static_cast<int>(text.alignment) % 3;
  const int row = static_cast<int>(text.alignment) / 3;
  style.align = column == 0 ? HorizontalAlign::Left : column == 1 ? HorizontalAlign::Center : HorizontalAlign::Right;
  if (text.outline.a > 0.f) {
    style.outlineRgba = (static_cast<std::uint32_t>(Byte(text.outline.r)) << 24) |
                        (static_cast<std::uint32_t>(Byte(text.outline.g)) << 16) |
                        (static_cast<std::uint32_t>(Byte(text.outline.b)) << 8) | Byte(text.outline.a);
    // One fourteenth of the text size in whole pixels: 42 gives 3, and sizes below 28 give 1.
    style.outlinePixels = std::max(1, style.pixelSize / 14);
  }
  const TextTexture t = text_.Get(text.text, style);
  if (!t.texture) return;
  // Back from pixels to local units, since Quad multiplies by the scale again.
  const float tw = static_cast<float>(t.width) / d.sx, th = static_cast<float>(t.height) / sy;
  const float x0 = column == 0 ? r.xMin : column == 1 ? (r.xMin + r.xMax - tw) * 0.5f : r.xMax - tw;
  // The text's top edge. In the middle row, a text 20 high in a rectangle from 0 to 40 gets its
  // top at 30 and its bottom at 10.
  const float y1 = row == 0 ? r.yMax : row == 1 ? (r.yMin + r.yMax + th) * 0.5f : r.yMin + th;
  // No surface is passed, so Quad does not grade the text again: colour and grading are in its
  // texture already, and alpha is all that remains to modulate.
  Quad({t.texture, nullptr, false, t.width, t.height, t.readable}, m, x0, y1 - th, x0 + tw, y1, 0, 0, 0, 0, Color{1.f, 1.f, 1.f, a}, true);
  ++stats_.texts;
}

void Renderer::DrawSprite(const engine::DrawItem& item, const Affine2& toScreen) {
  const auto& sprite = *static_cast<const engine::SpriteRenderer*>(item.component);
  Affine2 m = toScreen * item.matrix;
  engine::Rect r = item.local;
  // The rectangle is negated along with the matrix, so the same area is covered and just the
  // picture is mirrored: 1 to 4 becomes -4 to -1, which the matrix turns back to 1 to 4.
  if (sprite.flipX) {
    m = m * Affine2::Compose({0.f, 0.f}, 0.f, {-1.f, 1.f});
    r = {-r.xMax, r.yMin, -r.xMin, r.yMax};
  }
  const Picture& p = pictures_.Get(*item.picture);
  Quad(Of(&p), m, r.xMin, r.yMin, r.xMax, r.yMax, 0, 0, 0, 0, item.tint);
}

void Renderer::SetClip(const PixelBox& box) {
  // An unchanged clip must not flush: hidden parts are found within one batch, so longer batches
  // save more drawing.
  if (box.x == clip_.x && box.y == clip_.y && box.w == clip_.w && box.h == clip_.h) return;
  FlushCommands();  // what was collected is drawn inside the clip it was collected under
  clip_ = {box.x, box.y, box.w, box.h};
  const SDL_Rect r{box.x, box.y, box.w, box.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Hands the list's items to the renderer, with each layer's units mapped to output pixels.
struct Renderer::ListPainter final : engine::IDrawPainter {
  Renderer& r;
  const engine::DrawList& list;
  Viewport vp;
  int outputWidth, outputHeight;
  // Set by BeginLayer and used by Paint, so a layer has to begin before its items are painted.
  // Maps layer units to output pixels with y up; the turn to y down comes later.
  Affine2 toScreen;
  ListPainter(Renderer& renderer, const engine::DrawList& l, const Viewport& v, int w, int h)
      : r(renderer), list(l), vp(v), outputWidth(w), outputHeight(h) {}

  void BeginLayer(const engine::DrawLayer& layer) override {
    if (layer.kind == engine::DrawLayer::Kind::World) {
      // The camera's view fills the game area's height, centred on it.
      const float ppu = static_cast<float>(vp.h) / (2.f * layer.orthographicSize);
      const engine::Vec2 cam = layer.cameraPosition;
      // The area's distance from the output's bottom edge, because the matrix below counts y
      // upwards.
      const float bottom = static_cast<float>(outputHeight - vp.y - vp.h);
      // The camera's position lands on the centre of the game area. An orthographicSize of 5 in an
      // area 1920 high gives 192 pixels a unit.
      toScreen = {ppu, 0.f, 0.f, ppu, static_cast<float>(vp.x) + static_cast<float>(vp.w) * 0.5f - cam.x * ppu,
                  bottom + static_cast<float>(vp.h) * 0.5f - cam.y * ppu};
    } else {
      // The canvas origin is the output's centre; the canvas node's own transform applies below it.
      const float sf = layer.canvas->scaleFactor;
      toScreen = Affine2{sf, 0.f, 0.f, sf, static_cast<float>(outputWidth) * 0.5f, static_cast<float>(outputHeight) * 0.5f} *
                 layer.parent;
    }
  }
  void Paint(const engine::DrawItem& item, const engine::DrawLayer&) override {
    PixelBox clip{r.area_.x, r.area_.y, r.area_.w, r.area_.h};
    // A negative index means the item has no clip of its own and is held to the game area alone.
    if (item.clip >= 0) {
      // The clip's bounds in output pixels (y down), inside the game area.
      const engine::Rect c = engine::TransformedBounds(toScreen, list.Clips()[static_cast<std::size_t>(item.clip)]);
      // Rounded outwards so that partly covered edge pixels stay visible: 10.3 to 20.2 becomes 10
      // to 21.
      const int x0 = static_cast<int>(std::floor(c.xMin)), x1 = static_cast<int>(std::ceil(c.xMax));
      const int y0 = outputHeight - static_cast<int>(std::ceil(c.yMax)), y1 = outputHeight - static_cast<int>(std::floor(c.yMin));
      const Box in = Intersection({x0, y0, x1 - x0, y1 - y0}, clip);
      clip = in.w > 0 ? in : PixelBox{clip.x, clip.y, 0, 0};
    }
    r.SetClip(clip);
    if (clip.w <= 0) return;
    // The casts are unchecked and trust that an item's kind matches the type of its component.
    switch (item.kind) {
      case engine::DrawKind::Image:
        r.DrawImage(item.local, *static_cast<const engine::Image*>(item.component), item.tint, toScreen * item.matrix, item.alpha);
        break;
      case engine::DrawKind::Text:
        r.DrawText(item.local, *static_cast<const engine::Text*>(item.component), toScreen * item.matrix, item.alpha);
        break;
      case engine::DrawKind::Sprite: r.DrawSprite(item, toScreen); break;
      default: break;
    }
  }
};

void Renderer::Draw(engine::Runtime& runtime) { Draw(engine::DrawList::Of(runtime).Current()); }

// Draws a full frame. Grading is settled first because it may destroy cached textures; the
// viewport and clip come before painting because items are mapped and cut by them.
void Renderer::Draw(const engine::DrawList& list) {
  stats_ = {};
  UpdateGrading();
  // Looked up anew in each frame, since SDL replaces the window's surface when the window is
  // resized.
  target_ = nullptr;
  if (software_) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // Rows are written without locking the surface, so one that requires a lock is left to SDL.
    if (direct_ && surface && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface)) target_ = surface;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  outputHeight_ = h;
  const Viewport vp = ComputeViewport(w, h);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(letterboxColor.r), Byte(letterboxColor.g), Byte(letterboxColor.b), 255);
  // Without letterbox bars the game area's own background covers the whole output.
  if (!software_ || vp.w != w || vp.h != h) SDL_RenderClear(renderer_);

  const Color background = list.HasBackground() ? list.Background() : defaultBackground;
  const SDL_Rect area{vp.x, vp.y, vp.w, vp.h};
  area_ = vp;
  // Set directly rather than through SetClip, as the queue starts empty. It must agree with the
  // rectangle given to SDL just below, because SetClip skips a clip equal to the stored one.
  clip_ = vp;
  commands_.clear();
  SDL_RenderSetClipRect(renderer_, &area);
  if (software_) {
    Fill(area, background.WithAlpha(1.f));  // may be wholly covered by an opaque backdrop
    // Undoes the count made by Fill, so that the background does not show up as a quad in the
    // statistics.
    --stats_.quads;
  } else {
    const Color graded = FillColor(background);
    SDL_SetRenderDrawColor(renderer_, Byte(graded.r), Byte(graded.g), Byte(graded.b), 255);
    SDL_RenderFillRect(renderer_, &area);
  }

  // Every canvas fits the reference rectangle into the output; the pointer raycast maps taps
  // through the same scale.
  for (const engine::DrawLayer& layer : list.Layers())
    if (layer.kind == engine::DrawLayer::Kind::Canvas) layer.canvas->FitToScreen({static_cast<float>(w), static_cast<float>(h)});
  // Created after the canvases are fitted, because BeginLayer reads their scale factor while
  // painting.
  ListPainter painter(*this, list, vp, w, h);
  list.Paint(painter);
  // Draws the last batch while its clip is still set, and before post-processing is applied to the
  // frame.
  FlushCommands();
  SDL_RenderSetClipRect(renderer_, nullptr);
  postProcess_.Apply(renderer_, w, h, vp);
}

}  // namespace app
