/*
 * Turns picture names into SDL textures with a matching ARGB pixel copy, and caches them by name.
 * A lookup asks the runtime store first, then the cache, then renders an emoji or has the picture
 * painted, and ends at a placeholder if that fails. New pictures from all these sources pass
 * through FromSurface, which picks the pixel format and blend mode and counts the memory. The
 * cache and the retired list own the textures and surfaces until the destructor frees them, so the
 * renderer has to outlive the registry.
 */
#include "app/PictureRegistry.h"

#include <SDL.h>

#include <charconv>
#include <cstring>

#include "app/PicturePainter.h"
#include "app/TextRenderer.h"
#include "engine/services/Log.h"
#include "engine/ui/PictureStore.h"

namespace app {

// Gives the pixel format of the window surface, or 0 when there is no renderer, it is not the
// software one, or it has no window surface. TextureOf takes 0 as "do not convert".
unsigned SoftwareTargetFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return 0;
  // The software renderer of a window draws into the window's own surface.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
  return target ? target->format->format : 0;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* argb, bool opaque, unsigned targetFormat) {
  // Only opaque pictures are converted, since the window format may have no alpha channel and
  // would lose transparency. If the conversion or its texture fails, the ARGB surface is used
  // below.
  if (opaque && targetFormat != 0 && targetFormat != argb->format->format && SDL_BYTESPERPIXEL(targetFormat) == 4) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(argb, targetFormat, 0)) {
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, same);
      SDL_FreeSurface(same);
      if (texture) return texture;
    }
  }
  return SDL_CreateTextureFromSurface(renderer, argb);
}

PictureRegistry::PictureRegistry(SDL_Renderer* renderer, TextRenderer* text)
    : renderer_(renderer), targetFormat_(SoftwareTargetFormat(renderer)), text_(text) {
  // The lambda captures this and reads text_ at each call, so the registry has to stay at the same
  // address while emoji_ is in use.
  emoji_ = [this](const std::string& utf8) -> std::optional<GlyphPixels> {
    if (!text_) return std::nullopt;
    SDL_Surface* s = text_->RenderEmoji(utf8, 96);
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    GlyphPixels g;
    g.width = rgba->w;
    g.height = rgba->h;
    g.rgba.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 4u);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface pitch may be larger than width * 4, while GlyphPixels
    // is tightly packed.
    for (int y = 0; y < g.height; ++y)
      std::memcpy(g.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) * 4u,
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                  static_cast<std::size_t>(g.width) * 4u);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
  };
}

PictureRegistry::~PictureRegistry() {
  for (auto& [name, p] : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
  }
  for (auto& p : retired_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
  }
}

// Returns the store's picture for the name, or null when there is no store, no entry or no
// texture; Get then goes on to the cache.
const Picture* PictureRegistry::FromStore(std::string_view name) {
  if (!store_) return nullptr;
  const engine::PictureStore::Entry* entry = store_->Find(name);
  if (!entry) return nullptr;
  auto cached = pictures_.find(name);
  auto generation = storeGenerations_.find(name);
  // The cached picture counts only if it was built from this same generation. A painted picture
  // under the same name has no generation recorded, so the store's entry replaces it.
  if (cached != pictures_.end() && generation != storeGenerations_.end() && generation->second == entry->generation)
    return &cached->second;
  const engine::Bitmap& bitmap = entry->bitmap;
  // The surface only borrows the bitmap's bytes. FromSurface converts into a surface of its own,
  // so this wrapper can be freed straight after.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                                      bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
  Picture picture = FromSurface(s, 0, false);
  if (s) SDL_FreeSurface(s);
  if (!picture.texture) return nullptr;
  if (cached != pictures_.end()) {
    // The old texture and pixels are kept until the destructor, so handles copied from the earlier
    // picture remain valid.
    retired_.push_back(cached->second);
    cached->second = picture;
  } else {
    cached = pictures_.emplace(std::string(name), picture).first;
  }
  storeGenerations_.insert_or_assign(std::string(name), entry->generation);
  return &cached->second;
}

// In ARGB8888 the alpha is the top byte: 0xFE102030 >> 24 gives 0xFE, and that one pixel makes the
// picture not opaque. Other formats return false.
bool IsOpaque(SDL_Surface* argb) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_LockSurface(argb);
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xffu) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

// Parses hexadecimal code points split by separators: "1f468-200d-1f469" gives three code points,
// encoded as one UTF-8 string. An empty part, a bad digit, zero or a value above 0x10FFFF rejects
// the whole name with an empty string.
std::string PictureRegistry::EmojiUtf8(std::string_view codepoints) {
  std::vector<char32_t> cps;
  std::size_t i = 0;
  while (i < codepoints.size()) {
    std::size_t j = codepoints.find_first_of("-_+ ,", i);
    if (j == std::string_view::npos) j = codepoints.size();
    std::string_view part = codepoints.substr(i, j - i);
    if (part.starts_with("U+") || part.starts_with("u+")) part.remove_prefix(2);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value == 0 || value > 0x10FFFF) return {};
    cps.push_back(static_cast<char32_t>(value));
    i = j + 1;
  }
  return cps.empty() ? std::string() : EncodeUtf8(cps);
}

// On failure the result has a null texture, which callers test. The given surface is not freed
// here; that stays with the caller.
Picture PictureRegistry::FromSurface(SDL_Surface* surface, int border, bool placeholder) {
  Picture p;
  if (!surface) return p;
  p.width = surface->w;
  p.height = surface->h;
  p.border = border;
  p.placeholder = placeholder;
  // ARGB8888 is the software renderer's own layout: blits then need no conversion.
  p.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!p.pixels) return p;
  p.opaque = IsOpaque(p.pixels);
  p.texture = TextureOf(renderer_, p.pixels, p.opaque, targetFormat_);
  if (p.texture) {
    // An opaque picture needs no blending, so it is copied straight over the target.
    SDL_SetTextureBlendMode(p.texture, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Four bytes per pixel for each of the two copies: a 96 x 96 picture adds 73728.
    bytes_ += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 8u;  // texture and pixels
  } else {
    SDL_FreeSurface(p.pixels);
    p.pixels = nullptr;
  }
  return p;
}

namespace {
// The surface points into bytes, so the caller's vector has to live, unchanged, until the surface
// is freed.
SDL_Surface* SurfaceOf(const paint::Image& image, std::vector<std::uint8_t>& bytes) {
  bytes = image.ToRgba8();
  return SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), image.Width(), image.Height(), 32, image.Width() * 4,
                                            SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

Picture PictureRegistry::MakePlaceholder() {
  std::vector<std::uint8_t> bytes;
  const PaintedPicture painted = PicturePainter::Placeholder();
  SDL_Surface* s = SurfaceOf(painted.image, bytes);
  Picture p = FromSurface(s, 0, true);
  SDL_FreeSurface(s);
  return p;
}

// The outcome is cached even when it is a placeholder, so a failing name is tried and logged once,
// not on every call.
const Picture& PictureRegistry::Get(std::string_view name) {
  if (const Picture* runtime = FromStore(name)) return *runtime;
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  Picture picture;
  bool made = false;
  if (name.starts_with("emoji:")) {
    const std::string utf8 = EmojiUtf8(name.substr(6));
    if (!utf8.empty() && text_) {
      if (SDL_Surface* s = text_->RenderEmoji(utf8, 96)) {
        picture = FromSurface(s, 0, false);
        SDL_FreeSurface(s);
        made = picture.texture != nullptr;
      }
    }
  } else if (auto painted = PicturePainter::Paint(name, emoji_)) {
    if (painted->missingEmoji)
      engine::Log::Warning("Picture '" + std::string(name) + "' needs a glyph the emoji font lacks (install fonts-noto-color-emoji)");
    std::vector<std::uint8_t> bytes;
    SDL_Surface* s = SurfaceOf(painted->image, bytes);
    picture = FromSurface(s, painted->border, false);
    SDL_FreeSurface(s);
    // A picture lacking a glyph counts as not made: its texture, pixels and byte count are undone
    // and the placeholder takes its place.
    made = picture.texture != nullptr && !painted->missingEmoji;
    if (!made && picture.texture) {
      SDL_DestroyTexture(picture.texture);
      SDL_FreeSurface(picture.pixels);
      bytes_ -= static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 8u;
    }
  }
  if (!made) {
    engine::Log::Warning("Unknown picture '" + std::string(name) + "': drawing a placeholder");
    picture = MakePlaceholder();
  }
  return pictures_.emplace(std::string(name), picture).first->second;
}

// Get fills the cache as a side effect, so the returned pictures can be ignored.
void PictureRegistry::Preload(const std::vector<std::string>& names) {
  for (auto& n : names) Get(n);
}

}  // namespace app
