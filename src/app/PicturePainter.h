// Draws every picture of the game by code: panels, bars, dice, marks, cards, slots, effect icons,
// platforms, room markers and figures. Pure (no SDL): the registry turns the result into textures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/VectorPainter.h"

namespace app {

// RGBA bytes of colour glyphs from the emoji font, as the front end renders them.
struct GlyphPixels {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
};
// The glyphs of a UTF-8 emoji, or nothing when no installed font has them.
using EmojiSource = std::function<std::optional<GlyphPixels>(const std::string& utf8)>;

struct PaintedPicture {
  paint::Image image;
  // Nine-slice inset in pixels (0: the picture stretches whole). Corners keep this size in
  // canvas units when the picture is drawn larger or smaller.
  int border = 0;
  // True when an emoji the picture is made of could not be had (no source, or not in the font).
  bool missingEmoji = false;
};

class PicturePainter {
 public:
  // The picture of `name`, or nothing when the name is unknown. Names starting with "enemy_" or
  // "figure_" not in the table get a creature generated from the name.
  // Icons made of emoji glyphs take them from `emoji`; without it those parts are left out.
  static std::optional<PaintedPicture> Paint(std::string_view name, const EmojiSource& emoji = {});
  // Every name in the table (the generated figures not included).
  static std::vector<std::string> KnownNames();
  // The magenta and black checker drawn for unknown names.
  static PaintedPicture Placeholder();
};

}  // namespace app
