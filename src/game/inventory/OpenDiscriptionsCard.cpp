/*
 * Decides what a click on an inventory card does. The click is offered to InventoryChoice first,
 * and OpenCard runs when the choice does not take it; OpenCard can also be called directly. The
 * card comes from the DragDropForInventory on the same node, and the panel from the letter in the
 * node's name.
 */
#include "game/inventory/OpenDiscriptionsCard.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/inventory/DiscriptionsCard.h"
#include "game/inventory/DragDropForInventory.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryChoice.h"
#include "game/inventory/InventoryGrid.h"

namespace game {

void OpenDiscriptionsCard::OnPointerClick(engine::PointerEventData&) {
  auto* drag = node()->GetComponent<DragDropForInventory>();
  // Without a choice object or a drag component there is nothing to choose with, so the click goes
  // straight to OpenCard.
  if (InventoryChoice* choice = InventoryChoice::Of(runtime()); choice && drag && choice->Tap(*drag)) return;
  OpenCard();
}

void OpenDiscriptionsCard::OpenCard() {
  auto* drag = node()->GetComponent<DragDropForInventory>();
  if (!drag || drag->IsDragging() || !drag->card || !drag->scriptInventory) return;
  Inventory& window = *drag->scriptInventory;
  if (!window.discriptionsCard) return;
  const char letter = grid::LetterFromItemName(node()->Name());
  engine::Node* panel = letter == grid::kTableLetter ? window.panelTop.Get()
                        : letter == grid::kBagLetter ? window.panelBotton.Get()
                                                     : nullptr;
  // A name with any other letter stops here, before the window has been changed.
  if (!panel) return;
  panel->SetActive(true);
  // StartDiscriptions takes no arguments, so the panel and the card are handed over before it.
  window.discriptionsCard->Panel(panel);
  window.discriptionsCard->Item(drag->card);
  window.discriptionsCard->StartDiscriptions();
  if (opened) opened();
}

}  // namespace game
