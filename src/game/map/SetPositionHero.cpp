/*
 * Places the hero and the camera when a level map becomes active. Awake works out both positions
 * once from the start platform, and OnEnable then writes them to the hero's component, the shared
 * DataHero record and the camera. The start platform and its neighbour list must therefore be
 * filled in before Awake runs.
 */
#include "game/map/SetPositionHero.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/map/MovomentHero.h"
#include "game/map/StandartPlatform.h"

namespace game {

namespace {
constexpr float kMapUnitsPerCameraUnit = 100.f;
constexpr float kHeroRaise = 100.f;
// The camera starts this far above the start platform, so the way ahead fills the screen.
constexpr float kCameraRaise = 5.f;
}  // namespace

void SetPositionHero::Awake() {
  const engine::Node* start = _startPlatform.Get();
  // Without a start platform the origin stands in for it, which puts the hero at (0, 100) and the
  // camera at (0, 5).
  const Vector2 p = start ? start->transform.position : Vector2{};
  if (start)
    if (auto* s = start->GetComponent<StandartPlatform>()) _newListPlatforms = s->platforms;
  // The platform is in map units, the camera in hundredths of them. A start platform at (250, 300)
  // gives camera (2.5, 8) and hero (250, 400).
  _newPosCamera = p / kMapUnitsPerCameraUnit + engine::Vec2{0.f, kCameraRaise};
  _posHero = p + Vector2{0.f, kHeroRaise};
  mainBackGround = map_->background;
}

void SetPositionHero::OnEnable() {
  SetNewPlatformHero();
  MapEnvironment& env = *env_;
  DataHero& hero = env.records.dataHero;
  // Position and destination are set to the same point, so a destination chosen on the map before
  // does not carry over.
  hero.heroPosition = hero.heroMovement = _posHero;
  if (env.movomentHero) env.movomentHero->PlaceFigure(_posHero);
  SetStandartParametersForMap();
}

void SetPositionHero::SetNewPlatformHero() {
  MapEnvironment& env = *env_;
  if (auto* hero = env.movomentHero.Get()) {
    // All three platform references move to this map together, and the walked platforms are
    // forgotten, because they belong to the map the hero has left.
    hero->startPlatform = hero->gabPlatform = hero->finishPlatform = _startPlatform;
    hero->ListStartPlatform = _newListPlatforms;
    hero->oldPlatforms.clear();
  }
  const MapPlatformHandle handle = env.objects.HandleOf(_startPlatform.Get());
  env.records.dataHero.startPlatform = env.records.dataHero.finishPlatform = handle;
}

void SetPositionHero::SetStandartParametersForMap() {
  DynamicCamera* camera = env_->camera.Get();
  if (!camera) return;
  const MapBounds& b = map_->bounds;
  // The bounds go through the same division as the camera's position: an xMax of 1200 becomes 12.
  camera->restrictionsX_Min = b.xMin / kMapUnitsPerCameraUnit;
  camera->restrictionsX_Max = b.xMax / kMapUnitsPerCameraUnit;
  camera->restrictionsY_Min = b.yMin / kMapUnitsPerCameraUnit;
  camera->restrictionsY_Max = b.yMax / kMapUnitsPerCameraUnit;
  camera->PlaceAt(_newPosCamera);
  if (engine::Node* background = camera->mainBackGround.Get()) {
    // An empty picture name leaves the sprite that the background already has.
    if (auto* sprite = background->GetComponent<engine::SpriteRenderer>(); sprite && !mainBackGround.empty())
      sprite->sprite = mainBackGround;
    if (_needHideBackground) background->SetActive(false);
  }
}

}  // namespace game
