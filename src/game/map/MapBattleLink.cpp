/*
 * Runs the looping map music and carries out the battle's requests on the map. Enabling starts the
 * voice silent and fades it in, and disabling stops it.
 */
#include "game/map/MapBattleLink.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/map/GlobalEvents.h"

namespace game {

void MapBattleLink::OnEnable() {
  if (!voice_ && env_->audio.Clips().Find("music_map")) voice_ = env_->audio.PlayNamed("music_map", "Music", 0.f, true);
  FadeMapMusic(kMusicVolume);
}

void MapBattleLink::OnDisable() {
  if (voice_) env_->audio.Stop(voice_);
  voice_ = 0;
}

void MapBattleLink::FadeMapMusic(float volume) {
  // Two fades running together would pull volume_ towards different targets.
  if (fade_) StopRoutine(fade_);
  if (IsActiveAndEnabled()) fade_ = StartRoutine(Fade(volume), "MapBattleLink.Music");
}

engine::Routine MapBattleLink::Fade(float to) {
  while (std::abs(volume_ - to) > 1e-4f) {
    // Clamping to the target lets the loop end without overshooting: from 0 to 0.3 takes six
    // steps, about 0.3 s.
    volume_ = volume_ < to ? std::min(to, volume_ + 0.05f) : std::max(to, volume_ - 0.05f);
    if (voice_) env_->audio.SetVolume(voice_, volume_);
    co_await engine::Wait(0.05);
  }
}

void MapBattleLink::RemoveEnemyObject() {
  if (engine::Node* enemy = env_->objects.Find(env_->records.dataEnemy.Enemy)) Destroy(enemy);
}

void MapBattleLink::CameraOn() {
  if (env_->events && env_->events->Running()) return;
  DynamicCamera::CameraActive(true);
}

}  // namespace game
