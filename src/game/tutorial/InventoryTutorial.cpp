/*
 * Prepares the backpack's cells and cards for the lesson. Cells are found by name under the open
 * window, so window must be set before SearchCell or DisableCard; Cellisfull then reads the target
 * that SearchCell stored.
 */
#include "game/tutorial/InventoryTutorial.h"

#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/data/DataInventory.h"

namespace game {

engine::Node* InventoryTutorial::Cell(const char* name) const {
  if (!window) return nullptr;
  engine::Node* found = nullptr;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    // Depth-first search that stops at the first match; the parent's name is checked too, so a
    // cell of the same name elsewhere is passed over.
    for (std::size_t i = 0; i < n.ChildCount() && !found; ++i) {
      engine::Node* child = n.GetChild(i);
      if (child->Name() == name && child->Parent() && child->Parent()->Name() == "Parent_Container")
        found = child;
      else
        walk(*child);
    }
  };
  walk(*window);
  return found;
}

void InventoryTutorial::SearchCell() { targetCell = Cell("Cell_1"); }

void InventoryTutorial::DisableCard() {
  engine::Node* cell = Cell("Cell_0");
  if (!cell) return;
  for (std::size_t i = 0; i < cell->ChildCount(); ++i) {
    engine::Node* card = cell->GetChild(i);
    auto* group = card->GetComponent<engine::CanvasGroup>();
    if (!group) group = card->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
  }
}

void InventoryTutorial::OverridePosCard() {
  // Saved first, because the next line overwrites place 1.
  const AssetItem* old = DataInventory_.Items_Parent[1];
  DataInventory_.Items_Parent[1] = DataInventory_.Items_Parent[5];
  DataInventory_.Items_Children[0] = old;
}

// Stays false until SearchCell has found a cell.
bool InventoryTutorial::Cellisfull() const { return targetCell && targetCell->ChildCount() > 0; }

}  // namespace game
