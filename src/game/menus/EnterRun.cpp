/*
 * Asks CreateMapPack::StartRun for a run, where an empty text means success; otherwise the exact
 * reason goes to the log and the player gets a general localized message.
 */
#include "game/menus/EnterRun.h"

#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "game/core/GameContext.h"
#include "game/menus/CreateMapPack.h"
#include "game/presentation/OkWindowManager.h"

namespace game {

bool EnterRun(GameContext& ctx) {
  const std::string problem = CreateMapPack::StartRun(ctx, ctx.records.plot.nowEpisode);
  if (problem.empty()) return true;
  engine::Log::Warning("The episode cannot start: " + problem);
  if (OkWindowManager::Instance) OkWindowManager::Instance->ShowOkWindow(ctx.services.localization.Get("Text/Episode not ready"));
  return false;
}

}  // namespace game
