/*
 * Checks a requested run and then sets it up. StartRun changes no record until CheckRunStart has
 * passed, then fixes the seed, fills the plot and hero records, chooses one map for each of the
 * six levels and loads the map scene. Both functions report a problem as text, and an empty string
 * means success.
 */
#include "game/map/RunStart.h"

#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {
// Levels 1 to 5 have a list of variants, while level 6 has a single map, wrapped in a list so that
// callers treat them alike.
std::vector<MapTemplateId> LevelTemplates(const AssetEpisode& episode, int level) {
  switch (level) {
    case 1: return episode.level_1();
    case 2: return episode.level_2();
    case 3: return episode.level_3();
    case 4: return episode.level_4();
    case 5: return episode.level_5();
    default: return {episode.level_6()};
  }
}
}  // namespace

std::string CheckRunStart(const Content& content, const std::string& heroName, int episode, const RunStartOptions& options) {
  const AssetHeroes* hero = content.FindHero(heroName);
  if (!hero) {
    std::string known;
    for (const AssetHeroes* h : content.Heroes()) known += (known.empty() ? "" : ", ") + h->name_en;
    return "unknown hero '" + heroName + "'; known heroes: " + known;
  }
  const AssetStory* story = content.FindStoryOf(heroName);
  if (!story) return "the hero '" + heroName + "' has no story";
  if (episode < 1 || episode > 6) return "episode " + std::to_string(episode) + " is out of range: episodes are 1 to 6";
  if (options.level < 1 || options.level > 6) return "level " + std::to_string(options.level) + " is out of range: levels are 1 to 6";
  // Variants count from 0 here, and -1 asks for a draw at each level.
  if (options.variant < -1 || options.variant > 2) return "variant " + std::to_string(options.variant) + " is out of range: variants are 1 to 3";
  const AssetEpisode* ep = story->Episode(episode);
  std::string authored;
  // An episode counts as having maps when its level 6 map is found; the list built here serves the
  // message below.
  for (int e = 1; e <= 6; ++e)
    if (const AssetEpisode* other = story->Episode(e); other && content.FindMap(other->level_6()))
      authored += (authored.empty() ? "" : ", ") + std::to_string(e);
  if (!ep || !content.FindMap(ep->level_6()))
    return "episode " + std::to_string(episode) + " of " + heroName + " has no maps yet; episodes with maps: " +
           (authored.empty() ? "none" : authored);
  return {};
}

std::string StartRun(GameContext& context, const std::string& heroName, int episode, RunStartOptions options) {
  if (std::string problem = CheckRunStart(context.content, heroName, episode, options); !problem.empty()) return problem;
  GameRecords& records = context.records;
  // Everything the run draws from here on follows from its seed: the one asked for, the one the
  // player typed (used once), or a drawn one.
  if (!options.seed && records.dataMap.TypedSeed > 0) options.seed = records.dataMap.TypedSeed;
  records.dataMap.TypedSeed = 0;
  // The remainder keeps a given seed within 0 to kMaxRunSeed: kMaxRunSeed + 1 becomes 0.
  const std::uint64_t seed = options.seed ? *options.seed % (kMaxRunSeed + 1)
                                          : static_cast<std::uint64_t>(context.services.random.Range(1, static_cast<int>(kMaxRunSeed) + 1));
  // Seeding has to come before the map draws below, or the same seed would not give the same maps.
  context.services.random.Seed(seed);
  records.dataMap.RunSeed = seed;
  records.plot.nowHero = context.content.FindHero(heroName);
  records.plot.nowStory = context.content.FindStoryOf(heroName);
  records.plot.nowEpisode = episode;
  records.dataHero.Name_En = heroName;
  // The story and episode can be dereferenced because CheckRunStart has already found both.
  const AssetEpisode& ep = *records.plot.nowStory->Episode(episode);
  records.dataMap.NowListMaps.clear();
  for (int level = 1; level <= 6; ++level) {
    const std::vector<MapTemplateId> variants = LevelTemplates(ep, level);
    // A fixed variant makes no draw, so the generator enters the run in a different state than
    // with drawn maps.
    const int drawn = level == 6 ? 0 : options.variant >= 0 ? options.variant : context.services.random.Range(0, 3);
    // A number past the end takes the last variant: 2 in a list of two gives index 1. Each list
    // needs at least one entry.
    records.dataMap.NowListMaps.push_back(variants[static_cast<std::size_t>(std::min<int>(drawn, static_cast<int>(variants.size()) - 1))]);
  }
  records.dataMap.NowMap.clear();
  // All six maps are listed even when the run starts at a later level; the starting level is
  // handed over separately.
  context.options.runLevel = options.level;
  context.options.continueRun = false;
  if (context.runtime.InFrame())
    context.runtime.LoadScene(scenes::kGameMap);
  else
    context.runtime.LoadSceneNow(scenes::kGameMap);
  return {};
}

}  // namespace game
