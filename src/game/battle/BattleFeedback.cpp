/*
 * Animates the answers to blows as routines that advance by frame time. Show creates a label that
 * Rise lifts, fades and destroys, while Shake and Fall move and tint the enemy's figure. Both
 * figure animations work from figureHome_, the position RememberFigure stores once, so repeated
 * hits do not make the figure drift. Fall leaves the figure invisible until ResetEnemyFigure
 * restores it, which OnEnable does at each opening.
 */
#include "game/battle/BattleFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace game {

namespace {

engine::Color KindColour(BattleFeedback::Kind kind) {
  switch (kind) {
    case BattleFeedback::Kind::Damage: return engine::Color::Hex(0xff5a4a);
    case BattleFeedback::Kind::Blocked: return engine::Color::Hex(0x8cc8ff);
    case BattleFeedback::Kind::Heal: return engine::Color::Hex(0x7be07b);
    case BattleFeedback::Kind::Poison: return engine::Color::Hex(0xb8e04a);
    case BattleFeedback::Kind::Word: break;
  }
  return engine::Color::Hex(0xf5d67a);
}

}  // namespace

void BattleFeedback::OnEnable() { ResetEnemyFigure(); }

// Only the first call with a figure stores its position. Reading it again later could take a point
// in the middle of a shake as the resting place.
void BattleFeedback::RememberFigure() {
  if (figureKnown_ || !enemyFigure) return;
  figureHome_ = enemyFigure->node()->transform.position;
  figureKnown_ = true;
}

void BattleFeedback::Show(bool onHero, Kind kind, const std::string& text) {
  if (text.empty()) return;
  // Numbers shown together step sideways, so two blows in a row stay readable.
  static constexpr float kSideways[3] = {0.f, 130.f, -130.f};
  // Successive labels start at 0, +130 and -130 from the anchor, then repeat; both sides share the
  // counter.
  const float sideways = kSideways[sequence_++ % 3];
  const engine::Vec2 at = (onHero ? heroAnchor : enemyAnchor) + engine::Vec2{sideways, 0.f};
  engine::Node* label = node()->CreateChild("Float_" + text, at, {360.f, 90.f});
  auto* words = label->AddComponent<engine::Text>(text, kind == Kind::Word ? 56.f : 72.f, KindColour(kind));
  words->bold = true;
  words->outline = engine::Color::Black();
  // A floating label must not catch taps meant for the controls beneath it.
  label->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  if (IsActiveAndEnabled()) StartRoutine(Rise(label), "Feedback.Rise");
}

// The climb slows towards the top: halfway through the time the label is already 97.5 of 130 units
// up. It stays opaque for the first 60% and then fades evenly, so at 80% its alpha is 0.5.
engine::Routine BattleFeedback::Rise(engine::Ref<engine::Node> label) {
  const engine::Vec2 start = label->transform.position;
  float t = 0.f;
  while (label && t < kRiseSeconds) {
    t += runtime().time.deltaTime;
    const float k = std::clamp(t / kRiseSeconds, 0.f, 1.f);
    label->transform.position = start + engine::Vec2{0.f, kRiseDistance * (1.f - (1.f - k) * (1.f - k))};
    if (auto* group = label->GetComponent<engine::CanvasGroup>()) group->alpha = k < 0.6f ? 1.f : (1.f - k) / 0.4f;
    co_await engine::NextFrame();
  }
  if (label) label->Destroy();
}

void BattleFeedback::HitEnemyFigure() {
  if (!enemyFigure || !IsActiveAndEnabled()) return;
  RememberFigure();
  StartRoutine(Shake(), "Feedback.Shake");
}

engine::Routine BattleFeedback::Shake() {
  engine::Ref<engine::Image> figure = enemyFigure;
  const float seconds = 0.4f;
  float t = 0.f;
  while (figure && t < seconds) {
    t += runtime().time.deltaTime;
    const float k = std::clamp(t / seconds, 0.f, 1.f);
    // Four full swings whose reach shrinks from 22 units to 0. Green and blue start near 0.4 and
    // return to 1, so the red flash fades along with the swing.
    const float sway = std::sin(k * 6.2832f * 4.f) * 22.f * (1.f - k);
    figure->node()->transform.position = figureHome_ + engine::Vec2{sway, 0.f};
    const float red = 1.f - 0.6f * (1.f - k);
    figure->color = {1.f, red, red, figure->color.a};
    co_await engine::NextFrame();
  }
  if (figure) {
    figure->node()->transform.position = figureHome_;
    figure->color = {1.f, 1.f, 1.f, figure->color.a};
  }
}

void BattleFeedback::DefeatEnemyFigure() {
  if (!enemyFigure || !IsActiveAndEnabled()) return;
  RememberFigure();
  // A shake still running would keep writing the figure's position and colour against the fall, so
  // it is stopped first.
  StopAllRoutines();
  StartRoutine(Fall(), "Feedback.Fall");
}

engine::Routine BattleFeedback::Fall() {
  engine::Ref<engine::Image> figure = enemyFigure;
  const float seconds = 1.2f;
  float t = 0.f;
  while (figure && t < seconds) {
    t += runtime().time.deltaTime;
    const float k = std::clamp(t / seconds, 0.f, 1.f);
    // Squaring k makes the fall speed up: at half time the figure is 22.5 units down and turned by
    // -17.5 degrees, at the end 90 units and -70 degrees.
    figure->node()->transform.position = figureHome_ - engine::Vec2{0.f, 90.f * k * k};
    figure->node()->transform.rotation = -70.f * k * k;
    figure->color = {1.f, 1.f - 0.4f * k, 1.f - 0.4f * k, 1.f - k};
    co_await engine::NextFrame();
  }
}

void BattleFeedback::ResetEnemyFigure() {
  if (!enemyFigure) return;
  RememberFigure();
  enemyFigure->node()->transform.position = figureHome_;
  enemyFigure->node()->transform.rotation = 0.f;
  enemyFigure->color = engine::Color::White();
}

// Labels already marked for destruction are left out, although they may still be among the
// children.
std::vector<std::string> BattleFeedback::Floating() const {
  std::vector<std::string> out;
  for (const auto& child : node()->Children())
    if (!child->DestroyRequested())
      if (auto* text = child->GetComponent<engine::Text>()) out.push_back(text->text);
  return out;
}

}  // namespace game
