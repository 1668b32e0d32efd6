#include "app/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/services/Log.h"

namespace app {

namespace {

std::string FirstExisting(std::initializer_list<const char*> paths) {
  for (const char* p : paths) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return {};
}

// Code points that belong to the glyph before them (emoji sequences).
bool JoinsPrevious(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
         c == 0x20E3;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

SDL_Color ToColor(std::uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8), 255};
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// Straight-alpha "over" of src onto dst at (x, y); both ARGB8888. SDL's own blend darkens
// edges on a transparent target, which shows as grey fringes around glyphs.
void CompositeOver(SDL_Surface* src, SDL_Surface* dst, int ox, int oy) {
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  for (int y = 0; y < src->h; ++y) {
    const int dy = y + oy;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      const int dx = x + ox;
      if (dx < 0 || dx >= dst->w) continue;
      const Uint32 s = srow[x];
      const float sa = static_cast<float>(s >> 24) / 255.f;
      if (sa <= 0.f) continue;
      const Uint32 d = drow[dx];
      const float da = static_cast<float>(d >> 24) / 255.f;
      const float oa = sa + da * (1.f - sa);
      auto ch = [&](int shift) {
        const float sc = static_cast<float>((s >> shift) & 0xff);
        const float dc = static_cast<float>((d >> shift) & 0xff);
        return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1.f - sa)) / oa)) & 0xff;
      };
      drow[dx] = (static_cast<Uint32>(std::lround(oa * 255.f)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}

SDL_Surface* NewArgb(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// A copy grown by `r` pixels on each side whose alpha is the text's alpha dilated by a disc,
// in the outline colour, with the text composited on top.
SDL_Surface* AddOutline(SDL_Surface* text, int r, std::uint32_t rgba) {
  SDL_Surface* out = NewArgb(text->w + 2 * r, text->h + 2 * r);
  if (!out) return text;
  SDL_LockSurface(text);
  SDL_LockSurface(out);
  const Uint32 rgb = ((rgba >> 8) & 0xffffff);
  const float outlineAlpha = static_cast<float>(rgba & 0xff) / 255.f;
  for (int y = 0; y < out->h; ++y) {
    auto* orow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      Uint32 best = 0;
      for (int ky = -r; ky <= r && best < 255; ++ky) {
        const int sy = y - r + ky;
        if (sy < 0 || sy >= text->h) continue;
        const auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) + sy * text->pitch);
        for (int kx = -r; kx <= r; ++kx) {
          if (kx * kx + ky * ky > r * r + r) continue;
          const int sx = x - r + kx;
          if (sx < 0 || sx >= text->w) continue;
          best = std::max(best, srow[sx] >> 24);
        }
      }
      orow[x] = (static_cast<Uint32>(static_cast<float>(best) * outlineAlpha) << 24) | rgb;
    }
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(text);
  CompositeOver(text, out, r, r);
  SDL_FreeSurface(text);
  return out;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : (c & (0x7f >> len));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<std::size_t>(len) : 1;
  }
  return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t c : cps) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

FontFiles FindSystemFonts() {
  FontFiles f;
  f.regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf"});
  f.bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"});
  if (f.bold.empty()) f.bold = f.regular;
  f.emoji = FirstExisting({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "/usr/share/fonts/noto/NotoColorEmoji.ttf"});
  return f;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFiles files, std::size_t cacheByteCap)
    : renderer_(renderer), files_(std::move(files)), byteCap_(cacheByteCap) {
  if (files_.regular.empty()) engine::Log::Warning("No text font found (install fonts-dejavu-core): texts are not drawn");
  if (files_.emoji.empty()) engine::Log::Info("No colour emoji font found: emoji are drawn with the text font");
}

TextRenderer::~TextRenderer() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

const std::string& TextRenderer::FilePath(std::size_t index) const {
  switch (index) {
    case 0: return files_.regular;
    case 1: return files_.bold;
    case 2: return files_.emoji;
    default: return files_.fallbacks[index - 3];
  }
}

TTF_Font* TextRenderer::Font(std::size_t index, int pixelSize) {
  if (index >= FontCount()) return nullptr;
  // The colour emoji font is a bitmap font with one strike (about 136 x 128 pixels whatever is
  // asked): one face serves every size, scaled when drawn, instead of a large face per size.
  if (index == 2) pixelSize = 109;
  const auto key = std::make_pair(index, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  const std::string& path = FilePath(index);
  if (!path.empty()) {
    f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) engine::Log::Once("font:" + path, "Cannot open font " + path + ": " + TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

SDL_Surface* TextRenderer::RenderRuns(std::string_view text, const TextStyle& style) {
  const std::size_t primaryIndex = style.bold ? 1 : 0;
  TTF_Font* primary = Font(primaryIndex, style.pixelSize);
  if (!primary) return nullptr;
  const std::vector<char32_t> cps = DecodeUtf8(text);

  // Which font draws each code point: the text font first, then emoji, then the fallbacks.
  // A character followed by U+FE0F asks for its emoji form.
  std::vector<std::size_t> fontOf(cps.size(), primaryIndex);
  bool anyOther = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (i > 0 && JoinsPrevious(c)) {
      fontOf[i] = fontOf[i - 1];
      continue;
    }
    if (c == '\n' || IsSpace(c)) continue;
    const bool wantsEmoji = i + 1 < cps.size() && cps[i + 1] == 0xFE0F;
    std::vector<std::size_t> order{primaryIndex, 2};
    if (wantsEmoji || c >= 0x1F000) order = {2, primaryIndex};
    for (std::size_t k = 3; k < FontCount(); ++k) order.push_back(k);
    for (std::size_t idx : order) {
      TTF_Font* f = Font(idx, style.pixelSize);
      if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) {
        fontOf[i] = idx;
        break;
      }
    }
    if (fontOf[i] != primaryIndex) anyOther = true;
  }

  const SDL_Color color = ToColor(style.rgba);
  if (!anyOther) {
    TTF_SetFontWrappedAlign(primary, style.align == HorizontalAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                     : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_CENTER);
    const std::string s(text);
    return ToArgb(TTF_RenderUTF8_Blended_Wrapped(primary, s.c_str(), color, static_cast<Uint32>(std::max(style.wrapWidth, 0))));
  }

  // Mixed fonts: lay out words greedily, each word made of segments of one font.
  const int lineHeight = TTF_FontHeight(primary);
  const int lineSkip = TTF_FontLineSkip(primary);
  struct Segment {
    std::string utf8;
    std::size_t font;
    int width = 0;
    int x = 0;
  };
  auto measure = [&](Segment& seg) {
    int w = 0, h = 0;
    TTF_Font* f = Font(seg.font, style.pixelSize);
    if (f) TTF_SizeUTF8(f, seg.utf8.c_str(), &w, &h);
    if (seg.font == 2 && h > 0) w = static_cast<int>(std::lround(static_cast<float>(w) * static_cast<float>(lineHeight) / static_cast<float>(h)));
    seg.width = w;
  };
  int spaceWidth = 0, dummy = 0;
  TTF_SizeUTF8(primary, " ", &spaceWidth, &dummy);

  std::vector<std::vector<Segment>> lines(1);
  std::vector<int> lineWidths(1, 0);
  std::size_t i = 0;
  int pendingSpaces = 0;
  while (i < cps.size()) {
    if (cps[i] == '\n') {
      lines.emplace_back();
      lineWidths.push_back(0);
      pendingSpaces = 0;
      ++i;
      continue;
    }
    if (IsSpace(cps[i])) {
      ++pendingSpaces;
      ++i;
      continue;
    }
    std::vector<Segment> word;
    int wordWidth = 0;
    while (i < cps.size() && cps[i] != '\n' && !IsSpace(cps[i])) {
      std::vector<char32_t> run;
      const std::size_t f = fontOf[i];
      while (i < cps.size() && cps[i] != '\n' && !IsSpace(cps[i]) && fontOf[i] == f) run.push_back(cps[i++]);
      Segment seg{EncodeUtf8(run), f};
      measure(seg);
      wordWidth += seg.width;
      word.push_back(std::move(seg));
    }
    int& lw = lineWidths.back();
    const int gap = lw > 0 ? pendingSpaces * spaceWidth : 0;
    if (style.wrapWidth > 0 && lw > 0 && lw + gap + wordWidth > style.wrapWidth) {
      lines.emplace_back();
      lineWidths.push_back(0);
    }
    int& width = lineWidths.back();
    width += width > 0 ? pendingSpaces * spaceWidth : 0;
    for (auto& seg : word) {
      seg.x = width;
      width += seg.width;
      lines.back().push_back(std::move(seg));
    }
    pendingSpaces = 0;
  }
  const int surfaceWidth = std::max(1, *std::max_element(lineWidths.begin(), lineWidths.end()));
  const int surfaceHeight = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
  SDL_Surface* out = NewArgb(surfaceWidth, surfaceHeight);
  if (!out) return nullptr;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const int offset = style.align == HorizontalAlign::Left    ? 0
                       : style.align == HorizontalAlign::Right ? surfaceWidth - lineWidths[li]
                                                               : (surfaceWidth - lineWidths[li]) / 2;
    const int y = static_cast<int>(li) * lineSkip;
    for (auto& seg : lines[li]) {
      SDL_Surface* glyphs = ToArgb(TTF_RenderUTF8_Blended(Font(seg.font, style.pixelSize), seg.utf8.c_str(), color));
      if (!glyphs) continue;
      if (seg.font == 2 && glyphs->h != lineHeight) {
        SDL_Surface* scaled = NewArgb(seg.width, lineHeight);
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, 0, seg.width, lineHeight};
        if (scaled) SDL_BlitScaled(glyphs, nullptr, scaled, &dst);
        SDL_FreeSurface(glyphs);
        glyphs = scaled;
        if (!glyphs) continue;
      }
      CompositeOver(glyphs, out, offset + seg.x, y);
      SDL_FreeSurface(glyphs);
    }
  }
  return out;
}

SDL_Surface* TextRenderer::RenderSurface(std::string_view text, const TextStyle& style) {
  if (text.empty() || !HasFont()) return nullptr;
  SDL_Surface* s = RenderRuns(text, style);
  if (s && style.outlinePixels > 0 && (style.outlineRgba & 0xff) != 0) s = AddOutline(s, style.outlinePixels, style.outlineRgba);
  return s;
}

SDL_Surface* TextRenderer::RenderEmoji(std::string_view utf8, int pixelSize) {
  TTF_Font* f = Font(2, pixelSize);
  if (!f) return nullptr;
  for (char32_t c : DecodeUtf8(utf8))
    if (!JoinsPrevious(c) && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return nullptr;
  const std::string s(utf8);
  return ToArgb(TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255}));
}

TextTexture TextRenderer::Get(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixelSize <= 0) return {};
  if (!HasFont()) return {};
  std::string key(text);
  key += '\x1f';
  key += std::to_string(style.pixelSize) + ':' + std::to_string(style.rgba) + ':' + (style.bold ? 'b' : 'r') + ':' +
         std::to_string(style.wrapWidth) + ':' + std::to_string(static_cast<int>(style.align)) + ':' +
         std::to_string(style.outlineRgba) + ':' + std::to_string(style.outlinePixels);
  if (auto it = entries_.find(key); it != entries_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.tex;
  }
  // Very large sizes are clamped: a window resized huge must not ask FreeType for giant strikes.
  TextStyle s = style;
  s.pixelSize = std::min(s.pixelSize, 512);
  SDL_Surface* surface = RenderSurface(text, s);
  if (!surface) return {};
  Entry e;
  e.tex.width = surface->w;
  e.tex.height = surface->h;
  e.tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
  SDL_FreeSurface(surface);
  if (!e.tex.texture) return {};
  SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
  lru_.push_front(key);
  e.lru = lru_.begin();
  cachedBytes_ += e.bytes;
  const TextTexture result = e.tex;
  entries_.emplace(std::move(key), e);
  Evict();
  return result;
}

void TextRenderer::Evict() {
  // Keep the newest entry even if it alone is over the cap: it is about to be drawn.
  while ((cachedBytes_ > byteCap_ || entries_.size() > 2048) && lru_.size() > 1) {
    auto it = entries_.find(lru_.back());
    cachedBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.tex.texture);
    entries_.erase(it);
    lru_.pop_back();
  }
}

}  // namespace app
