/*
 * Passes newAudio to the audio manager at each enabling, or logs a warning when there is no
 * manager.
 */
#include "game/menus/SetNewAudio.h"

#include "engine/services/Log.h"
#include "game/menus/AudioManager.h"

namespace game {

void SetNewAudio::OnEnable() {
  if (AudioManager::Instance) AudioManager::Instance->SwapMusic(newAudio);
  else engine::Log::Warning("SetNewAudio: no audio manager to play \"" + newAudio + "\"");
}

}  // namespace game
