// The maps of a run: the run start draws, for levels 1 to 5, one of the first three variants of
// the level's list and takes the episode's boss map for level 6, then opens the map. The episode
// doors start runs through it; LoadTestMaps (a test control) puts the plot's demo maps in their
// place. Each door checks its episode when the screen starts (Check), without drawing anything:
// the run's maps are drawn once, when the run starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/AssetEpisode.h"

namespace game {

class DataMap;
class Plot;
struct GameContext;

struct EpisodeCheck {
  // Per level 1..6 the first map a run of this episode may get there; "" from the first level on
  // whose list cannot give all three variants.
  std::vector<MapTemplateId> maps = std::vector<MapTemplateId>(6);
  // 1..6: that first short level; 0 when every level is complete; -1 when there is no episode.
  int failedLevel = 0;
  bool Complete() const { return failedLevel == 0; }
};

class CreateMapPack : public engine::Component {
 public:
  static constexpr int kVariants = 3;

  CreateMapPack(Plot& plotRecord, DataMap& dataMapRecord) : plot(plotRecord), dataMap(dataMapRecord) {}
  Plot& plot;
  DataMap& dataMap;

  // DataMap.NowListMaps := Plot.DemoMaps.
  void LoadTestMaps();

  static EpisodeCheck Check(const AssetEpisode* episode);
  // Starts a run of the chosen hero in `episode`: draws its six maps and opens the map. Empty when
  // it started, else why not (an episode whose maps are not authored yet).
  static std::string StartRun(GameContext& ctx, int episode);
};

}  // namespace game
