#include <gtest/gtest.h>

#include <algorithm>

#include "SdlFixture.h"
#include "app/PicturePainter.h"
#include "app/PictureRegistry.h"
#include "app/TextRenderer.h"
#include "engine/services/Log.h"

namespace {

TEST(PicturePainter, EveryNamedPictureIsDrawnAndDiceDiffer) {
  const auto names = app::PicturePainter::KnownNames();
  for (const char* required : {"panel", "button_red", "bar_fill_xp", "dice_6", "dice_enemy_1", "mark_lock", "card_magic",
                               "slot_even", "effect_fixed_dice", "effect_dodges", "room_teleport", "hero_enchantress", "platform"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (const auto& name : names) {
    const auto p = app::PicturePainter::Paint(name);
    ASSERT_TRUE(p.has_value()) << name;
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
    if (v > 2) {
      EXPECT_GT(n, previous) << "dice_" << v;
    }
    previous = n;
  }
}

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
  app::PictureRegistry registry(renderer, nullptr);
  engine::ScopedLogCapture log;
  const app::Picture& dice = registry.Get("dice_3");
  EXPECT_FALSE(dice.placeholder);
  EXPECT_EQ(dice.width, 128);
  const app::Picture& unknown = registry.Get("no_such_picture");
  EXPECT_TRUE(unknown.placeholder);
  EXPECT_NE(unknown.texture, nullptr);
  registry.Get("no_such_picture");
  registry.Get("another_missing");
  int lines = 0;
  for (auto& l : log.sink().Lines())
    if (l.message.find("no_such_picture") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("another_missing"));
  EXPECT_EQ(registry.Get("panel").border, 32);
}

TEST_F(PictureRegistryTest, EmojiPicturesComeFromTheEmojiFont) {
  app::TextRenderer text(renderer);
  app::PictureRegistry registry(renderer, &text);
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("1F525"), "\xF0\x9F\x94\xA5");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("2764-FE0F"), "\xE2\x9D\xA4\xEF\xB8\x8F");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8("zz"), "");
  EXPECT_EQ(app::PictureRegistry::EmojiUtf8(""), "");
  engine::ScopedLogCapture log;
  EXPECT_TRUE(registry.Get("emoji:nothex").placeholder);
  if (app::FindSystemFonts().emoji.empty()) GTEST_SKIP() << "no emoji font installed";
  const app::Picture& fire = registry.Get("emoji:1F525");
  EXPECT_FALSE(fire.placeholder);
  EXPECT_GT(fire.width, 32);
  EXPECT_TRUE(registry.Get("emoji:E000").placeholder);  // a private-use code point no font has
}

}  // namespace
