/*
 * Puts a coin in place of a platform's food and pays the hero once for standing there. Start hides
 * the platform's own picture and stores the trigger position, which LateUpdate tests each frame
 * until isActiv is set.
 */
#include "game/specials/ModMidasKnight.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/map/FoodPlatform.h"
#include "game/map/SetCounterMainMap.h"

namespace game {

void ModMidasKnight::Start() {
  if (auto* sprite = node()->GetComponent<engine::SpriteRenderer>()) sprite->color = sprite->color.WithAlpha(0.f);
  food_ = node()->GetComponent<FoodPlatform>();
  if (food_) {
    food_->switchedOff = true;
    vectorParentPlatform = food_->TriggerPosition();
  }
  if (coinTemplate) objParticle = coinTemplate.Instantiate(node(), kMarkerPosition);
}

void ModMidasKnight::LateUpdate() {
  if (isActiv || !food_ || !food_->HeroOn(vectorParentPlatform)) return;
  // Set before paying, since LateUpdate runs again next frame while the hero may still stand here.
  isActiv = true;
  env_->records.dataHero.Money += env_->random.Range(1, 4);
  if (env_->counters) env_->counters->UpdateCounters();
  env_->PlaySound(audioTakeMoney);
  StartRoutine(FadeAndGo(), "Midas.Fade");
}

engine::Routine ModMidasKnight::FadeAndGo() {
  auto* sprite = objParticle ? objParticle->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::Ref<engine::Node> marker = objParticle;
  float alpha = 1.f;
  // Alpha falls by 2 a second, so the fade takes about half a second. The marker is tested after
  // each frame because sprite belongs to it and must not be used once it is gone.
  while (alpha > 0.f && marker && sprite) {
    alpha = std::max(0.f, alpha - 2.f * runtime().time.deltaTime);
    sprite->color = sprite->color.WithAlpha(alpha);
    co_await engine::NextFrame();
  }
  co_await engine::Wait(0.5);
  node()->Destroy();
}

}  // namespace game
