// Carried by each boss: when the boss is beaten it unlocks an episode of the hero's story and,
// optionally, a new hero (whose story file is created with episode 1 open).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/save/XmlFileSupport.h"

namespace engine {
class IDataFolder;
}

namespace game {

class XMLSaveEpisode : public engine::Component {
 public:
  explicit XMLSaveEpisode(engine::IDataFolder& folder, int idxNewEpisode = 0, std::string hero = {})
      : idxNewEpiside(idxNewEpisode), newHero(std::move(hero)), folder_(folder) {}

  int idxNewEpiside = 0;  // episode 1..6 to unlock
  std::string newHero;    // English name of a hero to unlock, or empty

  // Sets episode idxNewEpiside in the hero's story file (other flags kept), then SaveNewHero.
  void SaveNewEpisode(const std::string& nameHero);
  // Creates the new hero's story file (episode 1 only) if it does not exist yet.
  void SaveNewHero();
  // The six flags of the hero's file in document order; all false when it does not exist, the
  // default story's (episode 1 open) when it is damaged (the damaged file is kept aside).
  EpisodeFlags GetEpisodes(const std::string& nameHero);

 private:
  engine::IDataFolder& folder_;
};

}  // namespace game
