// Drag and drop of one card element in the inventory window: picking it up frees its place,
// dropping it on a cell follows the grid rules, releasing it elsewhere sends it back (bag cards)
// or to the nearest free table place (table cards), and it settles into its cell. The grids are
// written when the drag ends; one card is dragged at a time.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetItem.h"
#include "game/data/CardLists.h"
#include "game/data/DataInventory.h"

namespace engine {
class AudioSystem;
}

namespace game {

class Cell;
class Inventory;

class DragDropForInventory : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  DataInventory* dataInventory = nullptr;
  const AssetItem* card = nullptr;  // the card this element shows
  engine::Ref<Cell> startCell;      // the cell the card belongs to
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Node> inventory;  // the window's top element: a dragged card is drawn there
  engine::Ref<Inventory> scriptInventory;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  const AssetItem* nullCard = nullptr;
  // Settle-in-cell easing over the settle timer's range [0, 0.5].
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 0.5f, 1.f);
  std::array<engine::Ref<Cell>, kTablePlaces> ParrentCells;
  std::array<engine::Ref<Cell>, kBagPlaces> ChildrenCells;
  int sizeCard = 1;
  std::string nameContainer;  // "P" (table) or "C" (bag)
  std::string sound_1 = "card_pick";  // pick-up and put-down
  std::string sound_2 = "card_put";
  engine::AudioSystem* audio = nullptr;
  int startIdx = -1;  // the place the drag started from

  // --- the pointer gestures ---
  // Picks the card up (ignored while another card of the window is dragged).
  void BeginDrag();
  // Follows the pointer; `screenDelta` is in screen pixels.
  void Drag(engine::Vec2 screenDelta);
  // Releases the card: it ends in a cell and the grid list of that cell gets it.
  void EndDrag();
  bool IsDragging() const { return dragging_; }
  bool IsSettling() const { return settle_.Running(); }

  void OnBeginDrag(engine::PointerEventData&) override { BeginDrag(); }
  void OnDrag(engine::PointerEventData& data) override { Drag(data.delta); }
  void OnEndDrag(engine::PointerEventData&) override { EndDrag(); }

  // The cell under the pointer takes the card by the grid rules (called by Cell::Drop).
  void DroppedOnCell(Cell& cell);
  // Sends the card to the free place of grid 'P' or 'C' nearest to where it is now (lowest place
  // on ties) and settles it there, plainly or fading. False when no place of that grid fits.
  bool PathFinding(char letter, bool plain);

 protected:
  // A card whose drag never ended (the window closed under the finger) goes back to its place.
  void OnDisable() override;

 private:
  engine::Routine Settle(bool plain);
  void PutIntoCell(Cell& cell, bool plain);
  Cell* CurrentCell() const;
  Cell* CellAt(char letter, int place) const;
  bool PlaceFreeFor(char letter, int place) const;
  void MarkCells(Cell& cell, bool taken);
  CardList ListOf(char letter);
  void SetBlocksHits(bool blocks);
  void SetAlpha(float alpha);
  float Alpha() const;
  void Play(const std::string& sound);
  // Writes the card into the grid list of the place it ended on, never over another card.
  void WriteToList(char letter, int place);
  void ReleaseDrag();

  bool dragging_ = false;
  char startLetter_ = '\0';
  engine::RoutineHandle settle_;
};

}  // namespace game
