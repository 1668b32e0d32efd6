// The practice copy of the Sharper's combination card: dice dropped on it fill its four cells by
// the real card's rules (the first two fix a pattern and what the other two need), and it only
// shows the description of the spell the combination would cast; nothing is ever cast.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/data/AssetSpecials.h"

namespace engine {
class ILocalization;
class IRandom;
class Node;
class Text;
}  // namespace engine

namespace game {

class TutorialDice;

class CombinationCardTutorial : public engine::Component, public engine::IDropHandler {
 public:
  CombinationCardTutorial(const AssetCombinationCard& authored, engine::IRandom& random,
                          const engine::ILocalization& localization)
      : authored_(authored), random_(random), localization_(localization) {}

  std::array<int, kCombinationCells> fixedValues{};  // per cell: held or needed value, 0 = open
  std::array<engine::Ref<engine::Node>, kCombinationCells> transCells;  // where a cell's die sits
  std::array<engine::Ref<engine::Text>, kCombinationCells> needTexts;   // "needs 4" hints
  engine::Ref<engine::Text> description;

  void OnDrop(engine::PointerEventData& data) override;
  // A die of `value` into the first cell that takes it; false when none does.
  bool Put(TutorialDice& die);
  // Empties the cells and removes their dice.
  void ClearSlots();
  int CountActivCell() const;
  // The term of the description shown now ("Combination/Descr_1_2"), Standart with < 2 dice.
  const std::string& DescriptionTerm() const { return descriptionTerm_; }
  int PatternIndex() const { return patternIdx_; }

 private:
  void SetFixedValue();
  void ShowDescription();
  bool CellFilled(int cell) const;

  const AssetCombinationCard& authored_;
  engine::IRandom& random_;
  const engine::ILocalization& localization_;
  int patternIdx_ = -1;
  int firstDescription_ = 0;
  std::string descriptionTerm_ = "Combination/Descr_Standart";
};

}  // namespace game
