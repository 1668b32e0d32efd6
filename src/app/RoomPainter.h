// The pictures of the map's room windows: the open chest and its glow, the shop's awning and
// heart, the video button, the anvil with its hammer, sparks and arrow, the trader and the swap
// arrows, the mimic's mystery box. Pure (no SDL), like the other painters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PicturePainter.h"

namespace app {

// The picture of `name`, or nothing when it is not one of the rooms' pictures.
std::optional<PaintedPicture> PaintRoomPicture(std::string_view name);
std::vector<std::string> RoomPictureNames();

}  // namespace app
