#include "game/battle/DiceEffects.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"

namespace game {

namespace {
// Up to `count` distinct random dice of the side.
std::vector<DragDropForBattle*> Pick(Dicey& pool, bool isHero, int count, engine::IRandom& random) {
  std::vector<DragDropForBattle*> side;
  for (auto* die : pool.Dice())
    if (die->isHero == isHero) side.push_back(die);
  std::vector<DragDropForBattle*> out;
  while (count-- > 0 && !side.empty()) {
    const int k = random.Range(0, static_cast<int>(side.size()));
    out.push_back(side[static_cast<std::size_t>(k)]);
    side.erase(side.begin() + k);
  }
  return out;
}
}  // namespace

void DiceEffects::Effect_Freeze(bool isHero) {
  if (!parametersEffects || !dicey || !parametersEffects->Has(EffectKind::Freeze, isHero)) return;
  const int count = parametersEffects->Count(EffectKind::Freeze, isHero);
  for (auto* die : Pick(*dicey, isHero, count, env_->random)) {
    die->numberDicey = 1;
    die->ShowFace();
    DragDropForBattle::SetMark(die->Freeze, true);
  }
  parametersEffects->Effect_Freeze(-count, isHero);
}

void DiceEffects::Effect_Fire(bool isHero) {
  if (!parametersEffects || !dicey || !parametersEffects->Has(EffectKind::Fire, isHero)) return;
  const int count = parametersEffects->Count(EffectKind::Fire, isHero);
  for (auto* die : Pick(*dicey, isHero, count, env_->random)) DragDropForBattle::SetMark(die->Fire, true);
  parametersEffects->Effect_Fire(-count, isHero);
}

}  // namespace game
