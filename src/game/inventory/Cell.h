// One place of an inventory grid. It knows whether a card stands on it (or is covered by a
// size-2 card above), and it takes cards dropped on it by the grid rules of the drag, or the
// card chosen by a tap when the place itself is tapped.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

class Cell : public engine::Component, public engine::IDropHandler, public engine::IPointerClickHandler {
 public:
  bool isCard = false;        // a card stands here or covers this place
  std::string nameCard;       // the card and the grid of the last drop taken here
  std::string nameContainer;
  // Dragged elements that never count as cards.
  static constexpr std::array<std::string_view, 3> anException{"Scrollbar Vertical", "Scroll View", "Parent_Container"};

  // The place this cell stands for, read from its name ("Cell_7" -> 7); -1 when malformed.
  int Place() const;
  // 'P' for the table grid, 'C' for the bag: the first letter of the grid element's name.
  char GridLetter() const;

  // A dragged element was released over this cell (before its own drag-end handling).
  void Drop(engine::Node* dragged);
  void OnDrop(engine::PointerEventData& data) override { Drop(data.pointerDrag.Get()); }
  // A tap on the place puts the card chosen by a tap here.
  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace game
