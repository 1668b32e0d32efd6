// The current level's map and the six maps of the current episode, by template id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/AssetEpisode.h"
#include "game/data/NonCopyable.h"

namespace game {

class DataMap : private NonCopyable {
 public:
  MapTemplateId NowMap;
  std::vector<MapTemplateId> NowListMaps;  // levels 1 to 6 in order
  // The seed the run's random source was set to when it started: the same seed and the same
  // choices play the same run. 0 before any run.
  std::uint64_t RunSeed = 0;
  // A seed the player typed on the episode screen for the next run (0: none; one is drawn).
  std::uint64_t TypedSeed = 0;
};

}  // namespace game
