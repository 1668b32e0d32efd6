/*
 * Picks the hook lists for the current hero and episode, and leaves all four events empty when
 * there is no match.
 */
#include "game/specials/Modifier.h"

#include "game/specials/ModifierStructure.h"

namespace game {

int Modifier::TakeModifier() const {
  if (!plot.nowHero) return -1;
  const std::string& hero = plot.nowHero->Name_en();
  if (hero == "Knight") return 0;
  if (hero == "Sharper") return 1;
  if (hero == "Enchantress") return 2;
  return -1;
}

void Modifier::LoadModifier() {
  // Emptied first because the early returns below must not leave old listeners:
  // CheckOnStartSpawnDice would then still replace the normal roll.
  onStartGame = {};
  onStartTurnBattle = {};
  onStartBattle = {};
  onStartSpawnDice = {};
  const int hero = TakeModifier();
  // Episodes count from 1, so episode 2 reads entry 1.
  const int episode = plot.nowEpisode - 1;
  if (hero < 0 || episode < 0 || episode >= kModifierEpisodes) return;
  const ModifierStructure* structure = Modifiers[static_cast<std::size_t>(hero)].Get();
  if (!structure) return;
  const StructModifier& lists = structure->AllModEpisode()[static_cast<std::size_t>(episode)];
  onStartGame = lists.OnStartGame;
  onStartTurnBattle = lists.OnStartTurnBattle;
  onStartBattle = lists.OnStartBattle;
  onStartSpawnDice = lists.OnStartSpawnDice;
}

}  // namespace game
