// The hero's scrolling card row: snap points measured from the page template and adjusted by
// hero, whether the row scrolls at all, the fixed-step snapping to the nearest point, and the
// end-of-turn send-off of the table's cards.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Curve.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleEnvironment.h"

namespace game {

class Cards;

// The row's scroll view: whether it takes drags, whether it coasts after a release, and its
// horizontal speed (canvas units a second).
struct ScrollViewState {
  bool enabled = true;
  bool inertia = true;
  float velocityX = 0.f;
  float decelerationRate = 0.135f;
};

// The row takes the player's touch: down and up hold and release it, a drag moves it, and after
// the release it coasts and snaps to the nearest point.
class ScrollCards : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  explicit ScrollCards(BattleEnv env) : env_(std::move(env)) {}

  int CountPoint = 3;
  int OffsetX = 0;
  float SnapSpeed = 10.f;
  float StopInertia = 60.f;
  ScrollViewState scrollInertia;
  // The page template: position of page 0 and page width.
  engine::Vec2 standartPagePosition;
  float standartPageWidth = 660.f;
  int selectedID = 0;
  bool isScroll = false;
  engine::AnimationCurve SpeedEndOfTurn = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<Cards> cards;
  std::vector<engine::Ref<engine::Node>> NowCardsEnemy;
  engine::Ref<engine::Node> contentRect;
  std::vector<engine::Vec2> posPans;
  engine::Vec2 SnapVector;
  int CountCards = 0;
  bool ActivScroll = false;

  const std::vector<engine::Vec2>& PosBinding() const { return posPans; }
  // Bound to touch down (true) and up (false) on the row.
  void Scrolling(bool scroll);
  // A drag of the row by `deltaX` canvas units over `seconds`.
  void DragRow(float deltaX, float seconds);
  // Whether a drag moves the row now: it scrolls, and the hero's side is shown and not flipping.
  bool TakesDrags() const;
  void ClearCards(bool isHero);
  void DestroyCards();
  // Measures the snap points and decides whether the row scrolls (when the row becomes active).
  void MeasurePoints();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  engine::Routine SendAway(engine::Ref<engine::Node> element, bool isHero);
  BattleEnv env_;
};

}  // namespace game
