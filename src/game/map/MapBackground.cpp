/*
 * Picks the picture once at start; episodes count from 1, and numbers beyond the list use its
 * nearest end.
 */
#include "game/map/MapBackground.h"

#include <algorithm>

namespace game {

void MapBackground::Start() {
  if (!_background || _sprites.empty()) return;
  const int count = static_cast<int>(_sprites.size());
  _background->sprite = _sprites[static_cast<std::size_t>(std::clamp(plot.nowEpisode - 1, 0, count - 1))];
}

}  // namespace game
