/*
 * Moves a card by taps through the same calls as a pointer drag: PlaceIn runs BeginDrag, the
 * cell's Drop and EndDrag in a row. The choice is kept in chosen_ between taps, and LateUpdate
 * places the ring from it. Of finds the component by the tag that OnEnable sets.
 */
#include "game/inventory/InventoryChoice.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/inventory/Cell.h"
#include "game/inventory/DragDropForInventory.h"

namespace game {

InventoryChoice* InventoryChoice::Of(engine::Runtime& runtime) {
  engine::Node* holder = runtime.FindWithTag(kTag);
  return holder ? holder->GetComponent<InventoryChoice>() : nullptr;
}

void InventoryChoice::OnEnable() { node()->SetTag(kTag); }

bool InventoryChoice::Tap(DragDropForInventory& card) {
  if (chosen_.Get() == &card) {
    chosen_ = nullptr;
    return false;
  }
  // A card in mid-drag is not chosen, and an earlier choice stays as it was.
  if (card.IsDragging()) return false;
  chosen_ = &card;
  return true;
}

bool InventoryChoice::PlaceIn(Cell& cell) {
  DragDropForInventory* card = chosen_.Get();
  if (!card) return false;
  chosen_ = nullptr;
  card->BeginDrag();
  if (!card->IsDragging()) return true;  // a stale card or another one dragged: nothing moves
  cell.Drop(card->node());
  card->EndDrag();
  return true;
}

void InventoryChoice::LateUpdate() {
  engine::Node* ring_ = ring.Get();
  if (!ring_) return;
  DragDropForInventory* card = chosen_.Get();
  // A card that is hidden loses the choice, so the ring goes with it.
  if (card && !card->node()->ActiveInHierarchy()) chosen_ = card = nullptr;
  ring_->SetActive(card != nullptr);
  if (!card) return;
  ring_->SetWorldPosition(card->node()->WorldPosition());
  // The card's pivot is its upper cell's centre: the ring stands over the whole card.
  const engine::Rect bounds = card->node()->WorldBounds();
  ring_->SetWorldPosition({bounds.Center().x, bounds.Center().y});
  const engine::Rect parent = ring_->Parent() ? ring_->Parent()->WorldBounds() : bounds;
  // Converts world size to the parent's units: a parent of size 1000 spanning 500 in the world
  // gives 2, so a card 100 wide gets a ring of 224.
  const float scale = parent.Width() > 0.f && ring_->Parent() ? ring_->Parent()->transform.size.x / parent.Width() : 1.f;
  ring_->transform.size = engine::Vec2{bounds.Width(), bounds.Height()} * scale + engine::Vec2{24.f, 24.f};
  ring_->SetAsLastSibling();
}

}  // namespace game
