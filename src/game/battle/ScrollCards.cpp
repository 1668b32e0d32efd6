/*
 * Moves the card row by touch and brings it to rest on a page. MeasurePoints must fill posPans
 * before FixedUpdate can snap, and it runs each time the row is enabled. Touch handlers set
 * isScroll and the speed; Update coasts at that speed while the row is not held, and FixedUpdate
 * ends the coasting and eases the row to the nearest point once it is slow enough. The remaining
 * methods empty the table, either by an animated send-off or at once.
 */
#include "game/battle/ScrollCards.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/battle/BattleMotion.h"
#include "game/battle/Cards.h"
#include "game/battle/LookTableCards.h"
#include "engine/ui/Graphics.h"
#include "game/data/CardLists.h"
#include "game/core/GameContext.h"

namespace game {

void ScrollCards::OnEnable() { MeasurePoints(); }

void ScrollCards::MeasurePoints() {
  posPans.clear();
  engine::Vec2 page = standartPagePosition;
  for (int j = 0; j < CountPoint; ++j) {
    if (j > 0) page.x += standartPageWidth + static_cast<float>(OffsetX);
    // Negated because the row moves left to show a page further right. With page 0 at x 0, a width
    // of 660 and no offset, the points are 0, -660 and -1320.
    posPans.push_back(-page);
  }
  CountCards = 0;
  for (const AssetItem* item : env_->records.dataInventory.Items_Parent)
    if (!IsEmptyCard(item)) ++CountCards;

  const auto& plot = env_->records.plot;
  const std::string hero = plot.nowHero ? plot.nowHero->Name_en() : env_->records.dataHero.Name_En;
  if (posPans.size() >= 3) {
    if (hero == "Knight" || hero == "Sharper") {
      // Doubling a point removes a page without changing the number of points. From 0, -660,
      // -1320, up to two cards give -660, -660, -1320; three or four give -660, -1320, -1320; more
      // keep all three.
      if (CountCards <= 2) {
        posPans[0] = posPans[1];
      } else if (CountCards <= 4) {
        posPans[0] = posPans[1];
        posPans[1] = posPans[2];
      }
    } else if (hero == "Enchantress") {
      // Her default card stands where the others' does (after the table's cards), so her row
      // snaps to the same two pages: the table's cards, and the page that holds the default card.
      posPans[0] = posPans[1];
      posPans[1] = posPans[2];
    }
  }
  // Outside a story the row can scroll for every hero. Inside one, a hero not named below keeps
  // the flag as it was.
  if (!plot.nowStory) {
    ActivScroll = true;
  } else if (hero == "Knight" || hero == "Sharper") {
    ActivScroll = CountCards > 2;
    scrollInertia.enabled = ActivScroll;
  } else if (hero == "Enchantress") {
    ActivScroll = true;
  }
  // The row's current height is kept here, and snapping writes it back as y.
  if (contentRect) SnapVector = contentRect->transform.position;
}

void ScrollCards::Scrolling(bool scroll) {
  isScroll = scroll;
  // FixedUpdate switches coasting off when the row settles, so a new touch has to switch it on
  // again.
  if (scroll) scrollInertia.inertia = true;
}

void ScrollCards::DragRow(float deltaX, float seconds) {
  if (!scrollInertia.enabled || !contentRect) return;
  contentRect->transform.position.x += deltaX;
  // The last drag step sets the release speed: 20 units in 0.02 s leave the row coasting at 1000
  // units a second.
  if (seconds > 0.f) scrollInertia.velocityX = deltaX / seconds;
}

bool ScrollCards::TakesDrags() const {
  if (!ActivScroll || !scrollInertia.enabled || !contentRect) return false;
  const auto* look = contentRect->GetComponent<LookTableCards>();
  return !look || (!look->ShowingEnemy() && !look->Flipping());
}

void ScrollCards::OnPointerDown(engine::PointerEventData&) {
  if (TakesDrags()) Scrolling(true);
}

// Releases without asking TakesDrags, so a row that stops taking drags in the middle of a touch is
// not left held.
void ScrollCards::OnPointerUp(engine::PointerEventData&) { Scrolling(false); }

void ScrollCards::OnBeginDrag(engine::PointerEventData&) {
  if (TakesDrags()) Scrolling(true);
}

void ScrollCards::OnDrag(engine::PointerEventData& data) {
  if (!TakesDrags()) return;
  // Pointer motion is in screen pixels; the row moves in canvas units.
  float scale = 1.f;
  for (const engine::Node* n = node(); n; n = n->Parent())
    if (const auto* canvas = n->GetComponent<engine::Canvas>()) {
      // The nearest canvas decides: at a scale factor of 2, a 30-pixel motion moves the row 15
      // units.
      if (canvas->scaleFactor > 0.f) scale = canvas->scaleFactor;
      break;
    }
  // Time is floored at a sixtieth of a second, so a very short frame cannot turn a small motion
  // into a huge speed.
  DragRow(data.delta.x / scale, std::max(runtime().time.deltaTime, 1.f / 60.f));
}

void ScrollCards::OnEndDrag(engine::PointerEventData&) { Scrolling(false); }

void ScrollCards::Update() {
  if (!contentRect || isScroll) return;
  if (!scrollInertia.inertia || !scrollInertia.enabled) {
    scrollInertia.velocityX = 0.f;
    return;
  }
  const float dt = runtime().time.deltaTime;
  contentRect->transform.position.x += scrollInertia.velocityX * dt;
  // The rate is the share of speed left after one second, so the slowdown does not depend on frame
  // rate: at 0.135, a speed of 1000 falls to 135 in a second.
  scrollInertia.velocityX *= std::pow(scrollInertia.decelerationRate, dt);
  if (std::fabs(scrollInertia.velocityX) < 1.f) scrollInertia.velocityX = 0.f;
}

void ScrollCards::FixedUpdate() {
  if (!ActivScroll || !contentRect || posPans.empty()) return;
  const int points = std::min(CountPoint, static_cast<int>(posPans.size()));
  float x = contentRect->transform.position.x;
  // Points run from the largest x to the smallest, so this catches a released row at or beyond
  // either end.
  if ((x >= posPans[0].x || x <= posPans[static_cast<std::size_t>(points - 1)].x) && !isScroll)
    scrollInertia.inertia = false;
  selectedID = 0;
  // The strict comparison gives ties to the lower index, so of two doubled points the first is
  // selected.
  for (int j = 1; j < points; ++j)
    if (std::fabs(posPans[static_cast<std::size_t>(j)].x - x) <
        std::fabs(posPans[static_cast<std::size_t>(selectedID)].x - x))
      selectedID = j;
  const float speed = std::fabs(scrollInertia.velocityX);
  if (speed < StopInertia && !isScroll) scrollInertia.inertia = false;
  if (speed > StopInertia || isScroll) return;
  // The step is a smoothed share of the remaining distance. With SnapSpeed 10 and a fixed step of
  // 0.02 s, t is 0.2 and s is 0.104, so a row 100 units away is 89.6 away after one step.
  const float t = std::clamp(SnapSpeed * runtime().time.fixedDeltaTime, 0.f, 1.f);
  const float s = 3.f * t * t - 2.f * t * t * t;
  x = posPans[static_cast<std::size_t>(selectedID)].x * s + x * (1.f - s);
  contentRect->transform.position = {x, SnapVector.y};
  SnapVector.x = x;
}

void ScrollCards::ClearCards(bool isHero) {
  if (cards) {
    for (auto& card : cards->EnemyCards)
      if (card) card->Destroy();
    cards->EnemyCards.clear();
  }
  if (!contentRect) return;
  for (const auto& child : contentRect->Children())
    if (!child->DestroyRequested()) StartRoutine(SendAway(child.get(), isHero), "Cards.SendAway");
}

// The row's card first shifts 10 units one way, then 1750 the other. The reference is tested after
// each wait because the node can be destroyed during a move, for example by DestroyCards.
engine::Routine ScrollCards::SendAway(engine::Ref<engine::Node> element, bool isHero) {
  if (!element) co_return;
  engine::Vec2 p = element->transform.position;
  co_await MoveByCurve(element, {p.x, p.y + (isHero ? 10.f : -10.f)}, 4.f, SpeedEndOfTurn);
  if (!element) co_return;
  p = element->transform.position;
  co_await MoveByCurve(element, {p.x, p.y + (isHero ? -1750.f : 1750.f)}, 1.4f, SpeedEndOfTurn);
  if (element) element->Destroy(0.25f);
}

void ScrollCards::DestroyCards() {
  if (contentRect)
    for (const auto& child : contentRect->Children()) child->Destroy();
  if (cards && cards->_container)
    for (const auto& child : cards->_container->Children())
      for (int i = 0; i <= 5; ++i)
        if (child->Name() == "Card_" + std::to_string(i)) child->Destroy();
}

}  // namespace game
