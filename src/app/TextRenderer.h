// Text as SDL textures, in every script the game is translated into. Each run of text is drawn
// with a font that has its letters: DejaVu Sans for Latin and Cyrillic, Noto Sans Devanagari UI
// and Noto Sans Arabic UI (shaped by SDL_ttf's HarfBuzz with the script and direction set), the
// Noto Sans CJK collection for Chinese, Japanese and Korean (its face chosen by language), Noto
// Color Emoji for emoji. Script fonts are opened only when a run of their script is drawn.
// Right-to-left text is ordered by FriBidi; lines break at spaces, and between the characters of
// Chinese and Japanese text, which has none. A text given a box shrinks until it fits. Finished
// textures live in an LRU cache with a byte cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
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
  HorizontalAlign align = HorizontalAlign::Center;  // Left and Right swap in right-to-left paragraphs of several lines
  std::uint32_t outlineRgba = 0;       // alpha 0: no outline
  int outlinePixels = 0;
  // The box the text is drawn in, in pixels (0: unbounded). A text wider or taller than its box
  // is drawn smaller, down to kMinFitScale of pixelSize, so longer translations stay inside.
  int fitWidth = 0;
  int fitHeight = 0;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  bool readable = false;  // a streaming ARGB8888 texture of the software renderer (its pixels can be read)
  int width = 0;
  int height = 0;
};

struct FontFiles {
  std::string regular;  // Latin, Cyrillic, Greek and the common signs
  std::string bold;
  std::string emoji;
  // Script fonts; empty when not installed (their letters are then looked for in the others).
  std::string devanagari, devanagariBold;
  std::string arabic, arabicBold;
  // Chinese, Japanese and Korean: a collection with the faces kCjkFaceJapanese... (Noto Sans
  // CJK, cjkFacesByLanguage), or one face for all three. A script without its bold file is
  // emboldened from the regular one.
  std::string cjk, cjkBold;
  bool cjkFacesByLanguage = true;
  // Further fonts tried, in order, for glyphs the others lack.
  std::vector<std::string> fallbacks;
};

// Faces of the Noto Sans CJK collection.
inline constexpr long kCjkFaceJapanese = 0;
inline constexpr long kCjkFaceKorean = 1;
inline constexpr long kCjkFaceSimplifiedChinese = 2;
inline constexpr long kCjkFaceTraditionalChinese = 3;

// The first installed file of each kind among the usual system places.
FontFiles FindSystemFonts();

class TextRenderer {
 public:
  // Room for every text of a busy screen several times over; texts that change every frame
  // (counters, timers) then recycle the oldest entries instead of growing memory.
  static constexpr std::size_t kDefaultCacheByteCap = 16u << 20;
  // The smallest a text shrinks to fit its box, as a share of its size.
  static constexpr float kMinFitScale = 0.5f;
  // Needs TTF_Init done; the renderer must outlive this object.
  TextRenderer(SDL_Renderer* renderer, FontFiles files = FindSystemFonts(), std::size_t cacheByteCap = kDefaultCacheByteCap);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no text font could be opened (texts are then skipped, logged once).
  bool HasFont() const { return !files_.regular.empty(); }

  // The display language ("en", "ja", ...): it picks the CJK face for Chinese characters (the
  // Japanese, Korean or Chinese forms) and the direction of paragraphs without strong letters.
  void SetLanguage(std::string_view code);
  const std::string& Language() const { return language_; }

  // The cached texture for `text` in `style`; a null texture for empty text or no font.
  TextTexture Get(std::string_view text, const TextStyle& style);
  // A surface of the colour glyphs of `utf8` from the emoji font, or nullptr when the font
  // lacks any of them. The caller frees it.
  SDL_Surface* RenderEmoji(std::string_view utf8, int pixelSize);
  // Renders without caching; the caller frees the surface. Exposed for tests.
  SDL_Surface* RenderSurface(std::string_view text, const TextStyle& style);

  // Characters drawn as the missing-glyph box because no font has them, counted each time a
  // text is rendered (cache hits draw nothing new), and the last such character.
  std::size_t MissingGlyphs() const { return missingGlyphs_; }
  char32_t LastMissingGlyph() const { return lastMissing_; }
  // The font files opened so far ("path" or "path#face"), in the order they were opened.
  const std::vector<std::string>& OpenedFonts() const { return opened_; }

  // Applied to every text's pixels (ARGB8888) before its texture is made: the colour grading.
  // A different `key` drops the textures made under the old filter; key 0 with an empty filter
  // draws texts as they are.
  void SetSurfaceFilter(std::function<void(SDL_Surface*)> filter, std::uint64_t key);
  // Textures made from now on are streaming, so a software renderer that blends them itself can
  // read their pixels.
  void SetReadableTextures(bool readable);

  std::size_t CachedBytes() const { return cachedBytes_; }
  std::size_t CachedCount() const { return entries_.size(); }

  struct Layout;  // the lines and runs of one text at one size (TextRenderer.cpp)

 private:
  struct Entry {
    TextTexture tex;
    std::size_t bytes = 0;
    std::list<std::string>::iterator lru;
  };
  struct Shaper;  // per-text work: fonts of each character, bidi levels, measuring, drawing

  // A font face ready to measure or draw at `pixelSize`; nullptr when it cannot be opened.
  // Face numbers are TextRenderer.cpp's Face values.
  TTF_Font* Font(int face, bool bold, int pixelSize);
  SDL_Surface* RenderFast(std::string_view text, const TextStyle& style, int pixelSize);
  int WidestWord(std::string_view text, bool bold, int pixelSize);
  void Evict();
  void DropCache();

  SDL_Renderer* renderer_;
  FontFiles files_;
  std::size_t byteCap_;
  std::string language_ = "en";
  // The text and emoji fonts: one object per size (cheap). Script fonts: one object per face,
  // resized as needed, since each CJK face costs megabytes.
  std::map<std::tuple<int, bool, int>, TTF_Font*> sizedFonts_;
  struct Resizable {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<std::pair<int, bool>, Resizable> scriptFonts_;
  std::vector<std::string> opened_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;  // most recently used first
  std::size_t cachedBytes_ = 0;
  std::function<void(SDL_Surface*)> filter_;
  std::uint64_t filterKey_ = 0;
  bool readable_ = false;
  std::size_t missingGlyphs_ = 0;
  char32_t lastMissing_ = 0;
};

// Splits UTF-8 into code points (invalid bytes become U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<char32_t>& codepoints);

}  // namespace app
