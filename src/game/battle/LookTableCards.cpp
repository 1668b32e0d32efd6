/*
 * Switches the table between the hero's and the enemy's cards in two equal vertical slides,
 * resetting the row's x between them. Toggle picks the direction from showingEnemy_ and ignores
 * calls while flipping_ is set, which lasts until Flip has finished its waits.
 */
#include "game/battle/LookTableCards.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Animator.h"
#include "game/battle/UICounter.h"
#include "game/battle/Cards.h"

namespace game {

void LookTableCards::LookTable_Enemy() { StartRoutine(Flip(true), "Table.Flip"); }
void LookTableCards::LookTable_Hero() { StartRoutine(Flip(false), "Table.Flip"); }

void LookTableCards::Toggle() {
  if (flipping_) return;
  if (showingEnemy_)
    LookTable_Hero();
  else
    LookTable_Enemy();
}

engine::Routine LookTableCards::MoveAll(float dy) {
  struct Moving {
    engine::Ref<engine::Node> node;
    engine::Vec2 start;
  };
  std::vector<Moving> moving;
  // Start positions are taken once and each frame interpolates from them, so rounding does not
  // build up over the slide.
  if (folderCards)
    for (const auto& child : folderCards->Children())
      if (child->Name() != "Panel(Clone)" && !child->DestroyRequested())
        moving.push_back({child.get(), child->transform.position});
  float t = 0.f;
  while (true) {
    t += runtime().time.deltaTime;
    for (auto& m : moving)
      if (m.node) m.node->transform.position = engine::Vec2::Lerp(m.start, m.start + engine::Vec2{0.f, dy}, speedTable.Evaluate(t));
    // Tested after the move, so the frame that reaches 1 is still applied.
    if (t >= 1.f) break;
    co_await engine::NextFrame();
  }
}

engine::Routine LookTableCards::Flip(bool toEnemy) {
  flipping_ = true;
  if (toEnemy) {
    if (uiCounter) uiCounter->OnBtnEndOfTurn();
    // Written after OnBtnEndOfTurn, so this value stands whatever that call did to the button. The
    // way back keeps the same order.
    if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = false;
  }
  const float dy = toEnemy ? -kStep : kStep;
  co_await MoveAll(dy);
  co_await engine::Wait(0.4);
  co_await engine::NextFrame();
  if (folderCards) folderCards->transform.position.x = Cards::kRowStartX;
  co_await engine::Wait(0.1);
  co_await MoveAll(dy);
  if (BtnTables) BtnTables->Play(toEnemy ? "Btn_LookHero_Start" : "Btn_LookEnemy_Start");
  showingEnemy_ = toEnemy;
  if (!toEnemy) {
    co_await engine::Wait(0.3);
    if (uiCounter) uiCounter->OnBtnEndOfTurn();
    if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = true;
  }
  flipping_ = false;
}

}  // namespace game
