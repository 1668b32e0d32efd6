// Placing dice without dragging: tap a die (or press 1-6) to choose it, then tap one of the hero's
// cards (or press Enter or Space on the card the focus ring is on) and the die goes onto the
// card's slot exactly as a drop would. Tapping the chosen die again drops the choice. The keys
// also move the focus ring (arrows, Tab), end the turn (E) and flip to the enemy's cards (F).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class ActivationCards;
class Battle;
class DragDropForBattle;

class PlacementChoice : public engine::Component {
 public:
  // Looked up through this tag by the dice and cards, which are made before the table knows them.
  static constexpr const char* kTag = "PlacementChoice";

  engine::Ref<Battle> battle;
  engine::Ref<engine::Node> chosenRing;  // drawn around the chosen die
  engine::Ref<engine::Node> focusRing;   // drawn around the focused card once a key was used

  // The component of the scene, or null.
  static PlacementChoice* Of(engine::Runtime& runtime);

  DragDropForBattle* Chosen() const { return chosen_.Get(); }
  // Chooses the die, or drops the choice when it is the chosen one; false when the die cannot be
  // moved now (the enemy's, locked, leaving the pool).
  bool Choose(DragDropForBattle& die);
  void DropChoice() { chosen_ = nullptr; }
  // Puts the chosen die on the card as a drag and drop would (a refused die stays chosen, and the
  // slot says why); false when no die is chosen or the card is the enemy's.
  bool PlaceOn(ActivationCards& card);

  // The hero's cards on the table (the default card too), left to right: the focus moves along them.
  std::vector<ActivationCards*> FocusOrder() const;
  // The focused card: the one the keys moved to while it is on the table, else the leftmost.
  ActivationCards* Focused() const;
  int FocusIndex() const;
  // Whether the focus ring is in use (a key was pressed in this battle).
  bool FocusShown() const { return focusShown_; }
  void MoveFocus(int step);
  // A key by its SDL name; true when the battle used it.
  bool HandleKey(std::string_view key);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool ChooseSlot(int slot);
  static bool Movable(const DragDropForBattle& die);
  engine::Ref<DragDropForBattle> chosen_;
  engine::Ref<ActivationCards> focused_;
  bool focusShown_ = false;
  std::uint32_t keyListener_ = 0;
};

}  // namespace game
