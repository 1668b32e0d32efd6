// Draws every picture of the game by code: panels, bars, dice, marks, cards, slots, effect icons,
// platforms, room markers and figures. Pure (no SDL): the registry turns the result into textures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/VectorPainter.h"

namespace app {

struct PaintedPicture {
  paint::Image image;
  // Nine-slice inset in pixels (0: the picture stretches whole). Corners keep this size in
  // canvas units when the picture is drawn larger or smaller.
  int border = 0;
};

class PicturePainter {
 public:
  // The picture of `name`, or nothing when the name is unknown. Names starting with "enemy_" or
  // "figure_" not in the table get a creature generated from the name.
  static std::optional<PaintedPicture> Paint(std::string_view name);
  // Every name in the table (the generated figures not included).
  static std::vector<std::string> KnownNames();
  // The magenta and black checker drawn for unknown names.
  static PaintedPicture Placeholder();
};

}  // namespace app
