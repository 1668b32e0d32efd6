/*
 * Turns the hook lists authored for a hero into listeners on allModEpisode, asking the subclass's
 * Operation for a handler for each name. It also gives subclasses two helpers, one that changes
 * the enemy's health record and one that looks up the battle.
 */
#include "game/specials/ModifierStructure.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "game/core/GameContext.h"

namespace game {

void ModifierStructure::BindEpisodes() {
  if (!authored_) return;
  const auto bind = [this](engine::Event<>& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      auto operation = Operation(name);
      if (!operation) {
        // An unknown name is logged and skipped, so the names after it are still bound.
        engine::Log::Warning("modifier of " + authored_->hero + ": no operation \"" + name + "\"");
        continue;
      }
      list.AddListener(std::move(operation));
    }
  };
  for (std::size_t e = 0; e < allModEpisode.size(); ++e) {
    const AssetHookLists& lists = authored_->episodes[e];
    bind(allModEpisode[e].OnStartGame, lists.OnStartGame);
    bind(allModEpisode[e].OnStartBattle, lists.OnStartBattle);
    bind(allModEpisode[e].OnStartTurnBattle, lists.OnStartTurnBattle);
    bind(allModEpisode[e].OnStartSpawnDice, lists.OnStartSpawnDice);
  }
}

void ModifierStructure::RaiseEnemyHp(float fraction) {
  auto& enemy = env_->records.dataEnemy;
  // The cast drops the fraction: 25 health with 0.5 gains 12 and becomes 37, while 1 health gains
  // nothing.
  enemy._hp += static_cast<int>(static_cast<float>(enemy._hp) * fraction);
}

Battle* ModifierStructure::FindBattle() const {
  engine::Node* window = runtime().FindWithTag(AccessObjects::kTag);
  auto* access = window ? window->GetComponent<AccessObjects>() : nullptr;
  return access ? access->battle.Get() : nullptr;
}

}  // namespace game
