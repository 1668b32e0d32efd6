/*
 * Gives rooms their trigger test and delayed opening. The trigger is the platform position plus
 * the hero's offsets, the same sum MovomentHero uses for a stop, so the recorded position can be
 * compared with it directly.
 */
#include "game/map/RoomPlatform.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/map/StandartPlatform.h"
#include "game/rules/MapStep.h"

namespace game {

engine::Node* RoomPlatform::Platform() const { return node() ? node()->Parent() : nullptr; }

Vector2 RoomPlatform::TriggerPosition() const {
  const DataHero& hero = env_->records.dataHero;
  const engine::Node* platform = Platform();
  Vector2 p = platform ? platform->transform.position : Vector2{};
  // StandartPlatform's stored position takes precedence over the transform, as in MovomentHero.
  if (platform)
    if (auto* standart = platform->GetComponent<StandartPlatform>()) p = standart->platformPosition;
  return p + Vector2{hero.offsetX, hero.offsetY};
}

bool RoomPlatform::HeroOn(Vector2 trigger) const {
  return rules::SamePosition(env_->records.dataHero.heroPosition, trigger);
}

void RoomPlatform::OpenAfterFade(std::function<void()> open) {
  env_->QuickFade();
  // The callback is moved into the coroutine, which keeps it alive through the wait.
  StartRoutine(FadeThenOpen(std::move(open)), "Room.Open");
}

engine::Routine RoomPlatform::FadeThenOpen(std::function<void()> open) {
  co_await engine::Wait(kWindowDelaySeconds);
  if (open) open();
}

}  // namespace game
