/*
 * Runs one episode door: its lock state, the check of its episode's maps and the delayed start of
 * the run. LoadEpisode stores the episode number in the Plot record before the delay, so it is in
 * place when openMap is called.
 */
#include "game/menus/ActivationsRoom.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/data/DataMap.h"
#include "game/data/Plot.h"
#include "game/menus/CreateMapPack.h"

namespace game {

void ActivationsRoom::IsActivRoom(bool value) {
  isActivRoom_ = value;
  if (value) {
    if (PanelClose) PanelClose->SetActive(false);
  } else if (button) {
    button->interactable = false;
  }
  if (value && button) button->interactable = true;
}

void ActivationsRoom::FillingEpisode() {
  const AssetEpisode* episode = plot.nowStory ? plot.nowStory->Episode(idxRoom) : nullptr;
  const EpisodeCheck check = CreateMapPack::Check(episode);
  // Stops at the shorter of the two lists; an empty id leaves the slot as it was.
  for (std::size_t i = 0; i < check.maps.size() && i < listMaps.size(); ++i)
    if (!check.maps[i].empty()) listMaps[i] = check.maps[i];
  if (!check.Complete()) engine::Log::Warning("Episide_" + std::to_string(idxRoom) + " does not have level...");
}

void ActivationsRoom::LoadEpisode() {
  if (midRoll) midRoll();
  // A press is ignored while a start is pending or when no map is known for level 1. The mid-roll
  // request above is made even then.
  if (starting_ || listMaps.empty() || listMaps[0].empty()) return;
  plot.nowEpisode = idxRoom;
  starting_ = true;
  if (IsActiveAndEnabled()) StartRoutine(OpenAfterDelay(), "ActivationsRoom.Open");
}

engine::Routine ActivationsRoom::OpenAfterDelay() {
  co_await engine::Wait(kStartDelaySeconds);
  starting_ = false;
  if (openMap) openMap();
}

}  // namespace game
