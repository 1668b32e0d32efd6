/*
 * Turns a tap on a platform into the hero's destination in the shared DataHero record; taps are
 * ignored while the camera's click flag is set.
 */
#include "game/map/StandartPlatform.h"

#include "engine/core/Node.h"
#include "game/map/DynamicCamera.h"
#include "game/map/MapEnvironment.h"

namespace game {

void StandartPlatform::Awake() { platformPosition = node()->transform.position; }

void StandartPlatform::SetPos() {
  if (dynamicCamera && dynamicCamera->click) return;
  dataHero.heroMovement = platformPosition + Vector2{dataHero.offsetX, dataHero.offsetY};
  dataHero.finishPlatform = objects_.HandleOf(node());
}

// Goes by the first letter of the node's name alone; an empty name is no enemy.
bool StandartPlatform::IsEnemyPlatform(const engine::Node& platform) {
  return !platform.Name().empty() && platform.Name()[0] == 'E';
}

}  // namespace game
