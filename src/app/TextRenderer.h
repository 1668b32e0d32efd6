// Text as SDL textures: a font fallback chain (DejaVu Sans for Latin and Cyrillic, Noto Color
// Emoji for emoji), runs split by which font has the glyph, wrapping to a width, an optional
// outline, and an LRU cache of finished textures with a byte cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace app {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  std::uint32_t rgba = 0xffffffff;     // 0xRRGGBBAA; alpha is applied when drawing, not here
  bool bold = false;
  int wrapWidth = 0;                   // pixels; 0 breaks only at newlines
  HorizontalAlign align = HorizontalAlign::Center;
  std::uint32_t outlineRgba = 0;       // alpha 0: no outline
  int outlinePixels = 0;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

struct FontFiles {
  std::string regular;
  std::string bold;
  std::string emoji;
  // Further fonts tried, in order, for glyphs the first ones lack (other scripts).
  std::vector<std::string> fallbacks;
};

// The first installed file of each kind among the usual system places.
FontFiles FindSystemFonts();

class TextRenderer {
 public:
  // Room for every text of a busy screen several times over; texts that change every frame
  // (counters, timers) then recycle the oldest entries instead of growing memory.
  static constexpr std::size_t kDefaultCacheByteCap = 16u << 20;
  // Needs TTF_Init done; the renderer must outlive this object.
  TextRenderer(SDL_Renderer* renderer, FontFiles files = FindSystemFonts(), std::size_t cacheByteCap = kDefaultCacheByteCap);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no text font could be opened (texts are then skipped, logged once).
  bool HasFont() const { return !files_.regular.empty(); }

  // The cached texture for `text` in `style`; a null texture for empty text or no font.
  TextTexture Get(std::string_view text, const TextStyle& style);
  // A surface of the colour glyphs of `utf8` from the emoji font, or nullptr when the font
  // lacks any of them. The caller frees it.
  SDL_Surface* RenderEmoji(std::string_view utf8, int pixelSize);
  // Renders without caching; the caller frees the surface. Exposed for tests.
  SDL_Surface* RenderSurface(std::string_view text, const TextStyle& style);

  std::size_t CachedBytes() const { return cachedBytes_; }
  std::size_t CachedCount() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    std::size_t bytes = 0;
    std::list<std::string>::iterator lru;
  };
  // Opens lazily; index 0 regular, 1 bold, 2 emoji, 3.. fallbacks.
  TTF_Font* Font(std::size_t index, int pixelSize);
  const std::string& FilePath(std::size_t index) const;
  std::size_t FontCount() const { return 3 + files_.fallbacks.size(); }
  SDL_Surface* RenderRuns(std::string_view text, const TextStyle& style);
  void Evict();

  SDL_Renderer* renderer_;
  FontFiles files_;
  std::size_t byteCap_;
  std::map<std::pair<std::size_t, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;  // most recently used first
  std::size_t cachedBytes_ = 0;
};

// Splits UTF-8 into code points (invalid bytes become U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<char32_t>& codepoints);

}  // namespace app
