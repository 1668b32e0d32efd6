#include "app/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "engine/services/Log.h"

namespace app {

namespace {

// Font faces, by what they draw. Script faces are opened on first use.
enum Face : int {
  kText = 0,      // Latin, Cyrillic, Greek, common signs (DejaVu Sans)
  kEmoji = 1,     // colour emoji
  kDevanagari = 2,
  kArabic = 3,
  kJapanese = 4,  // the four faces of the CJK collection
  kKorean = 5,
  kChineseSimplified = 6,
  kChineseTraditional = 7,
  kFirstFallback = 8,
};
constexpr int kNoFace = -1;

std::string FirstExisting(std::initializer_list<const char*> paths) {
  for (const char* p : paths) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return {};
}

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Code points that belong to the glyph before them (emoji sequences, joiners, combining marks).
bool JoinsPrevious(char32_t c) {
  return c == 0x200D || c == 0x200C || In(c, 0xFE00, 0xFE0F) || In(c, 0x1F3FB, 0x1F3FF) || In(c, 0xE0020, 0xE007F) ||
         c == 0x20E3 || In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
         In(c, 0xFE20, 0xFE2F);
}

// Marks that never stand alone: a line is not split just before them.
bool IsMark(char32_t c) {
  return JoinsPrevious(c) || In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x094F) || In(c, 0x0951, 0x0957) ||
         In(c, 0x0962, 0x0963) || In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06ED);
}

// Characters that draw nothing: never a missing glyph.
bool IsInvisible(char32_t c) {
  return c < 0x20 || c == 0x7F || In(c, 0x200B, 0x200F) || In(c, 0x202A, 0x202E) || In(c, 0x2060, 0x2064) ||
         In(c, 0x2066, 0x2069) || c == 0xFEFF || In(c, 0xFE00, 0xFE0F) || In(c, 0xE0000, 0xE007F);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsKana(char32_t c) { return In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF65, 0xFF9F); }
bool IsKatakana(char32_t c) { return In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF65, 0xFF9F); }
bool IsHangul(char32_t c) {
  return In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF);
}
// Chinese characters and the CJK signs, spaces and full-width forms shared by the three languages.
bool IsHan(char32_t c) {
  return In(c, 0x2E80, 0x2FDF) || In(c, 0x3000, 0x303F) || In(c, 0x3190, 0x31EF) || In(c, 0x3200, 0x9FFF) ||
         In(c, 0xF900, 0xFAFF) || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF00, 0xFF64) || In(c, 0xFFA0, 0xFFEF) ||
         In(c, 0x20000, 0x3FFFF);
}
bool IsDevanagari(char32_t c) { return In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF); }
bool IsArabic(char32_t c) {
  return In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x0870, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
         In(c, 0xFE70, 0xFEFF);
}
// Letters of the text font's own scripts (Latin, Greek, Cyrillic): always drawn with it.
bool IsTextLetter(char32_t c) {
  return In(c, 'A', 'Z') || In(c, 'a', 'z') || (In(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || In(c, 0x370, 0x52F) ||
         In(c, 0x1E00, 0x1FFF);
}
// Characters of right-to-left scripts or controls: the text needs the bidi algorithm.
bool NeedsBidi(char32_t c) {
  return In(c, 0x0590, 0x08FF) || In(c, 0xFB1D, 0xFDFF) || In(c, 0xFE70, 0xFEFF) || In(c, 0x10800, 0x10FFF) ||
         In(c, 0x1E800, 0x1EFFF) || c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067;
}

// Chinese and Japanese have no spaces: a line may break between any two of their characters,
// except before closing signs and small kana, and after opening brackets (kinsoku).
bool BreaksAnywhere(char32_t c) { return IsHan(c) || IsKana(c); }
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー…‥々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ）〕］｝〉》」』】〙〗〟’”｠»!),.:;?]}"
      U"％";
  return kClosing.find(c) != std::u32string_view::npos || IsMark(c);
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";
  return kOpening.find(c) != std::u32string_view::npos || c == 0x200D;
}

std::string Utf8(const std::vector<char32_t>& cps, std::size_t begin, std::size_t end) {
  return EncodeUtf8(std::vector<char32_t>(cps.begin() + static_cast<std::ptrdiff_t>(begin),
                                          cps.begin() + static_cast<std::ptrdiff_t>(end)));
}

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

// One line: its runs in visual order, each drawn by one face in one direction.
struct TextRenderer::Layout {
  struct Run {
    std::size_t begin = 0, end = 0;  // code points, logical order
    int face = kText;
    bool rtl = false;
    int width = 0;
    int x = 0;                       // from the line's left edge
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
    int ascent = 0, descent = 0;
    int top = 0;
    bool rtl = false;                // the paragraph's direction
  };
  std::vector<Line> lines;
  int pixelSize = 0;
  int width = 0, height = 0;
  int widest = 0;                      // the widest stretch a line may not break inside
  int textAscent = 0, textHeight = 0;  // of the text face, for emoji and empty lines
};

// The work on one text: which face draws each character, the bidi levels of each paragraph,
// lines and runs at a size, and drawing them.
struct TextRenderer::Shaper {
  TextRenderer& owner;
  const TextStyle& style;
  std::vector<char32_t> cps;
  std::vector<int> faces;
  std::size_t missing = 0;
  char32_t lastMissing = 0;
  bool bidi = false;
  bool onlyTextFace = true;  // no script, emoji or CJK breaking: SDL_ttf's own wrapping serves
  struct Paragraph {
    std::size_t begin = 0, end = 0;
    FriBidiParType base = FRIBIDI_PAR_LTR;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
  };
  std::vector<Paragraph> paragraphs;

  Shaper(TextRenderer& o, std::string_view text, const TextStyle& s) : owner(o), style(s), cps(DecodeUtf8(text)) {
    AssignFaces();
    FindParagraphs();
  }

  bool Provides(int face, char32_t c) {
    TTF_Font* f = owner.Font(face, style.bold, style.pixelSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
  }

  int HanFace() const {
    const std::string& lang = owner.language_;
    if (lang == "ja") return kJapanese;
    if (lang == "ko") return kKorean;
    if (lang == "zh-Hant" || lang == "zh-TW" || lang == "zh-HK") return kChineseTraditional;
    if (lang.rfind("zh", 0) == 0) return kChineseSimplified;
    // Another language showing Chinese characters: kana mark them Japanese, Hangul Korean.
    if (std::any_of(cps.begin(), cps.end(), IsKana)) return kJapanese;
    if (std::any_of(cps.begin(), cps.end(), IsHangul)) return kKorean;
    return kChineseSimplified;
  }

  void AssignFaces() {
    faces.assign(cps.size(), kText);
    const int han = std::any_of(cps.begin(), cps.end(), [](char32_t c) { return IsHan(c) || IsKana(c) || IsHangul(c); })
                        ? HanFace()
                        : kChineseSimplified;
    int previous = kNoFace;  // the face of the last character that is not a common sign
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const char32_t c = cps[i];
      if (c == '\n') {
        previous = kNoFace;
        continue;
      }
      if (i > 0 && JoinsPrevious(c) && cps[i - 1] != '\n') {
        faces[i] = faces[i - 1];
        continue;
      }
      if (IsInvisible(c)) {
        faces[i] = i > 0 ? faces[i - 1] : kText;
        continue;
      }
      int wanted = kNoFace;
      if (IsDevanagari(c)) wanted = kDevanagari;
      else if (IsArabic(c)) wanted = kArabic;
      else if (IsHangul(c)) wanted = kKorean;
      else if (IsKana(c)) wanted = kJapanese;
      else if (IsHan(c)) wanted = han;
      else if (IsTextLetter(c)) wanted = kText;

      int face = kNoFace;
      if (wanted != kNoFace && Provides(wanted, c)) {
        face = wanted;
      } else {
        // A sign shared by scripts (digits, punctuation, spaces) stays in the face around it,
        // so a run of one script is shaped whole; emoji ask for the colour font first.
        std::vector<int> order;
        const bool wantsEmoji = (i + 1 < cps.size() && cps[i + 1] == 0xFE0F) || c >= 0x1F000;
        if (wanted == kNoFace && previous != kNoFace && previous != kText && previous != kEmoji && !wantsEmoji)
          order.push_back(previous);
        if (wantsEmoji) order = {kEmoji, kText};
        else order.insert(order.end(), {kText, kEmoji});
        for (std::size_t k = 0; k < owner.files_.fallbacks.size(); ++k) order.push_back(kFirstFallback + static_cast<int>(k));
        if (wanted == kNoFace || wanted == kText) order.insert(order.end(), {kDevanagari, kArabic, han});
        for (int candidate : order)
          if (candidate != wanted && Provides(candidate, c)) {
            face = candidate;
            break;
          }
      }
      if (face == kNoFace) {
        // Drawn as the text font's missing-glyph box.
        if (!IsSpace(c)) {
          ++missing;
          lastMissing = c;
        }
        face = kText;
      }
      faces[i] = face;
      if (wanted != kNoFace) previous = face;
      if (face != kText || BreaksAnywhere(c)) onlyTextFace = false;
    }
  }

  void FindParagraphs() {
    bidi = std::any_of(cps.begin(), cps.end(), NeedsBidi);
    if (bidi) onlyTextFace = false;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= cps.size(); ++i) {
      if (i < cps.size() && cps[i] != '\n') continue;
      Paragraph p;
      p.begin = begin;
      p.end = i;
      const auto n = static_cast<FriBidiStrIndex>(i - begin);
      if (bidi && n > 0) {
        const auto* str = reinterpret_cast<const FriBidiChar*>(cps.data() + begin);
        p.types.resize(static_cast<std::size_t>(n));
        std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(n));
        p.levels.resize(static_cast<std::size_t>(n));
        fribidi_get_bidi_types(str, n, p.types.data());
        fribidi_get_bracket_types(str, n, p.types.data(), brackets.data());
        // Without strong letters, a paragraph runs in the language's direction.
        p.base = owner.language_ == "ar" ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_ON;
        if (!fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &p.base, p.levels.data())) {
          p.base = FRIBIDI_PAR_LTR;
          std::fill(p.levels.begin(), p.levels.end(), FriBidiLevel{0});
        }
      }
      paragraphs.push_back(std::move(p));
      begin = i + 1;
    }
  }

  int Level(const Paragraph& p, std::size_t i) const { return p.levels.empty() ? 0 : p.levels[i - p.begin]; }

  // A font set up to shape a run of `face`.
  TTF_Font* Use(int face, bool rtl, int size) {
    TTF_Font* f = owner.Font(face, style.bold, size);
    if (f) TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return f;
  }

  int Width(int face, bool rtl, std::size_t begin, std::size_t end, int size, int textHeight) {
    if (begin >= end) return 0;
    TTF_Font* f = Use(face, rtl, size);
    if (!f) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, Utf8(cps, begin, end).c_str(), &w, &h);
    // Colour glyphs come at one size and are scaled to the line.
    if (face == kEmoji && h > 0) w = static_cast<int>(std::lround(static_cast<float>(w) * static_cast<float>(textHeight) / static_cast<float>(h)));
    return w;
  }

  // The width of a stretch, measured run by run (one face and direction each).
  int Measure(const Paragraph& p, std::size_t begin, std::size_t end, int size, int textHeight) {
    int total = 0;
    for (std::size_t i = begin; i < end;) {
      std::size_t j = i + 1;
      while (j < end && faces[j] == faces[i] && Level(p, j) == Level(p, i)) ++j;
      total += Width(faces[i], Level(p, i) % 2 == 1, i, j, size, textHeight);
      i = j;
    }
    return total;
  }

  // Whether a line may break between cps[i - 1] and cps[i], both within one paragraph.
  bool BreakBetween(std::size_t i) const {
    const char32_t prev = cps[i - 1], cur = cps[i];
    if (IsSpace(cur) || IsMark(cur) || prev == 0x200D) return false;
    if (IsSpace(prev)) return true;
    // A katakana word (a loanword or name) stays whole where it can.
    if (IsKatakana(prev) && IsKatakana(cur)) return false;
    return (BreaksAnywhere(prev) || BreaksAnywhere(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
  }

  // Where a too-wide stretch may be cut: not inside a cluster of letter and marks.
  bool ClusterStart(std::size_t i) const {
    return !IsMark(cps[i]) && cps[i - 1] != 0x200D && cps[i - 1] != 0x094D;
  }

  Layout Lay(int size) {
    Layout out;
    out.pixelSize = size;
    TTF_Font* text = Use(kText, false, size);
    if (!text) return out;
    out.textAscent = TTF_FontAscent(text);
    out.textHeight = TTF_FontHeight(text);
    const int textDescent = out.textHeight - out.textAscent;
    const int gap = std::max(0, TTF_FontLineSkip(text) - out.textHeight);
    const int wrap = std::max(style.wrapWidth, 0);

    for (const Paragraph& p : paragraphs) {
      // Break units: content that stays together, then the spaces after it.
      struct Unit {
        std::size_t begin, contentEnd, end;
      };
      std::vector<Unit> units;
      for (std::size_t i = p.begin; i < p.end;) {
        const std::size_t begin = i;
        while (i < p.end && !IsSpace(cps[i])) {
          ++i;
          if (i < p.end && !IsSpace(cps[i]) && BreakBetween(i)) break;
        }
        const std::size_t contentEnd = i;
        while (i < p.end && IsSpace(cps[i])) ++i;
        units.push_back({begin, contentEnd, i});
      }
      // Greedy lines: [begin, end) without the spaces they end on.
      std::vector<std::pair<std::size_t, std::size_t>> ranges;
      std::size_t lineBegin = p.begin, lineEnd = p.begin;
      int lineWidth = 0, pendingGap = 0;
      bool hasContent = false;
      for (const Unit& u : units) {
        int w = Measure(p, u.begin, u.contentEnd, size, out.textHeight);
        out.widest = std::max(out.widest, w);
        if (wrap > 0 && hasContent && lineWidth + pendingGap + w > wrap) {
          ranges.emplace_back(lineBegin, lineEnd);
          lineBegin = u.begin;
          lineWidth = 0;
          pendingGap = 0;
          hasContent = false;
        }
        std::size_t from = u.begin;
        if (wrap > 0 && !hasContent && w > wrap) {
          // One word wider than the line: cut it between clusters.
          std::size_t start = lineBegin, cut = u.begin;
          for (std::size_t j = u.begin + 1; j <= u.contentEnd; ++j) {
            if (j < u.contentEnd && !ClusterStart(j)) continue;
            if (cut > from && Measure(p, from, j, size, out.textHeight) > wrap) {
              ranges.emplace_back(start, cut);
              start = from = cut;
            }
            cut = j;
          }
          lineBegin = start;
          w = Measure(p, from, u.contentEnd, size, out.textHeight);
        }
        lineWidth += pendingGap + w;
        lineEnd = u.contentEnd;
        hasContent = hasContent || u.contentEnd > from;
        pendingGap = Measure(p, u.contentEnd, u.end, size, out.textHeight);
      }
      ranges.emplace_back(lineBegin, lineEnd);

      const bool rtl = !p.levels.empty() && FRIBIDI_IS_RTL(p.base);
      std::vector<FriBidiLevel> levels = p.levels;  // reordering resets trailing spaces (L1)
      for (auto [b, e] : ranges) {
        Layout::Line line;
        line.rtl = rtl;
        line.ascent = out.textAscent;
        line.descent = textDescent;
        std::vector<std::size_t> visual(e - b);
        std::iota(visual.begin(), visual.end(), b);
        auto levelAt = [&](std::size_t i) { return levels.empty() ? 0 : static_cast<int>(levels[i - p.begin]); };
        if (!p.levels.empty() && e > b) {
          std::vector<FriBidiStrIndex> map(p.end - p.begin);
          std::iota(map.begin(), map.end(), FriBidiStrIndex{0});
          if (fribidi_reorder_line(0, p.types.data(), static_cast<FriBidiStrIndex>(e - b),
                                   static_cast<FriBidiStrIndex>(b - p.begin), p.base, levels.data(), nullptr, map.data()))
            for (std::size_t v = 0; v < visual.size(); ++v)
              visual[v] = p.begin + static_cast<std::size_t>(map[b - p.begin + v]);
        }
        // Runs in logical order, then placed in the visual order FriBidi gave.
        std::vector<Layout::Run> logical;
        std::vector<std::size_t> runOf(e - b);
        for (std::size_t i = b; i < e;) {
          std::size_t j = i + 1;
          while (j < e && faces[j] == faces[i] && levelAt(j) == levelAt(i)) ++j;
          Layout::Run r;
          r.begin = i;
          r.end = j;
          r.face = faces[i];
          r.rtl = levelAt(i) % 2 == 1;
          for (std::size_t k = i; k < j; ++k) runOf[k - b] = logical.size();
          logical.push_back(r);
          i = j;
        }
        for (std::size_t v = 0; v < visual.size(); ++v) {
          const std::size_t id = runOf[visual[v] - b];
          if (v == 0 || runOf[visual[v - 1] - b] != id) line.runs.push_back(logical[id]);
        }
        for (Layout::Run& r : line.runs) {
          r.width = Width(r.face, r.rtl, r.begin, r.end, size, out.textHeight);
          r.x = line.width;
          line.width += r.width;
          if (r.face == kEmoji) continue;
          if (TTF_Font* f = Use(r.face, r.rtl, size)) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            line.descent = std::max(line.descent, -TTF_FontDescent(f));
          }
        }
        line.top = out.height + (out.lines.empty() ? 0 : gap);
        out.height = line.top + line.ascent + line.descent;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
      }
    }
    return out;
  }

  SDL_Surface* Draw(const Layout& layout, int boxWidth) {
    // A right-to-left paragraph of several lines aligned to a side keeps to the other side of its
    // box, so its lines start evenly on the right; a one-line label stays where it was put (next
    // to its icon or value).
    const bool mirror = layout.lines.size() > 1 && style.align != HorizontalAlign::Center &&
                        std::any_of(layout.lines.begin(), layout.lines.end(), [](const Layout::Line& l) { return l.rtl; });
    const int width = mirror ? std::max(layout.width, boxWidth) : layout.width;
    SDL_Surface* out = NewArgb(width, layout.height);
    if (!out) return nullptr;
    const SDL_Color color = ToColor(style.rgba);
    for (const Layout::Line& line : layout.lines) {
      HorizontalAlign align = style.align;
      if (mirror && line.rtl)
        align = align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
      const int offset = align == HorizontalAlign::Left    ? 0
                         : align == HorizontalAlign::Right ? width - line.width
                                                           : (width - line.width) / 2;
      for (const Layout::Run& r : line.runs) {
        TTF_Font* f = Use(r.face, r.rtl, layout.pixelSize);
        if (!f) continue;
        SDL_Surface* glyphs = ToArgb(TTF_RenderUTF8_Blended(f, Utf8(cps, r.begin, r.end).c_str(), color));
        if (!glyphs) continue;
        int y = line.top + line.ascent - TTF_FontAscent(f);
        if (r.face == kEmoji) {
          y = line.top + line.ascent - layout.textAscent;
          if (glyphs->h != layout.textHeight) {
            SDL_Surface* scaled = NewArgb(r.width, layout.textHeight);
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{0, 0, r.width, layout.textHeight};
            if (scaled) SDL_BlitScaled(glyphs, nullptr, scaled, &dst);
            SDL_FreeSurface(glyphs);
            glyphs = scaled;
            if (!glyphs) continue;
          }
        }
        CompositeOver(glyphs, out, offset + r.x, y);
        SDL_FreeSurface(glyphs);
      }
    }
    return out;
  }
};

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
  // The UI versions of Noto's Devanagari and Arabic (fonts-noto-ui-core) keep to the line height
  // of Latin text; the plain versions (fonts-noto-core) serve when they are what is installed.
  f.devanagari = FirstExisting({"/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Regular.ttf",
                                "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                                "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf"});
  f.devanagariBold = FirstExisting({"/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Bold.ttf",
                                    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"});
  f.arabic = FirstExisting({"/usr/share/fonts/truetype/noto/NotoSansArabicUI-Regular.ttf",
                            "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                            "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"});
  f.arabicBold = FirstExisting({"/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf",
                                "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf"});
  f.cjk = FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"});
  // No bold face for Chinese, Japanese and Korean: each face of the collection costs about 2 MB
  // of memory once opened, so their bold is the regular face emboldened.
  if (f.cjk.empty()) {
    // One face for the three languages (Chinese letter forms), when Noto CJK is not installed.
    f.cjk = FirstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
    f.cjkFacesByLanguage = false;
  }
  return f;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFiles files, std::size_t cacheByteCap)
    : renderer_(renderer), files_(std::move(files)), byteCap_(cacheByteCap) {
  if (files_.regular.empty()) engine::Log::Warning("No text font found (install fonts-dejavu-core): texts are not drawn");
  if (files_.emoji.empty()) engine::Log::Info("No colour emoji font found: emoji are drawn with the text font");
}

TextRenderer::~TextRenderer() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [key, f] : sizedFonts_)
    if (f) TTF_CloseFont(f);
  for (auto& [key, r] : scriptFonts_)
    if (r.font) TTF_CloseFont(r.font);
}

void TextRenderer::SetLanguage(std::string_view code) {
  if (code == language_) return;
  language_ = std::string(code);
  // Chinese characters and paragraph directions depend on it: the old textures are stale.
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.tex.texture);
  entries_.clear();
  lru_.clear();
  cachedBytes_ = 0;
}

TTF_Font* TextRenderer::Font(int face, bool bold, int pixelSize) {
  if (face == kText || face == kEmoji) {
    // The colour emoji font is a bitmap font with one strike (about 136 x 128 pixels whatever is
    // asked): one face serves every size, scaled when drawn, instead of a large face per size.
    if (face == kEmoji) {
      pixelSize = 109;
      bold = false;
    }
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = sizedFonts_.find(key); it != sizedFonts_.end()) return it->second;
    const std::string& path = face == kEmoji ? files_.emoji : bold ? files_.bold : files_.regular;
    TTF_Font* f = nullptr;
    if (!path.empty()) {
      f = TTF_OpenFont(path.c_str(), pixelSize);
      if (!f) engine::Log::Once("font:" + path, "Cannot open font " + path + ": " + TTF_GetError());
      else if (std::find(opened_.begin(), opened_.end(), path) == opened_.end()) opened_.push_back(path);
    }
    sizedFonts_[key] = f;
    return f;
  }

  std::string path;
  long index = 0;
  const char* script = nullptr;
  const bool wantsBold = bold;
  const auto pick = [&](const std::string& regular, const std::string& boldFile) {
    path = bold && !boldFile.empty() ? boldFile : regular;
    if (!bold || boldFile.empty()) bold = false;
  };
  switch (face) {
    case kDevanagari: pick(files_.devanagari, files_.devanagariBold); script = "Deva"; break;
    case kArabic: pick(files_.arabic, files_.arabicBold); script = "Arab"; break;
    case kJapanese:
    case kKorean:
    case kChineseSimplified:
    case kChineseTraditional:
      pick(files_.cjk, files_.cjkBold);
      script = face == kKorean ? "Hang" : "Hani";
      if (files_.cjkFacesByLanguage)
        index = face == kJapanese ? kCjkFaceJapanese
                : face == kKorean ? kCjkFaceKorean
                : face == kChineseSimplified ? kCjkFaceSimplifiedChinese
                                             : kCjkFaceTraditionalChinese;
      break;
    default:
      if (face < kFirstFallback || static_cast<std::size_t>(face - kFirstFallback) >= files_.fallbacks.size()) return nullptr;
      path = files_.fallbacks[static_cast<std::size_t>(face - kFirstFallback)];
      bold = false;
  }
  // A script without a bold file is emboldened from its regular face.
  const int style = wantsBold && !bold && face < kFirstFallback ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  Resizable& r = scriptFonts_[{face, bold}];
  if (!r.font) {
    if (r.size < 0 || path.empty()) return nullptr;  // tried before, or not installed
    r.font = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    if (!r.font) {
      engine::Log::Once("font:" + path, "Cannot open font " + path + ": " + TTF_GetError());
      r.size = -1;
      return nullptr;
    }
    r.size = pixelSize;
    if (script) TTF_SetFontScriptName(r.font, script);
    opened_.push_back(index ? path + "#" + std::to_string(index) : path);
  }
  if (r.size != pixelSize) {
    TTF_SetFontSize(r.font, pixelSize);
    r.size = pixelSize;
  }
  if (TTF_GetFontStyle(r.font) != style) TTF_SetFontStyle(r.font, style);
  return r.font;
}

int TextRenderer::WidestWord(std::string_view text, bool bold, int pixelSize) {
  TTF_Font* f = Font(kText, bold, pixelSize);
  if (!f) return 0;
  int widest = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t') continue;
    if (i > begin) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f, std::string(text.substr(begin, i - begin)).c_str(), &w, &h);
      widest = std::max(widest, w);
    }
    begin = i + 1;
  }
  return widest;
}

SDL_Surface* TextRenderer::RenderFast(std::string_view text, const TextStyle& style, int pixelSize) {
  TTF_Font* f = Font(kText, style.bold, pixelSize);
  if (!f) return nullptr;
  TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  TTF_SetFontWrappedAlign(f, style.align == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
  const std::string s(text);
  return ToArgb(TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), ToColor(style.rgba), static_cast<Uint32>(std::max(style.wrapWidth, 0))));
}

SDL_Surface* TextRenderer::RenderSurface(std::string_view text, const TextStyle& style) {
  if (text.empty() || !HasFont() || style.pixelSize <= 0) return nullptr;
  Shaper shaper(*this, text, style);
  missingGlyphs_ += shaper.missing;
  if (shaper.missing) {
    lastMissing_ = shaper.lastMissing;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(shaper.lastMissing));
    engine::Log::Once(std::string("glyph:") + code, std::string("No font has ") + code + ": drawn as a box");
  }

  // The size that fits the box: a few rounds of shrinking by how far the text overflows.
  const int minSize = std::max(1, static_cast<int>(std::ceil(static_cast<float>(style.pixelSize) * kMinFitScale)));
  int size = style.pixelSize;
  SDL_Surface* fast = nullptr;
  Layout layout;
  for (int round = 0;; ++round) {
    int w = 0, h = 0, widest = 0;
    if (shaper.onlyTextFace) {
      if (fast) SDL_FreeSurface(fast);
      fast = RenderFast(text, style, size);
      if (!fast) return nullptr;
      w = fast->w;
      h = fast->h;
      // SDL_ttf cuts a word wider than the line; shrinking comes first.
      if (style.wrapWidth > 0 && (style.fitWidth > 0 || style.fitHeight > 0)) widest = WidestWord(text, style.bold, size);
    } else {
      layout = shaper.Lay(size);
      w = layout.width;
      h = layout.height;
      widest = layout.widest;
    }
    if ((style.fitWidth <= 0 && style.fitHeight <= 0) || size <= minSize || round >= 8) break;
    // The text font's own padding above and below the letters may overhang the box.
    TTF_Font* f = Font(kText, style.bold, size);
    const int slack = f ? std::max(0, TTF_FontHeight(f) - size) : 0;
    const bool overWide = style.fitWidth > 0 && w > style.fitWidth + 1;
    const bool wordTooWide = style.wrapWidth > 0 && widest > style.wrapWidth;
    const bool tall = style.fitHeight > 0 && h > style.fitHeight + slack;
    if (!overWide && !wordTooWide && !tall) break;
    float ratio = 1.f;
    if (overWide) ratio = std::min(ratio, static_cast<float>(style.fitWidth) / static_cast<float>(w));
    if (wordTooWide) ratio = std::min(ratio, static_cast<float>(style.wrapWidth) / static_cast<float>(widest));
    if (tall) {
      const float r = static_cast<float>(style.fitHeight + slack) / static_cast<float>(h);
      // A wrapped text gains room on each line as it shrinks: its height falls faster than its size.
      ratio = std::min(ratio, style.wrapWidth > 0 ? std::sqrt(r) : r);
    }
    size = std::max(minSize, std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * ratio))));
  }
  SDL_Surface* out = fast;
  if (!out && !layout.lines.empty()) out = shaper.Draw(layout, style.wrapWidth > 0 ? style.wrapWidth : style.fitWidth);
  if (out && style.outlinePixels > 0 && (style.outlineRgba & 0xff) != 0) out = AddOutline(out, style.outlinePixels, style.outlineRgba);
  return out;
}

SDL_Surface* TextRenderer::RenderEmoji(std::string_view utf8, int pixelSize) {
  TTF_Font* f = Font(kEmoji, false, pixelSize);
  if (!f) return nullptr;
  for (char32_t c : DecodeUtf8(utf8))
    if (!JoinsPrevious(c) && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return nullptr;
  const std::string s(utf8);
  TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  return ToArgb(TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255}));
}

TextTexture TextRenderer::Get(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixelSize <= 0) return {};
  if (!HasFont()) return {};
  std::string key(text);
  key += '\x1f';
  key += std::to_string(style.pixelSize) + ':' + std::to_string(style.rgba) + ':' + (style.bold ? 'b' : 'r') + ':' +
         std::to_string(style.wrapWidth) + ':' + std::to_string(static_cast<int>(style.align)) + ':' +
         std::to_string(style.outlineRgba) + ':' + std::to_string(style.outlinePixels) + ':' +
         std::to_string(style.fitWidth) + ':' + std::to_string(style.fitHeight);
  if (auto it = entries_.find(key); it != entries_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.tex;
  }
  // Very large sizes are clamped: a window resized huge must not ask FreeType for giant strikes.
  TextStyle s = style;
  s.pixelSize = std::min(s.pixelSize, 512);
  SDL_Surface* surface = RenderSurface(text, s);
  if (!surface) return {};
  if (filter_) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      if (!argb) return {};
      surface = argb;
    }
    filter_(surface);
  }
  Entry e;
  e.tex.width = surface->w;
  e.tex.height = surface->h;
  if (readable_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    e.tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (e.tex.texture && SDL_UpdateTexture(e.tex.texture, nullptr, surface->pixels, surface->pitch) == 0) {
      e.tex.readable = true;
    } else if (e.tex.texture) {
      SDL_DestroyTexture(e.tex.texture);
      e.tex.texture = nullptr;
    }
  }
  if (!e.tex.texture) e.tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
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

void TextRenderer::SetSurfaceFilter(std::function<void(SDL_Surface*)> filter, std::uint64_t key) {
  filter_ = std::move(filter);
  if (key == filterKey_) return;
  filterKey_ = key;
  DropCache();
}

void TextRenderer::SetReadableTextures(bool readable) {
  if (readable == readable_) return;
  readable_ = readable;
  DropCache();
}

void TextRenderer::DropCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.tex.texture);
  entries_.clear();
  lru_.clear();
  cachedBytes_ = 0;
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
