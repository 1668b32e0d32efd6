/*
 * Applies a side's Freeze and Fire to the dice now in the area. Both methods copy the dice into
 * rule values, let the rules pick indices, set the marks on the real dice and then apply the
 * reported changes to the side's effects.
 */
#include "game/battle/DiceEffects.h"

#include <vector>

#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"
#include "game/rules/EffectProcedures.h"

namespace game {

namespace {
// Keeps the order of `dice`, so an index chosen by the rules names the same die in both lists.
std::vector<rules::Die> AsRuleDice(const std::vector<DragDropForBattle*>& dice) {
  std::vector<rules::Die> out;
  out.reserve(dice.size());
  for (const DragDropForBattle* die : dice) {
    rules::Die d;
    d.value = die->numberDicey;
    d.slot = die->Slot();
    // The marks are filled by position, so the order Fire, Freeze, Blind, Lock matters.
    d.marks = {DragDropForBattle::MarkOn(die->Fire), DragDropForBattle::MarkOn(die->Freeze),
               DragDropForBattle::MarkOn(die->Blind), DragDropForBattle::MarkOn(die->Lock)};
    out.push_back(d);
  }
  return out;
}
}  // namespace

void DiceEffects::Effect_Freeze(bool isHero) {
  if (!parametersEffects || !dicey || !parametersEffects->Has(EffectKind::Freeze, isHero)) return;
  const std::vector<DragDropForBattle*> dice = dicey->Dice();
  std::vector<rules::Die> marks = AsRuleDice(dice);
  // `marks` is handed over to be changed: the new value is read back from it below.
  const rules::DiceMarking marking = rules::ApplyFreeze(parametersEffects->State(isHero), marks);
  for (std::size_t index : marking.dice) {
    DragDropForBattle* die = dice[index];
    // The face stays under the mark; the die counts as 1 everywhere.
    die->numberDicey = marks[index].value;
    DragDropForBattle::SetMark(die->Freeze, true);
  }
  for (const auto& change : marking.changes) parametersEffects->Apply(change, isHero);
}

void DiceEffects::Effect_Fire(bool isHero) {
  if (!parametersEffects || !dicey || !parametersEffects->Has(EffectKind::Fire, isHero)) return;
  const std::vector<DragDropForBattle*> dice = dicey->Dice();
  std::vector<rules::Die> marks = AsRuleDice(dice);
  const rules::DiceMarking marking = rules::ApplyFire(parametersEffects->State(isHero), marks, env_->random);
  for (std::size_t index : marking.dice) DragDropForBattle::SetMark(dice[index]->Fire, true);
  for (const auto& change : marking.changes) parametersEffects->Apply(change, isHero);
}

}  // namespace game
