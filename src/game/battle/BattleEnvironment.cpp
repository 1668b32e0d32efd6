/*
 * Plays a named one-shot under "Sound" at the given volume.
 */
#include "game/battle/BattleEnvironment.h"

#include "engine/audio/AudioSystem.h"

namespace game {

void BattleEnvironment::PlaySound(std::string_view name, float volume) const {
  audio.PlayOneShotNamed(name, "Sound", volume);
}

}  // namespace game
