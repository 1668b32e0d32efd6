/*
 * Decides at each enable whether the scroll hint shows, from the hero's name, the episode and the
 * number of filled inventory places.
 */
#include "game/battle/BattleScrollTutorial.h"

#include "engine/core/Node.h"
#include "game/data/CardLists.h"
#include "game/core/GameContext.h"

namespace game {

void BattleScrollTutorial::OnEnable() {
  if (!scrollTutorial) return;
  const auto& records = env_->records;
  // Without a current plot hero, the name comes from the hero record.
  const bool knight = records.plot.nowHero ? records.plot.nowHero->Name_en() == "Knight"
                                           : records.dataHero.Name_En == "Knight";
  int cards = 0;
  for (const AssetItem* item : records.dataInventory.Items_Parent)
    if (!IsEmptyCard(item)) ++cards;
  scrollTutorial->SetActive(knight && (records.plot.nowEpisode == 1 || records.plot.nowEpisode == 2) && cards > 2);
}

}  // namespace game
