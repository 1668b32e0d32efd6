#include "game/battle/DiceyMarkHint.h"

#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/PlacementChoice.h"

namespace game {

void DiceyMarkHint::OnPointerClick(engine::PointerEventData&) {
  // A die that can be moved is chosen for tap-to-place (a second tap drops the choice); a locked
  // one says why it cannot.
  if (PlacementChoice* choice = PlacementChoice::Of(runtime()); choice && die && choice->Choose(*die)) return;
  Explain();
}

bool DiceyMarkHint::Explain() {
  DragDropForBattle* d = die.Get();
  if (!d || !d->_dicey || !d->_dicey->parametersEffects) return false;
  // The mark that stops the player first: locked, then blind, frozen, burning.
  const std::pair<const engine::Ref<engine::Node>*, EffectKind> marks[] = {
      {&d->Lock, EffectKind::Lock}, {&d->Blind, EffectKind::Blind}, {&d->Freeze, EffectKind::Freeze}, {&d->Fire, EffectKind::Fire}};
  for (const auto& [mark, kind] : marks)
    if (DragDropForBattle::MarkOn(*mark)) {
      d->_dicey->parametersEffects->OpenDiscription(kind);
      return true;
    }
  return false;
}

}  // namespace game
