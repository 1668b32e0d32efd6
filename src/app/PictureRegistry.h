// Picture names to SDL textures. Pictures are painted by code on first use (PicturePainter), or
// taken from the emoji font for names "emoji:<hex code points>" (e.g. "emoji:1F525" or
// "emoji:2764-FE0F"). Unknown names draw a magenta and black checker and are logged once each.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/PicturePainter.h"

namespace engine {
class PictureStore;
}

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace app {

class TextRenderer;

// True when every pixel of the ARGB8888 surface has full alpha.
bool IsOpaque(SDL_Surface* argb);

// The pixel format the renderer draws into when it draws in software (the window's surface), or
// 0 when it is not known (a renderer of the GPU, or of a surface of the caller's).
unsigned SoftwareTargetFormat(SDL_Renderer* renderer);
// A texture of the ARGB8888 pixels. An opaque one is kept in `targetFormat` (when known), so the
// software renderer copies it by whole rows instead of converting every pixel.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* argb, bool opaque, unsigned targetFormat);

struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int border = 0;            // nine-slice inset in pixels, 0 = stretched whole
  bool placeholder = false;  // the name was unknown
  bool opaque = false;       // no pixel with alpha below 255: drawn without blending
  // The pixels (ARGB8888), kept for drawing at other sizes on the software renderer.
  SDL_Surface* pixels = nullptr;
};

class PictureRegistry {
 public:
  // `text` may be null (no emoji pictures then). Both must outlive the registry.
  PictureRegistry(SDL_Renderer* renderer, TextRenderer* text);
  ~PictureRegistry();
  PictureRegistry(const PictureRegistry&) = delete;
  PictureRegistry& operator=(const PictureRegistry&) = delete;

  // The picture of `name`, painted now if it was not yet; never a null texture unless SDL
  // cannot create textures at all.
  const Picture& Get(std::string_view name);
  // Pictures the game made at run time (downloaded ones); a name found there is drawn from it,
  // and again whenever the game replaces it. The store must outlive the registry or be unset.
  void SetRuntimePictures(const engine::PictureStore* store) { store_ = store; }
  // Paints every named picture now (start-up), so the first frames do not stall.
  void Preload(const std::vector<std::string>& names);
  std::size_t TextureBytes() const { return bytes_; }
  std::size_t Count() const { return pictures_.size(); }

  // "1F525-FE0F" -> UTF-8, or empty when the text is not hex code points.
  static std::string EmojiUtf8(std::string_view codepoints);

 private:
  Picture FromSurface(SDL_Surface* surface, int border, bool placeholder);
  Picture MakePlaceholder();
  // The texture of a run-time picture, made again when its generation changed; null when the
  // store has no such name.
  const Picture* FromStore(std::string_view name);

  SDL_Renderer* renderer_;
  unsigned targetFormat_ = 0;
  TextRenderer* text_;
  EmojiSource emoji_;  // glyphs for icons made of emoji
  std::map<std::string, Picture, std::less<>> pictures_;
  const engine::PictureStore* store_ = nullptr;
  std::map<std::string, std::uint64_t, std::less<>> storeGenerations_;
  // Replaced run-time pictures are kept until the registry goes: the renderer's sized-copy cache
  // is keyed by their pixels' address, which must not be reused for another picture.
  std::vector<Picture> retired_;
  std::size_t bytes_ = 0;
};

}  // namespace app
