// An effect icon beside a side's figure: shows its record's picture and number, appears (fade in,
// grow, glide to its place), fades out when the effect ends, and opens the effect's description
// when tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Curve.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace game {

class AssetEffect;
class ParametersEffects;

class TakeDataEffects : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr float kAppearSeconds = 0.8f;
  static constexpr float kGrowSeconds = 1.f;
  static constexpr float kGlideSeconds = 0.8f;

  AssetEffect* assetEffect = nullptr;  // the shared record of its kind and side (content-owned)
  engine::Ref<engine::Text> _textEffect;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<ParametersEffects> parametersEffects;
  engine::AnimationCurve CurveSpeed = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

  // Writes the value into the record and the number shown (the icon's Update value).
  void ShowValue(int value);
  // Bound to tapping the icon.
  void OpenDecriptionEffect();
  void OnPointerClick(engine::PointerEventData&) override { OpenDecriptionEffect(); }
  // Fades in where it was made, then grows and glides to `place`.
  void Appear(engine::Vec2 place);
  // Fades out (about 1 s) and removes the icon.
  void Disappear();
  bool Leaving() const { return leaving_; }

 private:
  engine::Routine AppearRoutine(engine::Vec2 place);
  engine::Routine DisappearRoutine();
  bool leaving_ = false;
};

}  // namespace game
