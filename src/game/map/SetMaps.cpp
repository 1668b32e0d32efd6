/*
 * Builds the run's level maps from the template ids in the DataMap record and opens the earliest
 * one built. The maps form a chain through SetPositionHero::nextMap, which the teleport follows
 * from level to level. CurrentMap finds the current map by its active node, and CurrentLevel reads
 * the level from that map's template.
 */
#include "game/map/SetMaps.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/map/LevelMapBuilder.h"
#include "game/map/SetPositionHero.h"
#include "game/shell/Game.h"
#include "game/shell/WebPortalBridge.h"

namespace game {

void SetMaps::OnEnable() {
  if (!listMaps.empty()) return;
  const auto& templates = env_->records.dataMap.NowListMaps;
  const int first = std::clamp(startLevel, 1, 6) - 1;
  engine::Ref<engine::Node> next;
  // Runs from the last level back so that the next map already exists when a map is linked to it.
  // With startLevel 4, first is 3 and indexes 5, 4 and 3 are built.
  for (int index = static_cast<int>(templates.size()) - 1; index >= 0; --index) {
    const AssetMap* map = env_->content.FindMap(templates[static_cast<std::size_t>(index)]);
    if (!map) {
      engine::Log::Error("SetMaps: no map \"" + templates[static_cast<std::size_t>(index)] + "\"");
      // An unknown template leaves next untouched, so the chain closes over the gap: without level
      // 3, level 2 leads to level 4.
      continue;
    }
    if (index < first) continue;
    engine::Node* built = BuildLevelMap(*node(), *map, env_);
    built->GetComponent<SetPositionHero>()->nextMap = next;
    next = built;
    listMaps.emplace_back(built);
  }
  // Built last to first; reversed so that the front is the opening map.
  std::reverse(listMaps.begin(), listMaps.end());
  if (!listMaps.empty()) {
    engine::Node* opening = listMaps.front().Get();
    // A run opened at a later level has no teleport behind it to name the current map (the
    // first level's teleport does that and reports the episode's start).
    if (first > 0) env_->records.dataMap.NowMap = opening->GetComponent<SetPositionHero>()->Template().id;
    opening->SetActive(true);
  }
  if (Game::Instance) Game::Instance->IsGameplayState = true;
  if (env_->bridge) env_->bridge->GameplayStarted();
}

void SetMaps::OnDisable() {
  if (Game::Instance) Game::Instance->IsGameplayState = false;
  if (env_->bridge) env_->bridge->GameplayEnded();
}

engine::Node* SetMaps::CurrentMap() const {
  // The teleport requests a map's destruction before switching it off, so an active map may
  // already be on its way out.
  for (const auto& map : listMaps)
    if (map && map->ActiveSelf() && !map->DestroyRequested()) return map.Get();
  return nullptr;
}

int SetMaps::CurrentLevel() const {
  const engine::Node* map = CurrentMap();
  const auto* placing = map ? map->GetComponent<SetPositionHero>() : nullptr;
  return placing ? placing->Template().Level() : 0;
}

}  // namespace game
