/*
 * Fades the alpha of groups and graphics, with one routine for each target. The public calls
 * choose the direction and go through Begin, which stops the target's running fade and starts
 * Fade. fades_ ties a target's address to its routine handle.
 */
#include "game/presentation/StandartAnimationGame.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace game {

namespace {

// These overloads let the one Fade template serve both kinds: a group has its own alpha, a graphic
// keeps it in its colour.
float AlphaOf(const engine::CanvasGroup& g) { return g.alpha; }
float AlphaOf(const engine::Graphic& g) { return g.color.a; }
void SetAlpha(engine::CanvasGroup& g, float a) { g.alpha = a; }
void SetAlpha(engine::Graphic& g, float a) { g.color.a = a; }

}  // namespace

template <class T>
engine::Routine StandartAnimationGame::Fade(engine::Ref<T> target, float limit, float speed, bool up, bool settle) {
  if (!target) co_return;
  // The routine counts in its own copy, so an alpha written from outside during the fade is
  // overwritten at the next step.
  float a = AlphaOf(*target);
  if (up ? a >= limit : a <= limit) co_return;  // already there: nothing is written
  while (target) {
    const auto& time = runtime().time;
    // From 0 to 1 at speed 3 with 0.1 s frames the steps are 0.3, 0.6 and 0.9; the next would be
    // 1.2, so the fade ends at 0.9, or at 1 with settle.
    a += (up ? 1.f : -1.f) * speed * (unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    if (up ? a >= limit : a <= limit) {
      if (settle) SetAlpha(*target, limit);  // else the limit itself is not written
      co_return;
    }
    SetAlpha(*target, a);
    co_await engine::NextFrame();
  }
}

template <class T>
void StandartAnimationGame::Begin(engine::Ref<T> target, float limit, float speed, bool up, bool settle) {
  if (!target) return;
  const void* key = target.Get();
  if (auto it = fades_.find(key); it != fades_.end()) StopRoutine(it->second);
  // Ended fades are cleared out here, which keeps the map from growing with every target ever
  // faded.
  std::erase_if(fades_, [](const auto& entry) { return !entry.second.Running(); });
  // The old fade is already stopped by now, so on an inactive component the target keeps its
  // present alpha.
  if (!IsActiveAndEnabled()) return;
  fades_[key] = StartRoutine(Fade(std::move(target), limit, speed, up, settle), "StandartAnimationGame.Fade");
}

void StandartAnimationGame::EnableAlphaForCanvasGroup(engine::Ref<engine::CanvasGroup> group, float maxAlpha, float speedAlpha, bool settle) {
  Begin(std::move(group), maxAlpha, speedAlpha, true, settle);
}
void StandartAnimationGame::EnableAlphaForImage(engine::Ref<engine::Graphic> image, float maxAlpha, float speedAlpha, bool settle) {
  Begin(std::move(image), maxAlpha, speedAlpha, true, settle);
}
void StandartAnimationGame::EnableAlphaForText(engine::Ref<engine::Text> text, float maxAlpha, float speedAlpha, bool settle) {
  // As a Graphic, a text shares its key with fades begun through the image calls, so the two can't
  // run on it together.
  Begin(engine::Ref<engine::Graphic>(text), maxAlpha, speedAlpha, true, settle);
}
void StandartAnimationGame::DisableAlphaForCanvasGroup(engine::Ref<engine::CanvasGroup> group, float minAlpha, float speedAlpha, bool settle) {
  Begin(std::move(group), minAlpha, speedAlpha, false, settle);
}
void StandartAnimationGame::DisableAlphaForImage(engine::Ref<engine::Graphic> image, float minAlpha, float speedAlpha, bool settle) {
  Begin(std::move(image), minAlpha, speedAlpha, false, settle);
}
void StandartAnimationGame::DisableAlphaForText(engine::Ref<engine::Text> text, float minAlpha, float speedAlpha, bool settle) {
  Begin(engine::Ref<engine::Graphic>(text), minAlpha, speedAlpha, false, settle);
}

std::size_t StandartAnimationGame::Running() const {
  std::size_t n = 0;
  // An ended fade stays in the map until the next Begin, so the handles are asked instead of
  // taking the map's size.
  for (const auto& [key, handle] : fades_) n += handle.Running() ? 1 : 0;
  return n;
}

}  // namespace game
