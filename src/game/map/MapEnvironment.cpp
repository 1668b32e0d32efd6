/*
 * Plays one-shot sounds and the quick blackout, and does nothing when the clip or the animator is
 * absent.
 */
#include "game/map/MapEnvironment.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Animator.h"

namespace game {

void MapEnvironment::PlaySound(std::string_view name, float volume) const {
  if (audio.Clips().Find(name)) audio.PlayNamed(name, "Sound", volume, false);
}

void MapEnvironment::QuickFade() const {
  if (fastBlackout) fastBlackout->Play("Fast_Blackout_Start");
}

}  // namespace game
