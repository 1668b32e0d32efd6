/*
 * Drives an effect icon: its number, its tap, and its way in and out. Appearing fades it in, then
 * grows it and glides it to its place; disappearing fades it out and destroys the node. Once
 * leaving_ is set it is not reset here, so a leaving icon ignores taps and further calls to
 * Disappear.
 */
#include "game/battle/TakeDataEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ParametersEffects.h"
#include "game/data/AssetEffect.h"

namespace game {

void TakeDataEffects::ShowValue(int value) {
  if (assetEffect) assetEffect->SetCountEffect(value);
  if (_textEffect) _textEffect->text = std::to_string(value);
}

void TakeDataEffects::OpenDecriptionEffect() {
  if (parametersEffects && assetEffect && !leaving_) parametersEffects->OpenDiscription(*assetEffect);
}

void TakeDataEffects::Appear(engine::Vec2 place) { StartRoutine(AppearRoutine(place), "Effect.Appear"); }

void TakeDataEffects::Disappear() {
  if (leaving_) return;
  leaving_ = true;
  // An unfinished appearance would go on writing the same alpha, so it is stopped before the
  // fade-out starts.
  StopAllRoutines();
  StartRoutine(DisappearRoutine(), "Effect.Disappear");
}

engine::Routine TakeDataEffects::AppearRoutine(engine::Vec2 place) {
  engine::Node* icon = node();
  icon->transform.scale = {0.5f, 0.5f};
  float t = 0.f;
  while (t < kAppearSeconds) {
    t += runtime().time.deltaTime;
    if (group) group->alpha = CurveSpeed.Evaluate(t / kAppearSeconds);
    co_await engine::NextFrame();
  }
  if (group) group->alpha = 1.f;
  icon->SetAsLastSibling();
  t = 0.f;
  // Runs for the longer of the two times.
  while (t < std::max(kGrowSeconds, kGlideSeconds)) {
    t += runtime().time.deltaTime;
    const float grow = std::clamp(CurveSpeed.Evaluate(t / kGrowSeconds), 0.f, 1.f);
    // Each frame covers a share of the gap that is left, not of the whole way, so the exact end
    // values are set after the loop.
    icon->transform.scale += (engine::Vec2{1.f, 1.f} - icon->transform.scale) * grow;
    const float glide = std::clamp(CurveSpeed.Evaluate(t / kGlideSeconds), 0.f, 1.f);
    icon->transform.position += (place - icon->transform.position) * glide;
    co_await engine::NextFrame();
  }
  icon->transform.scale = {1.f, 1.f};
  icon->transform.position = place;
}

engine::Routine TakeDataEffects::DisappearRoutine() {
  float alpha = 1.f;
  while (alpha > 0.f) {
    // Falls by elapsed seconds from 1, so the fade lasts about one second.
    alpha -= runtime().time.deltaTime;
    if (group) group->alpha = std::clamp(CurveSpeed.Evaluate(alpha), 0.f, 1.f);
    co_await engine::NextFrame();
  }
  node()->Destroy();
}

}  // namespace game
