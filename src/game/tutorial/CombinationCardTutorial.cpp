/*
 * Lets practice dice fill the four cells of a combination and shows the text that fits the dice
 * placed so far. A drop goes through Put, which seats the die in the first cell that accepts it;
 * filling the second cell makes SetFixedValue choose the pattern and the values the last two cells
 * demand. ShowDescription then builds the localization term from the number of filled cells and
 * that pattern.
 */
#include "game/tutorial/CombinationCardTutorial.h"

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/tutorial/TutorialDice.h"

namespace game {

namespace {
bool IsOdd(int v) { return v % 2 != 0; }
}  // namespace

bool CombinationCardTutorial::CellFilled(int cell) const {
  const engine::Node* at = transCells[static_cast<std::size_t>(cell)].Get();
  return at && at->ChildCount() > 0;
}

int CombinationCardTutorial::CountActivCell() const {
  int n = 0;
  for (int i = 0; i < kCombinationCells; ++i) n += CellFilled(i) ? 1 : 0;
  return n;
}

void CombinationCardTutorial::OnDrop(engine::PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (auto* die = data.pointerDrag->GetComponent<TutorialDice>()) Put(*die);
}

bool CombinationCardTutorial::Put(TutorialDice& die) {
  const int value = die.numberDicey;
  for (int i = 0; i < kCombinationCells; ++i) {
    const auto c = static_cast<std::size_t>(i);
    if (CellFilled(i) || !transCells[c]) continue;
    // A zero in fixedValues accepts any die. After the second die the last two cells hold their
    // needed values, so they can be filled in either order but only by matching dice.
    if (fixedValues[c] != 0 && fixedValues[c] != value) continue;
    fixedValues[c] = value;
    die.draggable = false;
    die.node()->SetParent(transCells[c].Get());
    die.node()->SetName(die.node()->Name() + "_Placed");  // the board's die of this value is its new copy
    die.node()->transform.position = {};
    if (needTexts[c]) needTexts[c]->text.clear();
    // Has to run before ShowDescription, which uses the firstDescription_ and patternIdx_ set
    // here.
    if (i == 1) SetFixedValue();
    ShowDescription();
    return true;
  }
  return false;
}

// The parity of the first two dice picks the case: 3 and 3 ask for 3 and 3, while 3 and 4 ask for
// one drawn odd and one drawn even value.
void CombinationCardTutorial::SetFixedValue() {
  const int a = fixedValues[0], b = fixedValues[1];
  const auto draw = [this](const std::array<int, 3>& set) { return set[static_cast<std::size_t>(random_.Range(0, 3))]; };
  int need2 = 0, need3 = 0;
  if (a == b) {
    patternIdx_ = 2;
    firstDescription_ = 2;
    need2 = need3 = a;
  } else if (IsOdd(a) && !IsOdd(b)) {
    patternIdx_ = 0;
    firstDescription_ = 0;
    need2 = draw(authored_.oddValues);
    need3 = draw(authored_.evenValues);
  } else if (!IsOdd(a) && IsOdd(b)) {
    patternIdx_ = 1;
    firstDescription_ = 1;
    // Continues upward from b and wraps after 6: 4 then 3 asks for 4 and 5, 4 then 5 asks for 6
    // and 1.
    need2 = b == 5 ? 6 : b + 1;
    need3 = b == 5 ? 1 : b + 2;
  } else {
    patternIdx_ = 0;
    firstDescription_ = IsOdd(a) ? 3 : 4;
    need2 = draw(IsOdd(a) ? authored_.evenValues : authored_.oddValues);
    need3 = draw(IsOdd(a) ? authored_.evenValues : authored_.oddValues);
  }
  fixedValues[2] = need2;
  fixedValues[3] = need3;
  for (std::size_t c : {std::size_t{2}, std::size_t{3}})
    if (needTexts[c]) needTexts[c]->text = std::to_string(fixedValues[c]);
}

void CombinationCardTutorial::ShowDescription() {
  switch (CountActivCell()) {
    case 2: descriptionTerm_ = "Combination/Descr_1_" + std::to_string(firstDescription_); break;
    case 3: descriptionTerm_ = "Combination/Descr_2_" + std::to_string(patternIdx_); break;
    case 4: descriptionTerm_ = "Combination/Descr_3_" + std::to_string(patternIdx_); break;
    default: descriptionTerm_ = "Combination/Descr_Standart"; break;
  }
  if (description) description->text = localization_.Get(descriptionTerm_);
}

void CombinationCardTutorial::ClearSlots() {
  for (int i = 0; i < kCombinationCells; ++i) {
    const auto c = static_cast<std::size_t>(i);
    fixedValues[c] = 0;
    if (needTexts[c]) needTexts[c]->text.clear();
    if (engine::Node* at = transCells[c].Get())
      for (std::size_t k = 0; k < at->ChildCount(); ++k) Destroy(at->GetChild(k));
  }
  // firstDescription_ can keep its old value, since SetFixedValue rewrites it before a two-dice
  // text is built again.
  patternIdx_ = -1;
  descriptionTerm_ = "Combination/Descr_Standart";
  if (description) description->text = localization_.Get(descriptionTerm_);
}

}  // namespace game
