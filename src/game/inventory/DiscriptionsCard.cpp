/*
 * Slides a card's large view into a panel, rocks it while it is shown, and slides it out again.
 * Three routines share the state: move_ and rock_ animate nowCard, and close_ waits, stops both
 * and clears the panel. Opening during a pending close cancels that close first, or it would
 * remove the new view.
 */
#include "game/inventory/DiscriptionsCard.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/inventory/CardView.h"

namespace game {

using engine::Vec2;

bool DiscriptionsCard::IsTop(const engine::Node* onPanel) const { return onPanel && onPanel->Name() == kTopPanelName; }

void DiscriptionsCard::RemoveViews(engine::Node& fromPanel) {
  for (const auto& child : fromPanel.Children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

void DiscriptionsCard::StartDiscriptions() {
  if (!panel || !itemCard || !node()->ActiveInHierarchy()) return;
  // Opening again before a close has finished: the old view goes now, the new one stays.
  if (close_) {
    StopRoutine(close_);
    // Uses the old view's own parent, because panel may have been pointed elsewhere since that
    // view was built.
    if (nowCard && nowCard->Parent()) RemoveViews(*nowCard->Parent());
  }
  // Stopped before the handles are overwritten; otherwise the old routines would run on with
  // nothing left to stop them by.
  StopRoutine(move_);
  StopRoutine(rock_);
  // The sign mirrors the motion: a top panel's view enters from +kOutsideY and rests at +kRestY,
  // any other panel's uses the negatives.
  const float side = IsTop(panel.Get()) ? 1.f : -1.f;
  engine::Node* view = BuildCardView(*panel, *itemCard, dataCards.PatternOf(*itemCard), localization_);
  view->transform.position = {0.f, side * kOutsideY};
  if (itemCard->SizeIcon() == 2) view->transform.scale = {kTallCardScale, kTallCardScale};
  view->transform.rotation = kRockDegrees;
  nowCard = view;
  move_ = StartRoutine(Move(view, side * kRestY), "description move");
  rock_ = StartRoutine(Rock(view), "description rock");
}

void DiscriptionsCard::EndDiscriptions() {
  if (!panel || !node()->ActiveInHierarchy() || close_) return;
  StopRoutine(move_);
  if (nowCard) move_ = StartRoutine(Move(nowCard, (IsTop(panel.Get()) ? 1.f : -1.f) * kOutsideY), "description leave");
  // The panel is handed over now, so the one being left is cleared even if panel changes during
  // the wait.
  close_ = StartRoutine(Close(panel), "description close");
}

engine::Routine DiscriptionsCard::Move(engine::Ref<engine::Node> view, float targetY) {
  const Vec2 target{0.f, targetY};
  float t = 0.f;
  while (t < 1.f) {
    co_await engine::NextFrame();
    // The view can be destroyed while the routine is suspended, so it is tested after each wait
    // and before use.
    if (!view) co_return;
    t += runtime().time.deltaTime;
    // Interpolates from the current position, not a stored start, so a leave that interrupts an
    // entry continues from where the view is.
    view->transform.position = Vec2::Lerp(view->transform.position, target, speedCurve.Evaluate(t));
  }
}

engine::Routine DiscriptionsCard::Rock(engine::Ref<engine::Node> view) {
  float from = kRockDegrees;
  float to = -kRockDegrees;
  while (view) {
    for (float t = 0.f; t < 1.f;) {
      co_await engine::NextFrame();
      if (!view) co_return;
      t += runtime().time.deltaTime;
      view->transform.rotation = engine::math::Lerp(from, to, speedCurve.Evaluate(t));
    }
    // Swapping the ends makes each one-second swing begin at the angle where the last was heading.
    std::swap(from, to);
  }
}

engine::Routine DiscriptionsCard::Close(engine::Ref<engine::Node> closingPanel) {
  co_await engine::Wait(kCloseSeconds);
  StopRoutine(move_);
  StopRoutine(rock_);
  if (closingPanel) {
    RemoveViews(*closingPanel);
    closingPanel->SetActive(false);
  }
  nowCard.Reset();
}

}  // namespace game
