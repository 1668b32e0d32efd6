/*
 * Checks whether an episode can supply a run and starts runs for the chosen hero, reporting
 * refusals as text.
 */
#include "game/menus/CreateMapPack.h"

#include "game/core/GameContext.h"
#include "game/data/DataMap.h"
#include "game/data/Plot.h"
#include "game/map/RunStart.h"

namespace game {

void CreateMapPack::LoadTestMaps() { dataMap.NowListMaps = plot.DemoMaps; }

EpisodeCheck CreateMapPack::Check(const AssetEpisode* episode) {
  EpisodeCheck out;
  if (!episode) {
    out.failedLevel = -1;
    return out;
  }
  const std::vector<MapTemplateId>* lists[5] = {&episode->level_1(), &episode->level_2(), &episode->level_3(),
                                                &episode->level_4(), &episode->level_5()};
  for (int level = 1; level <= 5; ++level) {
    const auto& list = *lists[level - 1];
    // The first short level ends the check: list sizes 3, 3, 2 give failedLevel 3, with maps[0]
    // and maps[1] filled and the rest left empty.
    if (static_cast<int>(list.size()) < kVariants) {
      out.failedLevel = level;
      return out;
    }
    out.maps[static_cast<std::size_t>(level - 1)] = list.front();
  }
  out.maps[5] = episode->level_6();
  return out;
}

std::string CreateMapPack::StartRun(GameContext& ctx, int episode) {
  const Plot& plot = ctx.records.plot;
  if (!plot.nowHero) return "no hero is chosen";
  // The qualifier is needed: a plain StartRun would find this static member.
  return game::StartRun(ctx, plot.nowHero->name_en, episode);
}

}  // namespace game
