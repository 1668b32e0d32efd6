/*
 * Registers two providers that read the shared GameContext whenever they are called: Plot reports
 * the player's choices from the records, and Menu mixes settings with what it finds in the scene
 * tree. Keys for the doors appear only when the scene has such components.
 */
#include "game/scripting/MenuState.h"

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "game/core/GameContext.h"
#include "game/menus/ActivationsRoom.h"
#include "game/menus/DoorScroller.h"
#include "game/menus/Pause.h"
#include "game/scripting/StateDump.h"

namespace game::scripting {

using nlohmann::json;

namespace {

json Plot(const GameContext& ctx) {
  const auto& plot = ctx.records.plot;
  json out = json::object();
  // Null until a hero is set; the story below follows the same rule.
  out["nowHero"] = plot.nowHero ? json(plot.nowHero->name_en) : json(nullptr);
  out["nowStory"] = plot.nowStory ? json(plot.nowStory->Name()) : json(nullptr);
  out["nowEpisode"] = plot.nowEpisode;
  out["NowListMaps"] = ctx.records.dataMap.NowListMaps;
  return out;
}

json Menu(GameContext& ctx) {
  json out = json::object();
  out["language"] = ctx.services.localization.CurrentLanguage();
  out["music"] = ctx.records.settings.Music;
  out["sound"] = ctx.records.settings.Sound;
  out["paused"] = Pause::Instance && Pause::Instance->Shown();
  out["timeScale"] = ctx.runtime.time.timeScale;
  // Gathered over all roots in tree order, one true or false per door.
  json doors = json::array();
  for (engine::Node* root : ctx.runtime.Roots())
    for (ActivationsRoom* door : root->GetComponentsInChildren<ActivationsRoom>()) doors.push_back(door->IsActivRoom());
  if (!doors.empty()) out["doorsOpen"] = std::move(doors);
  // The door number is counted from 1: selectedID 0 is written as 1.
  for (engine::Node* root : ctx.runtime.Roots())
    if (auto* scroller = root->GetComponentInChildren<DoorScroller>()) out["door"] = scroller->selectedID + 1;
  return out;
}

}  // namespace

// Both lambdas hold the context by reference, so it must outlive the providers' use of it.
void RegisterMenuState(StateProviders& providers, GameContext& context) {
  providers.Register("plot", [&context] { return Plot(context); });
  providers.Register("menu", [&context] { return Menu(context); });
}

}  // namespace game::scripting
