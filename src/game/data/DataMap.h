// The current level's map and the six maps of the current episode, by template id.
#pragma once

#include <string>
#include <vector>

#include "game/data/AssetEpisode.h"
#include "game/data/NonCopyable.h"

namespace game {

class DataMap : private NonCopyable {
 public:
  MapTemplateId NowMap;
  std::vector<MapTemplateId> NowListMaps;  // levels 1 to 6 in order
};

}  // namespace game
