/*
 * Watches each frame for the hero on the trigger point and then runs LoadMap once to hand over to
 * the next level's map. DataMap::NowMap decides which level the analytics calls report, so the
 * order around its change matters: the level's end is reported before it and the next level's
 * start after it.
 */
#include "game/map/TeleportPlatform.h"

#include "engine/core/Node.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/map/SetPositionHero.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticsManager.h"

namespace game {

// Relies on the platform being a direct child of its level map's node.
engine::Node* TeleportPlatform::LevelMap() const {
  engine::Node* platform = Platform();
  return platform ? platform->Parent() : nullptr;
}

void TeleportPlatform::Start() {
  RoomPlatform::Start();
  const DataHero& hero = Env().records.dataHero;
  const engine::Node* trigger = rect ? rect.Get() : Platform();
  // Adds the same offsets as StandartPlatform::SetPos adds to a destination, so the trigger
  // matches the point where a walk to this platform ends.
  posHero = (trigger ? trigger->transform.position : Vector2{}) + Vector2{hero.offsetX, hero.offsetY};
  DataMap& dataMap = Env().records.dataMap;
  // NowMap is empty only until some map has been named. It must be set before GetIdxLevel, which
  // looks the level up through it.
  if (dataMap.NowMap.empty()) {
    if (engine::Node* map = LevelMap())
      if (auto* placing = map->GetComponent<SetPositionHero>()) dataMap.NowMap = placing->Template().id;
    if (GetIdxLevel() == 1) {
      LoadAnalytics(true);
      if (Env().firebase) Env().firebase->StartEpisode(GetIdxEpisode());
    }
  }
}

int TeleportPlatform::GetIdxEpisode() const { return Env().records.plot.nowEpisode; }

int TeleportPlatform::GetIdxLevel() const {
  const AssetMap* map = Env().content.FindMap(Env().records.dataMap.NowMap);
  return map ? map->Level() : -1;
}

int TeleportPlatform::GetOptionLevel() const {
  const AssetMap* map = Env().content.FindMap(Env().records.dataMap.NowMap);
  return map ? map->Option() : -1;
}

void TeleportPlatform::LoadAnalytics(bool isLoadLevel) {
  const int level = GetIdxLevel();
  // Level -1 means that NowMap names no known map, so there is nothing to report.
  if (level == -1 || !Env().firebase) return;
  if (isLoadLevel)
    Env().firebase->StartLevelinEpisode(GetIdxEpisode(), level, GetOptionLevel());
  else
    Env().firebase->EndLevelinEpisode(GetIdxEpisode(), level, GetOptionLevel());
}

void TeleportPlatform::Update() {
  if (!HeroOn(posHero)) return;
  Env().QuickFade();
  if (isActiv) return;
  // Set before the routine starts, since the hero goes on standing here during its delay and
  // Update would start it again.
  isActiv = true;
  StartRoutine(LoadMap(), "TeleportPlatform.LoadMap");
}

engine::Routine TeleportPlatform::LoadMap() {
  if (AdsManager::Instance) AdsManager::Instance->ShowMidRollAd();
  // Must come before NowMap changes, or the end would be reported for the next level.
  LoadAnalytics(false);
  co_await engine::Wait(kWindowDelaySeconds);
  engine::Node* current = LevelMap();
  SetPositionHero* placing = current ? current->GetComponent<SetPositionHero>() : nullptr;
  engine::Node* next = placing ? placing->nextMap.Get() : nullptr;
  if (next) {
    // Named before activation, so the next map's teleport finds NowMap filled and does not report
    // a start of its own.
    if (auto* nextPlacing = next->GetComponent<SetPositionHero>()) Env().records.dataMap.NowMap = nextPlacing->Template().id;
    next->SetActive(true);
  }
  // Saved after the next map is named and activated, so the records already describe the new
  // level.
  if (Env().saveGame) Env().saveGame->Save();
  LoadAnalytics(true);
  if (current) {
    Destroy(current);
    current->SetActive(false);  // last: this routine belongs to the map and ends with it
  }
}

}  // namespace game
