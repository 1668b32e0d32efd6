// Texts in every script of the thirteen languages: no missing-glyph boxes, script fonts opened
// only when their text is drawn, Arabic shaped and ordered right to left, Devanagari shaped,
// Chinese and Japanese wrapped without spaces, and texts shrunk into their boxes.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

#include "SdlFixture.h"
#include "app/TextRenderer.h"
#include "game/content/ContentLoader.h"

namespace {

using app::HorizontalAlign;
using app::TextRenderer;
using app::TextStyle;

class TextRendererTest : public SoftwareCanvas {
 protected:
  // The width of the inked columns, and the runs of inked columns separated by blank ones.
  static std::vector<std::pair<int, int>> InkBlocks(SDL_Surface* s, int minGap) {
    std::vector<bool> ink(static_cast<std::size_t>(s->w), false);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] >> 24) > 64) ink[static_cast<std::size_t>(x)] = true;
    }
    SDL_UnlockSurface(s);
    std::vector<std::pair<int, int>> blocks;
    int gap = minGap;
    for (int x = 0; x < s->w; ++x) {
      if (!ink[static_cast<std::size_t>(x)]) {
        ++gap;
        continue;
      }
      if (gap >= minGap || blocks.empty()) blocks.emplace_back(x, x + 1);
      blocks.back().second = x + 1;
      gap = 0;
    }
    return blocks;
  }
  static int Width(TextRenderer& text, const char* utf8, TextStyle style = {}) {
    SDL_Surface* s = text.RenderSurface(utf8, style);
    const int w = s ? s->w : 0;
    SDL_FreeSurface(s);
    return w;
  }
};

// Every text of every language, wrapped as a card description is: not one box.
TEST_F(TextRendererTest, EveryTermOfEveryLanguageHasItsGlyphs) {
  const game::Content content = game::LoadContent(PIPS_CONTENT_DIR);
  TextRenderer text(renderer);
  ASSERT_TRUE(text.HasFont());
  TextStyle style;
  style.pixelSize = 30;
  style.wrapWidth = 470;
  std::size_t drawn = 0;
  for (const game::LocalizedText& t : content.Texts()) {
    text.SetLanguage(t.language);
    SDL_Surface* s = text.RenderSurface(t.text, style);
    ASSERT_NE(s, nullptr) << t.term << " " << t.language;
    EXPECT_LE(s->w, style.wrapWidth + 1) << t.term << " " << t.language;
    SDL_FreeSurface(s);
    ASSERT_EQ(text.MissingGlyphs(), 0u) << t.term << " in " << t.language << ": U+" << std::hex
                                        << static_cast<unsigned>(text.LastMissingGlyph());
    ++drawn;
  }
  EXPECT_EQ(drawn, content.Texts().size());
  // A character no installed font has is drawn as a box, and counted.
  SDL_FreeSurface(text.RenderSurface("a\xEE\x80\x80z", style));  // U+E000, private use
  EXPECT_EQ(text.MissingGlyphs(), 1u);
  EXPECT_EQ(text.LastMissingGlyph(), U'\uE000');
}

TEST_F(TextRendererTest, ScriptFontsOpenOnlyWhenTheirTextIsDrawn) {
  TextRenderer text(renderer);
  SDL_FreeSurface(text.RenderSurface("Knight Ritter Рыцарь", {}));
  ASSERT_EQ(text.OpenedFonts().size(), 1u) << "Latin and Cyrillic need the text font alone";
  const auto opened = [&](const std::string& part) {
    for (const std::string& f : text.OpenedFonts())
      if (f.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(opened("CJK"));
  SDL_FreeSurface(text.RenderSurface("शूरवीर", {}));
  SDL_FreeSurface(text.RenderSurface("الفارس", {}));
  EXPECT_TRUE(opened("Devanagari"));
  EXPECT_TRUE(opened("Arabic"));
  EXPECT_FALSE(opened("CJK"));
  // Chinese characters take the face of the language: Japanese, then Korean, then Chinese forms.
  text.SetLanguage("ja");
  SDL_FreeSurface(text.RenderSurface("騎士", {}));
  text.SetLanguage("zh");
  SDL_FreeSurface(text.RenderSurface("骑士", {}));
  text.SetLanguage("ko");
  SDL_FreeSurface(text.RenderSurface("기사", {}));
  EXPECT_TRUE(opened("CJK-Regular.ttc")) << "the Japanese face is the collection's first";
  EXPECT_TRUE(opened("CJK-Regular.ttc#1"));
  EXPECT_TRUE(opened("CJK-Regular.ttc#2"));
  EXPECT_EQ(text.MissingGlyphs(), 0u);
}

TEST_F(TextRendererTest, ArabicAndDevanagariAreShaped) {
  TextRenderer text(renderer);
  // Joined Arabic letters take less room than the same letters standing alone; so does a
  // Devanagari conjunct against its parts.
  EXPECT_LT(Width(text, "سيف"), Width(text, "س") + Width(text, "ي") + Width(text, "ف"));
  EXPECT_LT(Width(text, "क्ष"), Width(text, "क्") + Width(text, "ष"));
}

TEST_F(TextRendererTest, ArabicRunsRightToLeftWithNumbersInPlace) {
  TextRenderer text(renderer);
  text.SetLanguage("ar");
  TextStyle style;
  style.pixelSize = 40;
  const int digit = Width(text, "7", style);
  // "Turn 7": the number ends the sentence, so it stands at the left; in English at the right.
  for (const auto& [utf8, digitFirst] : {std::pair{"الدور 7", true}, std::pair{"Turn 7", false}}) {
    SDL_Surface* s = text.RenderSurface(utf8, style);
    ASSERT_NE(s, nullptr);
    const auto blocks = InkBlocks(s, 6);
    ASSERT_GE(blocks.size(), 2u) << utf8;
    const auto& number = digitFirst ? blocks.front() : blocks.back();
    EXPECT_LE(number.second - number.first, digit) << utf8;
    SDL_FreeSurface(s);
  }
  // A left-aligned right-to-left paragraph of several lines keeps to the right side of its box;
  // a one-line label stays where it was put.
  style.wrapWidth = 300;
  style.align = HorizontalAlign::Left;
  SDL_Surface* s = text.RenderSurface("النار: في الرمية التالية يحترق هذا العدد من النرد.", style);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 300);
  EXPECT_GT(s->h, 80) << "two lines or more";
  const auto blocks = InkBlocks(s, 30);
  ASSERT_FALSE(blocks.empty());
  EXPECT_GE(blocks.back().second, 290);
  SDL_FreeSurface(s);
  s = text.RenderSurface("العملات", style);
  ASSERT_NE(s, nullptr);
  EXPECT_LT(s->w, 300);
  SDL_FreeSurface(s);
}

TEST_F(TextRendererTest, ChineseAndJapaneseWrapWithoutSpaces) {
  TextRenderer text(renderer);
  TextStyle style;
  style.pixelSize = 30;
  for (const auto& [code, sentence] : {std::pair{"ja", "カウントダウン10：サイコロごとにその目だけ減る。0で15ダメージを与える。"},
                                       std::pair{"zh", "倒计时10：每个骰子按其点数减少倒计时。归零时造成15点伤害。"}}) {
    text.SetLanguage(code);
    style.wrapWidth = 0;
    SDL_Surface* line = text.RenderSurface(sentence, style);
    style.wrapWidth = 300;
    SDL_Surface* wrapped = text.RenderSurface(sentence, style);
    ASSERT_TRUE(line && wrapped) << code;
    EXPECT_GT(line->w, 600) << code;
    EXPECT_LE(wrapped->w, 300) << code;
    EXPECT_GE(wrapped->h, 3 * line->h) << code << ": one line of 300 pixels holds about ten characters";
    SDL_FreeSurface(line);
    SDL_FreeSurface(wrapped);
  }
}

TEST_F(TextRendererTest, ATextShrinksToItsBoxAndOnlyThen) {
  TextRenderer text(renderer);
  TextStyle style;
  style.pixelSize = 44;
  style.bold = true;
  // A German name wider than its label: drawn smaller, whole, inside the box.
  const char* name = "Zerbrechliches Schicksal";
  const int natural = Width(text, name, style);
  style.fitWidth = natural / 2 + 10;
  style.fitHeight = 60;
  EXPECT_LE(Width(text, name, style), style.fitWidth + 1);
  // A long word on a wrapped label shrinks instead of being cut.
  style.wrapWidth = 172;
  style.fitWidth = 172;
  style.fitHeight = 124;
  SDL_Surface* s = text.RenderSurface("Счастливая монета", style);
  ASSERT_NE(s, nullptr);
  EXPECT_LE(s->w, 172);
  EXPECT_LE(s->h, 124 + 10);
  SDL_FreeSurface(s);
  // Nothing shrinks a text that fits: the same picture with or without a box.
  TextStyle plain;
  plain.pixelSize = 40;
  TextStyle boxed = plain;
  boxed.fitWidth = 1000;
  boxed.fitHeight = 100;
  for (const char* fits : {"Sword", "剣", "سيف"}) EXPECT_EQ(Width(text, fits, plain), Width(text, fits, boxed)) << fits;
  // Shrinking stops at half the size.
  boxed.fitWidth = 4;
  EXPECT_GE(Width(text, "Sword", boxed), Width(text, "Sword", plain) / 2 - 2);
}

}  // namespace
