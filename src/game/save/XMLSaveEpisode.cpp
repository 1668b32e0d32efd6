#include "game/save/XMLSaveEpisode.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace game {

EpisodeFlags XMLSaveEpisode::GetEpisodes(const std::string& nameHero) {
  const std::string file = StoryFileName(nameHero);
  if (!folder_.Exists(file)) return {};
  auto doc = ReadXmlFile(folder_, file);
  if (doc)
    if (auto flags = ReadStoryFlags(*doc, StoryRootName(nameHero))) return *flags;
  // A damaged file is kept aside and replaced by the default story (episode 1 open), which the
  // caller's unlock then adds to.
  KeepBadFileAside(folder_, file, "is not a readable story file");
  EpisodeFlags defaults{};
  defaults[0] = true;
  return defaults;
}

void XMLSaveEpisode::SaveNewEpisode(const std::string& nameHero) {
  EpisodeFlags flags = GetEpisodes(nameHero);
  for (int n = 1; n <= 6; ++n)
    if (n == idxNewEpiside) flags[static_cast<std::size_t>(n - 1)] = true;
  const std::string file = StoryFileName(nameHero);
  if (auto st = folder_.WriteText(file, XmlToText(MakeStoryDocument(StoryRootName(nameHero), flags))); !st)
    engine::Log::Error(file + ": " + st.error());
  SaveNewHero();
}

void XMLSaveEpisode::SaveNewHero() {
  if (newHero.empty() || folder_.Exists(StoryFileName(newHero))) return;
  idxNewEpiside = 1;
  const std::string hero = std::exchange(newHero, std::string());  // the new file needs no further hero
  SaveNewEpisode(hero);
  newHero = hero;
}

}  // namespace game
