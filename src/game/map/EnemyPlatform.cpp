/*
 * Waits for the hero to rest on the platform and then plays the opening of the battle. Update is
 * the trigger, and it loads the enemy's data before starting the StartBattle routine, which
 * spreads the remaining steps over several frames. The battle window is activated last, when the
 * records it may need are filled.
 */
#include "game/map/EnemyPlatform.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/map/MovomentHero.h"

namespace game {

void EnemyPlatform::Start() {
  RoomPlatform::Start();
  // A figure assigned before Start is kept; otherwise the room's own node is the one that steps
  // aside.
  if (!Enemy) Enemy = node();
  if (nameEnemy) nameEnemy->SetActive(false);
}

void EnemyPlatform::Update() {
  // The platform's position plus the offsets, read every frame: the offsets may change.
  vectorParentPlatform = TriggerPosition();
  if (isBattle || !HeroOnRoom()) return;
  // Set before the routine starts, so the following frames return early instead of starting a
  // second battle.
  isBattle = true;
  MapEnvironment& env = Env();
  if (env.movomentHero) {
    env.movomentHero->NowSprite = env.movomentHero->Mov_Down_Right;
    if (env.movomentHero->rect) env.movomentHero->rect->sprite = env.movomentHero->NowSprite;
  }
  env.records.dataEnemy.LoadData(*EnemyPattern);
  StartRoutine(StartBattle(), "EnemyPlatform.Battle");
}

engine::Routine EnemyPlatform::StartBattle() {
  MapEnvironment& env = Env();
  if (engine::Node* platform = Platform()) platform->SetName("S_platform");
  double t = 0.0;
  do {
    const float c = std::clamp(SpeedCurve.Evaluate(static_cast<float>(t)), 0.f, 1.f);
    if (Enemy) Enemy->transform.position.x += kStepApart * c;
    if (env.heroFigure) env.heroFigure->transform.position.x -= kStepApart * c;
    co_await engine::NextFrame();
    // Time is added after the frame has passed, so the first step reads the curve at 0 and the
    // body runs at least once.
    t += static_cast<double>(runtime().time.deltaTime);
  } while (t < kWindowDelaySeconds);
  env.QuickFade();
  // The same delay serves twice, for the stepping apart and again after the fade, so the window
  // opens roughly two delays after the hero stops.
  co_await engine::Wait(kWindowDelaySeconds);
  env.records.dataEnemy.Enemy = env.objects.HandleOf(Enemy.Get());
  DynamicCamera::CameraActive(false);
  if (env.battleWindow) env.battleWindow->SetActive(true);
}

}  // namespace game
