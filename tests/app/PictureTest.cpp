/*
 * Tests pictures at two levels: the painter, which turns a name into an image in memory, and the
 * registry, which turns a name into a texture and falls back to a placeholder. Painter tests
 * inspect pixels directly and need no renderer. Registry tests use the software canvas, and the
 * last one draws each content picture onto it to compare the results. Checks that need emoji
 * glyphs are skipped where no emoji font is installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "app/PicturePainter.h"
#include "app/PictureRegistry.h"
#include "app/TextRenderer.h"
#include "engine/services/Log.h"
#include "game/content/ContentLoader.h"

namespace {

TEST(PicturePainter, EveryNamedPictureIsDrawnAndDiceDiffer) {
  const auto names = app::PicturePainter::KnownNames();
  for (const char* required : {"panel", "button_red", "bar_fill_xp", "dice_6", "dice_enemy_1", "mark_lock", "card_magic",
                               "slot_even", "effect_fixed_dice", "effect_dodges", "room_teleport", "hero_enchantress", "platform"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (const auto& name : names) {
    const auto p = app::PicturePainter::Paint(name);
    ASSERT_TRUE(p.has_value()) << name;
    // Without a font the painter can only flag such a picture, so its coverage says nothing yet.
    if (p->missingEmoji) continue;  // made of emoji glyphs: checked with the font below
    EXPECT_GT(p->image.CoveredFraction(), 0.005f) << name << " is empty";
  }
  // Faces with more pips have more dark ink on them.
  auto dark = [](const app::paint::Image& im) {
    int n = 0;
    for (int y = 0; y < im.Height(); ++y)
      for (int x = 0; x < im.Width(); ++x) {
        const auto c = im.At(x, y);
        if (c.a > 0.9f && c.r + c.g + c.b < 0.8f) ++n;
      }
    return n;
  };
  int previous = 0;
  for (int v = 1; v <= 6; ++v) {
    const int n = dark(app::PicturePainter::Paint("dice_" + std::to_string(v))->image);
    // Comparison starts with face 3 against face 2. Face 1 is drawn but its ink is not compared
    // with face 2.
    if (v > 2) {
      EXPECT_GT(n, previous) << "dice_" << v;
    }
    previous = n;
  }
}

// Painting a name twice must give identical bytes, so a figure keeps its look between runs of the
// painter. A bare "goblin" without the "enemy_" prefix gets no picture at all.
TEST(PicturePainter, GeneratedFiguresAreStablePerNameAndDifferBetweenNames) {
  const auto a1 = app::PicturePainter::Paint("enemy_goblin")->image.ToRgba8();
  const auto a2 = app::PicturePainter::Paint("enemy_goblin")->image.ToRgba8();
  const auto b = app::PicturePainter::Paint("enemy_skeleton")->image.ToRgba8();
  EXPECT_EQ(a1, a2);
  EXPECT_NE(a1, b);
  EXPECT_FALSE(app::PicturePainter::Paint("goblin").has_value());
}

using PictureRegistryTest = SoftwareCanvas;

TEST_F(PictureRegistryTest, UnknownNamesGetThePlaceholderAndAreLoggedOncePerName) {
  // No text renderer is passed: painted pictures and the placeholder must work without one.
  app::PictureRegistry registry(renderer, nullptr);
  engine::ScopedLogCapture log;
  const app::Picture& dice = registry.Get("dice_3");
  EXPECT_FALSE(dice.placeholder);
  EXPECT_EQ(dice.width, 128);
  const app::Picture& unknown = registry.Get("no_such_picture");
  EXPECT_TRUE(unknown.placeholder);
  // The placeholder has a real texture, so callers can draw it like any other picture.
  EXPECT_NE(unknown.texture, nullptr);
  registry.Get("no_such_picture");
  registry.Get("another_missing");
  int lines = 0;
  for (auto& l : log.sink().Lines())
    if (l.message.find("no_such_picture") != std::string::npos) ++lines;
  // The name was asked for twice but may be logged once; otherwise a picture missing from a screen
  // would fill the log on every frame.
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("another_missing"));
  EXPECT_EQ(registry.Get("panel").border, 32);
}

TEST_F(PictureRegistryTest, EmojiPicturesComeFromTheEmojiFont) {
  app::TextRenderer text(renderer);
  app::PictureRegistry registry(renderer, &text);
  // The hexadecimal code point becomes UTF-8: 1F525 splits into the bit groups 0, 1F, 14 and 25,
  // giving F0 9F 94 A5. A dash joins several code points, as in the next check.
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("1F525"), "\xF0\x9F\x94\xA5");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("2764-FE0F"), "\xE2\x9D\xA4\xEF\xB8\x8F");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("zz"), "");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8(""), "");
  engine::ScopedLogCapture log;
  // Malformed names are checked before the skip, because they need no font.
  EXPECT_TRUE(registry.Get("emoji:nothex").placeholder);
  if (app::FindSystemFonts().emoji.empty()) GTEST_SKIP() << "no emoji font installed";
  const app::Picture& fire = registry.Get("emoji:1F525");
  EXPECT_FALSE(fire.placeholder);
  EXPECT_GT(fire.width, 32);
  EXPECT_TRUE(registry.Get("emoji:E000").placeholder);  // a private-use code point no font has
}

// Every picture the content names is drawn (none is the placeholder), and no two look alike:
// a player tells the sword from the dagger and the potion from the poison.
TEST_F(PictureRegistryTest, EveryContentPictureIsRealAndDistinct) {
  if (app::FindSystemFonts().emoji.empty()) GTEST_SKIP() << "no emoji font installed";
  Open(64, 64);
  app::TextRenderer text(renderer);
  app::PictureRegistry registry(renderer, &text);
  const game::Content content = game::LoadContent(PIPS_CONTENT_DIR);
  const std::vector<std::string> names = content.PictureNames();
  ASSERT_GT(names.size(), 80u);
  std::vector<std::vector<Uint8>> drawn;
  engine::ScopedLogCapture log;
  for (const std::string& name : names) {
    const app::Picture& p = registry.Get(name);
    EXPECT_FALSE(p.placeholder) << name;
    ASSERT_NE(p.texture, nullptr) << name;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Colour and alpha modulation stay with a texture between draws, so both are reset to show the
    // picture's own colours.
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
    // Null rectangles stretch the whole texture over the canvas, so pictures of any size yield 64
    // * 64 * 3 = 12288 values and can be compared one by one.
    SDL_RenderCopy(renderer, p.texture, nullptr, nullptr);
    // SDL may queue draw commands; flushing runs them before the pixels are read.
    SDL_RenderFlush(renderer);
    std::vector<Uint8> rgb;
    int lit = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Uint32 c = Pixel(x, y);
        // The canvas was cleared to black, so a nonzero colour means the picture left something
        // visible here. More than 409 of the 4096 pixels must be lit.
        if (c != 0) ++lit;
        for (int shift : {16, 8, 0}) rgb.push_back(static_cast<Uint8>(c >> shift));
      }
    EXPECT_GT(lit, 64 * 64 / 10) << name << " is nearly empty";
    drawn.push_back(std::move(rgb));
  }
  EXPECT_FALSE(log.Contains("Unknown picture"));
  EXPECT_FALSE(log.Contains("emoji font lacks"));
  // Compares each pair once. The cost grows with the square of the number of pictures, which the
  // small canvas keeps bearable.
  for (std::size_t a = 0; a < drawn.size(); ++a)
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      double difference = 0.0;
      for (std::size_t i = 0; i < drawn[a].size(); ++i) difference += std::abs(drawn[a][i] - drawn[b][i]);
      // Card icons stand alone and must differ clearly; faces, walking pictures and figures
      // differ by colour or detail, and must at least not be the same picture.
      const bool icons = names[a].starts_with("icon_") && names[b].starts_with("icon_");
      // The sum is averaged over the 12288 channel values, so the limit of 4.0 for two icons means
      // a total difference above 49152.
      EXPECT_GT(difference / static_cast<double>(drawn[a].size()), icons ? 4.0 : 1.0) << names[a] << " looks like " << names[b];
    }
}

}  // namespace
