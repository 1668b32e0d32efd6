/*
 * Keeps one chosen die and one focused card, and turns taps and keys into the calls a drag would
 * make. A die enters the choice through Choose and leaves it when it is placed, dropped or no
 * longer movable, which is tested again at placement and in LateUpdate. The focus order is rebuilt
 * from the table at each query instead of being stored, so cards that come and go need no
 * bookkeeping. LateUpdate also lays the two rings over their targets.
 */
#include "game/battle/PlacementChoice.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/Cards.h"
#include "game/battle/CellCards.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"

namespace game {

// Null both when no node carries the tag and when the tagged node has no such component, so
// callers test the result.
PlacementChoice* PlacementChoice::Of(engine::Runtime& runtime) {
  engine::Node* holder = runtime.FindWithTag(kTag);
  return holder ? holder->GetComponent<PlacementChoice>() : nullptr;
}

void PlacementChoice::OnEnable() { node()->SetTag(kTag); }
void PlacementChoice::OnDisable() { chosen_ = nullptr; }

// The parent test is what tells a die in the pool from one already lying on a card: only a child
// of its own pool folder counts as movable.
bool PlacementChoice::Movable(const DragDropForBattle& die) {
  return die.isHero && !die.leaving && die.IsActiveAndEnabled() && !DragDropForBattle::MarkOn(die.Lock) &&
         die._dicey && die.node()->Parent() == die._FolderDicey.Get();
}

bool PlacementChoice::Choose(DragDropForBattle& die) {
  // Tested before Movable, so the choice can be dropped even if the die has become locked or has
  // left the pool since it was chosen.
  if (chosen_.Get() == &die) {
    chosen_ = nullptr;
    return true;
  }
  if (!Movable(die)) return false;
  chosen_ = &die;
  return true;
}

bool PlacementChoice::PlaceOn(ActivationCards& card) {
  DragDropForBattle* die = chosen_.Get();
  if (!die || !card.IsHeroCard()) return false;
  // The die may have changed since it was chosen, and LateUpdate may not have run since then.
  if (!Movable(*die)) {
    chosen_ = nullptr;
    return false;
  }
  CellCards* cell = card.cell ? card.cell.Get() : card.node()->GetComponentInChildren<CellCards>();
  if (!cell) return false;
  // The same three calls a drag makes: lift (a burning die burns here too), drop, let go.
  const BattlePointer pointer{0, die->node()->WorldPosition(), {}, die->node()};
  die->OnBeginDrag(pointer);
  cell->OnDrop(pointer);
  // Letting go comes last, so the parent test below sees where the die finally rests.
  die->OnEndDrag(pointer);
  if (die->node()->Parent() != die->_FolderDicey.Get()) chosen_ = nullptr;  // it went onto the card
  // True even when the slot refused the die: the tap counts as used, so OpenBattleCardDescription
  // neither drops the choice nor opens the card.
  return true;
}

std::vector<ActivationCards*> PlacementChoice::FocusOrder() const {
  std::vector<ActivationCards*> order;
  Cards* cards = battle ? battle->FolderCard() : nullptr;
  if (!cards) return order;
  const auto add = [&order](engine::Node* n) {
    if (!n || n->DestroyRequested() || !n->ActiveInHierarchy()) return;
    if (auto* activation = n->GetComponent<ActivationCards>()) order.push_back(activation);
  };
  for (const auto& card : cards->AllHeroCards()) add(card.Get());
  // Added last, and the sort is stable, so at an equal x the default card comes after the others.
  add(cards->ObjDefaultCards());
  // Left to right as they lie on the table, so the arrows move the way they point.
  std::stable_sort(order.begin(), order.end(), [](ActivationCards* a, ActivationCards* b) {
    return a->node()->WorldPosition().x < b->node()->WorldPosition().x;
  });
  return order;
}

ActivationCards* PlacementChoice::Focused() const {
  const auto order = FocusOrder();
  if (order.empty()) return nullptr;
  // The remembered card counts only while it is in the current order. It is not forgotten when it
  // is absent, so the focus returns to it if it is shown again.
  if (ActivationCards* kept = focused_.Get(); kept && std::find(order.begin(), order.end(), kept) != order.end())
    return kept;
  return order.front();
}

int PlacementChoice::FocusIndex() const {
  const auto order = FocusOrder();
  const auto it = std::find(order.begin(), order.end(), Focused());
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void PlacementChoice::MoveFocus(int step) {
  const auto order = FocusOrder();
  const int count = static_cast<int>(order.size());
  if (count == 0) return;
  const int at = std::max(FocusIndex(), 0);
  // The remainder of a negative number is negative in C++, hence the added count. With 4 cards, a
  // step of -1 from index 0 gives -1, then 3, the last card; a step of 1 from index 3 gives 4,
  // then 0.
  focused_ = order[static_cast<std::size_t>(((at + step) % count + count) % count)];
}

bool PlacementChoice::ChooseSlot(int slot) {
  Dicey* dice = battle ? battle->FolderDice() : nullptr;
  if (!dice) return false;
  for (DragDropForBattle* die : dice->Dice())
    if (die->isHero && die->Slot() == slot) {
      if (chosen_.Get() == die) return true;  // the key chooses; it never drops the choice
      return Choose(*die);
    }
  return false;
}

bool PlacementChoice::HandleKey(std::string_view key) {
  if (!IsActiveAndEnabled() || !battle) return false;
  // Keys 1 to 6 stand for slots 0 to 5. The result is false when no hero die lies in that slot or
  // the die cannot be moved.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
    focusShown_ = true;
    return ChooseSlot(key[0] - '1');
  }
  if (key == "Tab" || key == "Right" || key == "Down") {
    focusShown_ = true;
    MoveFocus(1);
    return true;
  }
  if (key == "Left" || key == "Up") {
    focusShown_ = true;
    MoveFocus(-1);
    return true;
  }
  if (key == "Return" || key == "Space" || key == "Keypad Enter") {
    // The end of the battle: Enter takes the prize (or leaves the lost battle, opens the episode).
    for (const char* name : {"Btn_Take_Prize", "Btn_EndBattle", "Btn_NewEpisode"})
      if (engine::Node* shown = node()->FindDeep(name); shown && shown->ActiveInHierarchy())
        if (auto* button = shown->GetComponent<engine::Button>()) return button->Click();
    // Set before placing, so the ring appears on the first press even if no die is chosen and
    // PlaceOn returns false.
    focusShown_ = true;
    ActivationCards* card = Focused();
    return card && PlaceOn(*card);
  }
  if (key == "E") {
    engine::Button* end = battle->btnEndOfTurn.Get();
    return end && end->node()->ActiveInHierarchy() && end->Click();
  }
  if (key == "F") {
    engine::Button* flip = battle->btnLookEnemyCard.Get();
    return flip && flip->node()->ActiveInHierarchy() && flip->Click();
  }
  return false;
}

void PlacementChoice::LateUpdate() {
  // A chosen die that left the pool (played, cleared at the end of the turn) is no longer chosen.
  if (DragDropForBattle* die = chosen_.Get(); die && !Movable(*die)) chosen_ = nullptr;
  const auto follow = [](engine::Node* ring, engine::Node* target, float margin) {
    if (!ring) return;
    ring->SetActive(target != nullptr);
    if (!target) return;
    ring->SetWorldPosition(target->WorldPosition());
    const engine::Rect bounds = target->WorldBounds();
    const engine::Rect parent = ring->Parent() ? ring->Parent()->WorldBounds() : bounds;
    // World bounds are converted to the parent's own units, because the ring's size is given in
    // them. If the parent is 1000 units wide and covers 500 in the world, the scale is 2, and a
    // 100 by 150 target with a margin of 22 gets a 222 by 322 ring. A parent of zero width leaves
    // the scale at 1.
    const float scale = parent.Width() > 0.f && ring->Parent() ? ring->Parent()->transform.size.x / parent.Width() : 1.f;
    ring->transform.size = engine::Vec2{bounds.Width(), bounds.Height()} * scale + engine::Vec2{margin, margin};
  };
  follow(chosenRing.Get(), chosen_ ? chosen_->node() : nullptr, 22.f);
  // The focus ring is hidden while the enemy attacks, but focusShown_ stays set, so it comes back
  // by itself afterwards.
  const bool heroTurn = !(battle && battle->attackEnemy && battle->attackEnemy->Attacking());
  ActivationCards* focused = focusShown_ && heroTurn ? Focused() : nullptr;
  follow(focusRing.Get(), focused ? focused->node() : nullptr, 26.f);
}

}  // namespace game
