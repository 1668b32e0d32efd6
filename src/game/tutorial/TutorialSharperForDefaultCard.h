// The combination practice board: a copy of the Sharper's card and six practice dice, one of
// each value in order. A die put on the card is replaced at once, and any die beyond the sixth
// leaves the board (and the card is cleared), so the player can try combinations freely.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace game {

class CombinationCardTutorial;

class TutorialSharperForDefaultCard : public engine::Component {
 public:
  static constexpr int kDice = 6;
  static constexpr double kLeaveSeconds = 0.8;
  static constexpr double kHideSeconds = 1.0;

  engine::Ref<engine::Node> folderDice;
  engine::Ref<engine::CanvasGroup> board;
  engine::Ref<CombinationCardTutorial> card;
  std::array<engine::Vec2, kDice> positions{};  // the authored place of the die of value i + 1
  // The authored die of a value, made under the folder ("Dicey_" + value).
  std::function<engine::Node*(engine::Node& folder, int value)> makeDie;

  // The board is shown and its dice can be dragged (also whenever its object becomes active, as
  // the combination card's help control does).
  void Open();
  // The dice stop being draggable and the board hides after 1 s.
  void Close();
  bool IsOpen() const { return open_; }
  // The value a folder child stands for (the digit at index 6 of its name), or 0.
  static int ValueOf(const engine::Node& die);

 protected:
  void OnEnable() override { Open(); }
  void LateUpdate() override;

 private:
  void SetDraggable(bool on);
  engine::Routine Hide();
  engine::Routine Leave(engine::Ref<engine::Node> die);

  bool open_ = false;
};

}  // namespace game
