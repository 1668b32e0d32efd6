// The tutorial's hands on the battle table: switch one card's drop cell or one die's dragging,
// and find a card by its name, so the script lets through only the move it asks for.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class Cards;

class BattleTutorial : public engine::Component {
 public:
  engine::Ref<Cards> cards;
  engine::Ref<engine::Node> folderCards;  // the table cards' folder
  engine::Ref<engine::Node> folderDice;   // the dice's folder

  // Switches the drop cell of the first hero card named `nameCard`, then that of the first card
  // folder child of that name.
  void ActivCards(const std::string& nameCard, bool isActiv);
  // Switches dragging of the die at child position idxDice of the dice folder.
  void ActivDice(int idxDice, bool isActiv);
  // The first hero card with that name, else the first card folder child, else null.
  engine::Node* GetCard(const std::string& nameCard) const;
  // Whether the card's drop cell takes dice now (false for a card that is not there).
  bool CellActive(const std::string& nameCard) const;

  // Switches the node's "Cell" child: its opacity group stops (or lets) hits through.
  static void SwitchCell(engine::Node* card, bool isActiv);
};

}  // namespace game
