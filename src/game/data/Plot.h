// Story progress and the hero roster: the chosen hero, story and episode, and six roster
// slots (Knight, Enchantress, Sharper and three empty ones).
#pragma once

#include <vector>

#include "game/data/AssetEpisode.h"
#include "game/data/AssetHeroes.h"
#include "game/data/AssetStory.h"
#include "game/data/NonCopyable.h"

namespace game {

class Plot : private NonCopyable {
 public:
  int nowIdxCharacter = 0;
  int nowEpisode = 1;  // 1 to 6
  const AssetStory* nowStory = nullptr;
  const AssetHeroes* nowHero = nullptr;
  const AssetStory* HeroStory_Knight = nullptr;
  const AssetHeroes* Knight = nullptr;
  const AssetStory* HeroStory_Enchantress = nullptr;
  const AssetHeroes* Enchantress = nullptr;
  const AssetStory* HeroStory_Sharper = nullptr;
  const AssetHeroes* Sharper = nullptr;
  const AssetStory* HeroStory_4 = nullptr;
  const AssetHeroes* Hero_4 = nullptr;
  const AssetStory* HeroStory_5 = nullptr;
  const AssetHeroes* Hero_5 = nullptr;
  const AssetStory* HeroStory_6 = nullptr;
  const AssetHeroes* Hero_6 = nullptr;
  std::vector<MapTemplateId> DemoMaps;

  int IdxCharacter() const { return nowIdxCharacter; }
  void IdxCharacter(int value) { nowIdxCharacter = value; }
};

}  // namespace game
