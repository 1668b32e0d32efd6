/*
 * Builds the window from the two card lists: one element per occupied place, with its drag
 * component given the cells and data it works on. OnEnable rebuilds everything through ShowGrids,
 * so the lists are the lasting state, while elements, cell flags and draggedCard follow from them.
 * Closing is passed to the opener on the parent node when there is one.
 */
#include "game/inventory/Inventory.h"

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/inventory/Cell.h"
#include "game/inventory/DragDropForInventory.h"
#include "game/inventory/InventoryCell.h"
#include "game/inventory/InventoryGrid.h"
#include "game/inventory/InventoryOpener.h"

namespace game {

namespace {
// Cell array entry i is the grid element's child number (count - 1 - i): the cells are kept in
// their element order reversed.
template <std::size_t N>
void FillCells(engine::Node* gridNode, std::array<engine::Ref<Cell>, N>& cells) {
  // Entries beyond the container's children stay null, which users of the arrays check for.
  cells = {};
  if (!gridNode) return;
  const std::size_t count = gridNode->ChildCount();
  // With six children, entry 0 is child 5 and entry 5 is child 0.
  for (std::size_t i = 0; i < N && i < count; ++i) cells[i] = gridNode->GetChild(count - 1 - i)->GetComponent<Cell>();
}
}  // namespace

void Inventory::OnEnable() {
  parentInventory = node()->Parent();
  ShowGrids();
}

void Inventory::ShowGrids() {
  FillCells(_container_Parent.Get(), cells_Parent);
  FillCells(_container_Children.Get(), cells_Children);
  // Deactivating a card that is still being dragged makes its OnDisable put it back into the list,
  // so this must happen before the lists are read below.
  for (auto& card : cards_Parent)
    if (card) { card->SetActive(false); card->Destroy(); }
  for (auto& card : cards_Children)
    if (card) { card->SetActive(false); card->Destroy(); }
  cards_Parent = {};
  cards_Children = {};
  draggedCard.Reset();
  // showGrid only ever sets flags, so those of the previous layout have to be cleared first.
  for (auto& cell : cells_Parent) if (cell) cell->isCard = false;
  for (auto& cell : cells_Children) if (cell) cell->isCard = false;

  auto showGrid = [&](auto& list, auto& cells, auto& cards, char letter) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      const AssetItem* item = list[k];
      // A null entry or an item of size 0 leaves its place without an element.
      if (!item || item->SizeIcon() == 0) continue;
      Cell* cell = cells[k].Get();
      if (!cell) continue;
      const engine::Prefab& prefab = item->SizeIcon() == 2 ? Card_Size2 : Card_Size1;
      engine::Node* element = prefab.Instantiate(cell->node(), {0.f, 0.f});
      if (auto* drag = element->GetComponent<DragDropForInventory>()) {
        drag->dataInventory = &_dataInventory;
        drag->card = item;
        drag->nullCard = &nullItem_;
        drag->ParrentCells = cells_Parent;
        drag->ChildrenCells = cells_Children;
        drag->startCell = cell;
        // Without a separate top element, dragged cards are moved under the window's own node.
        drag->inventory = _inventory ? _inventory : engine::Ref<engine::Node>(node());
        drag->scriptInventory = this;
        drag->canvasGroup = element->GetComponent<engine::CanvasGroup>();
        drag->canvas = node()->GetComponentInParent<engine::Canvas>();
        drag->sizeCard = item->SizeIcon();
        drag->nameContainer = std::string(1, letter);
        drag->audio = audio;
      }
      cell->isCard = true;
      // A size-2 card also takes the cell one row down: at place 1 it marks cells 1 and 4.
      if (item->SizeIcon() == 2 && k + grid::kColumns < cells.size() && cells[k + grid::kColumns])
        cells[k + grid::kColumns]->isCard = true;
      cards[k] = element;
      // The drag code reads the place and the grid letter back from this name.
      element->SetName(grid::ItemName(static_cast<int>(k), letter));
      // Show also stores the size that BeginDrag copies into sizeCard.
      if (auto* face = element->GetComponent<InventoryCell>())
        face->Show(localization_.Get("Card/Name_" + item->Name_En()), item->UIIcon(), item->SizeIcon());
    }
  };
  showGrid(_dataInventory.Items_Parent, cells_Parent, cards_Parent, grid::kTableLetter);
  showGrid(_dataInventory.Items_Children, cells_Children, cards_Children, grid::kBagLetter);
}

void Inventory::CloseInventory() {
  if (parentInventory)
    if (auto* opener = parentInventory->GetComponent<InventoryOpener>()) {
      opener->DestroyWindow();
      return;
    }
  node()->SetActive(false);
}

}  // namespace game
