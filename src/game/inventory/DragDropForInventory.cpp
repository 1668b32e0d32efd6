/*
 * Moves one card element between the two grids while keeping its parent cell, the cells' isCard
 * flags and the card lists in step. BeginDrag clears the flags and the list entry, DroppedOnCell
 * may attach the element to a new cell, and EndDrag picks a fallback cell if none took it, then
 * renames the element, sets the flags and writes the list. A drop must therefore come before the
 * drag end, which reads the parent cell as the outcome.
 */
#include "game/inventory/DragDropForInventory.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/inventory/Cell.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryCell.h"
#include "game/inventory/InventoryGrid.h"
#include "game/inventory/PathfindingForInventory.h"

namespace game {

using engine::Vec2;

namespace {
constexpr float kSettleEnd = 0.5f;      // the settle timer runs to 0.5 ...
// Together with the end value this makes the slide last 0.25 seconds.
constexpr float kSettleRate = 2.f;      // ... at 2 per second
constexpr float kFadeOutRate = 5.f;     // alpha per second
constexpr float kFadeInRate = 2.f;
}  // namespace

// Null during a drag means that no cell has taken the card, since BeginDrag moves the element
// under the window's top node.
Cell* DragDropForInventory::CurrentCell() const {
  engine::Node* parent = node()->Parent();
  return parent ? parent->GetComponent<Cell>() : nullptr;
}

// Places outside the grid give null, so callers can pass Below(place) unchecked: table place 4
// leads to 7, past the six table cells, and a size-2 card is refused there.
Cell* DragDropForInventory::CellAt(char letter, int place) const {
  if (place < 0) return nullptr;
  const auto index = static_cast<std::size_t>(place);
  if (letter == grid::kTableLetter) return index < ParrentCells.size() ? ParrentCells[index].Get() : nullptr;
  if (letter == grid::kBagLetter) return index < ChildrenCells.size() ? ChildrenCells[index].Get() : nullptr;
  return nullptr;
}

bool DragDropForInventory::PlaceFreeFor(char letter, int place) const {
  const Cell* cell = CellAt(letter, place);
  if (!cell || cell->isCard) return false;
  if (sizeCard != 2) return true;
  const Cell* below = CellAt(letter, grid::Below(place));
  return below && !below->isCard;
}

void DragDropForInventory::MarkCells(Cell& cell, bool taken) {
  cell.isCard = taken;
  if (sizeCard == 2)
    if (Cell* below = CellAt(cell.GridLetter(), grid::Below(cell.Place()))) below->isCard = taken;
}

// Every letter other than 'P' selects the bag, so the letter has to be settled before this call.
CardList DragDropForInventory::ListOf(char letter) {
  if (letter == grid::kTableLetter) return dataInventory->Items_Parent;
  return dataInventory->Items_Children;
}

void DragDropForInventory::SetBlocksHits(bool blocks) {
  if (canvasGroup) canvasGroup->blocksRaycasts = blocks;
}
void DragDropForInventory::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}
float DragDropForInventory::Alpha() const { return canvasGroup ? canvasGroup->alpha : 1.f; }

void DragDropForInventory::Play(const std::string& sound) {
  if (audio && !sound.empty()) audio->PlayOneShotNamed(sound, "Sound");
}

void DragDropForInventory::BeginDrag() {
  if (dragging_ || !dataInventory || !nullCard || !card) return;
  if (scriptInventory && scriptInventory->draggedCard && scriptInventory->draggedCard.Get() != this) return;
  Cell* cell = CurrentCell();
  if (!cell) return;
  const char letter = cell->GridLetter() == grid::kTableLetter ? grid::kTableLetter : grid::kBagLetter;
  // The place comes from the element's name, which is why EndDrag must rename the element after
  // each move.
  const int place = grid::PlaceFromItemName(node()->Name());
  if (place < 0 || place >= grid::PlacesOf(letter)) return;
  CardList list = ListOf(letter);
  // The element must still show what the grid holds; a stale one is not picked up.
  if (list[static_cast<std::size_t>(place)] != card) return;

  StopRoutine(settle_);  // a card picked up while settling follows the pointer only
  SetAlpha(1.f);
  Play(sound_1);
  startIdx = place;
  startCell = cell;
  startLetter_ = letter;
  // Has to run before MarkCells, which uses sizeCard to decide whether the cell below is freed as
  // well.
  if (auto* face = node()->GetComponent<InventoryCell>()) sizeCard = face->_sizeFild;
  MarkCells(*cell, false);
  nameContainer = std::string(1, letter);
  list[static_cast<std::size_t>(place)] = nullCard;
  if (inventory) {
    node()->SetParent(inventory.Get(), true);
    node()->SetAsLastSibling();
  }
  // With its own hits off, the card does not cover the cell under the pointer, so that cell can
  // receive the drop.
  SetBlocksHits(false);
  dragging_ = true;
  if (scriptInventory) scriptInventory->draggedCard = this;
}

void DragDropForInventory::Drag(Vec2 screenDelta) {
  if (!dragging_) return;
  if (!canvas) canvas = node()->GetComponentInParent<engine::Canvas>();
  const float scale = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
  // Screen pixels become canvas units: at a scale factor of 2, a move of 10 pixels shifts the card
  // by 5.
  node()->SetWorldPosition(node()->WorldPosition() + screenDelta / scale);
}

void DragDropForInventory::DroppedOnCell(Cell& cell) {
  if (!dragging_) return;
  const char target = cell.GridLetter();
  // The name still holds the grid the drag started from, because it changes only in EndDrag.
  const char from = grid::LetterFromItemName(node()->Name());
  if (target == grid::kBagLetter || (sizeCard == 1 && from == grid::kBagLetter)) {
    PutIntoCell(cell, true);
    cell.isCard = true;
    if (target == grid::kBagLetter && sizeCard == 2) {
      const Cell* below = CellAt(grid::kBagLetter, grid::Below(cell.Place()));
      if ((!below || below->isCard) && !PathFinding(grid::kBagLetter, true)) {
        // No two free places one above the other in the bag: the drag end decides.
        cell.isCard = false;
        // PutIntoCell has already started settling; left running, it would pull the card to the
        // origin of its new parent.
        StopRoutine(settle_);
        if (inventory) node()->SetParent(inventory.Get(), true);
      }
    }
  } else if (target == grid::kTableLetter && from == grid::kBagLetter && sizeCard == 2) {
    // The target cell only selects the grid. A size-2 card goes to the nearest of places 0 to 2
    // whose two cells are free, even when dropped on the lower row.
    PathFinding(grid::kTableLetter, true);  // fails only when no table column is free
  }
  // A card dragged within the table is placed when the drag ends.
}

bool DragDropForInventory::PathFinding(char letter, bool plain) {
  // The card's own cell must not block the search. With a size-2 card dropped on bag cell 4 above
  // a taken 7, clearing 4 lets the pair 1 and 4 be chosen.
  if (Cell* current = CurrentCell()) current->isCard = false;
  const int last = grid::LastUpperPlace(grid::PlacesOf(letter), sizeCard);
  const Vec2 here = node()->WorldPosition();
  int best = -1;
  float bestDistance = 0.f;
  for (int i = 0; i <= last; ++i) {
    if (!PlaceFreeFor(letter, i)) continue;
    const Vec2 d = CellAt(letter, i)->node()->WorldPosition() - here;
    // Half the squared distance ranks places just as the distance does, without a square root.
    const float distance = 0.5f * (d.x * d.x + d.y * d.y);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  if (best < 0) return false;
  // Only attaches the element; the flags and the list are brought up to date in EndDrag.
  PutIntoCell(*CellAt(letter, best), plain);
  return true;
}

void DragDropForInventory::PutIntoCell(Cell& cell, bool plain) {
  node()->SetParent(cell.node(), true);
  node()->SetAsLastSibling();
  startCell = &cell;
  StopRoutine(settle_);
  // An inactive element skips the animation and is put straight at the cell's origin, fully
  // visible.
  if (node()->ActiveInHierarchy()) {
    settle_ = StartRoutine(Settle(plain), "settle");
  } else {
    node()->transform.position = {};
    SetAlpha(1.f);
  }
}

void DragDropForInventory::EndDrag() {
  if (!dragging_) return;
  // Clearing the drag state first keeps a later OnDisable from writing the card into the lists a
  // second time.
  ReleaseDrag();
  if (!CurrentCell()) {
    if (startLetter_ == grid::kBagLetter) {
      // Back to where it came from, fading; elsewhere in the bag if that place is gone.
      if (startCell && startCell->GridLetter() == grid::kBagLetter && PlaceFreeFor(grid::kBagLetter, startCell->Place()))
        PutIntoCell(*startCell, false);
      else if (!PathFinding(grid::kBagLetter, false))
        PathFinding(grid::kTableLetter, false);
    } else if (!PathFinding(grid::kTableLetter, true)) {
      PathFinding(grid::kBagLetter, true);
    }
  }
  if (Cell* cell = CurrentCell()) {
    const char letter = cell->GridLetter();
    node()->SetName(grid::ItemName(cell->Place(), letter));
    nameContainer = std::string(1, letter);
    MarkCells(*cell, true);
    WriteToList(letter, cell->Place());
  } else {
    // The invalid letter and place make WriteToList skip the direct write and go to its fallback
    // search.
    WriteToList('\0', -1);
  }
  Play(sound_2);
  SetBlocksHits(true);
}

void DragDropForInventory::WriteToList(char letter, int place) {
  if ((letter == grid::kTableLetter || letter == grid::kBagLetter) && place >= 0 && place < grid::PlacesOf(letter)) {
    CardList list = ListOf(letter);
    if (CanPlace(list, place, *card)) {
      list[static_cast<std::size_t>(place)] = card;
      return;
    }
  }
  // Never write over another card: the player keeps this one wherever the grids have room.
  engine::Log::Error("Inventory: the card \"" + card->Name_En() + "\" could not be put back where it was dropped");
  PathfindingForInventory(*dataInventory, card).Pathfinding();
}

void DragDropForInventory::ReleaseDrag() {
  dragging_ = false;
  if (scriptInventory && scriptInventory->draggedCard.Get() == this) scriptInventory->draggedCard.Reset();
}

// Restores only the list entry; the elements and cell flags are rebuilt from the lists by
// Inventory::ShowGrids.
void DragDropForInventory::OnDisable() {
  if (!dragging_) return;
  ReleaseDrag();
  const char letter = startLetter_;
  if (startIdx >= 0 && startIdx < grid::PlacesOf(letter) && CanPlace(ListOf(letter), startIdx, *card))
    ListOf(letter)[static_cast<std::size_t>(startIdx)] = card;
  else
    PathfindingForInventory(*dataInventory, card).Pathfinding();
}

engine::Routine DragDropForInventory::Settle(bool plain) {
  // Waiting a frame lets EndDrag finish first; it turns hits back on at its end, and they must be
  // off while the card settles.
  co_await engine::NextFrame();
  SetBlocksHits(false);
  if (!plain) {
    while (Alpha() > 0.f) {
      SetAlpha(std::max(0.f, Alpha() - kFadeOutRate * runtime().time.deltaTime));
      co_await engine::NextFrame();
    }
  }
  // Positions are relative to the parent cell, so the slide always ends at zero. Without plain,
  // the card has faded out by now and slides unseen.
  const Vec2 from = node()->transform.position;
  float timer = 0.f;
  while (timer < kSettleEnd) {
    timer = std::min(kSettleEnd, timer + kSettleRate * runtime().time.deltaTime);
    node()->transform.position = Vec2::LerpUnclamped(from, {}, engine::math::Clamp01(speedCurve.Evaluate(timer)));
    if (timer < kSettleEnd) co_await engine::NextFrame();
  }
  // Lands exactly on the cell whatever value the curve ends with.
  node()->transform.position = {};
  if (!plain) {
    while (Alpha() < 1.f) {
      co_await engine::NextFrame();
      SetAlpha(std::min(1.f, Alpha() + kFadeInRate * runtime().time.deltaTime));
    }
  }
  SetBlocksHits(true);
}

}  // namespace game
