// The Enchantress's episode rules: a random spell of her pool replaces one of hers, her dice
// arrive in a fixed cycle (1, 2, 3, 4, 5, then 1 again, never a 6), enemies with more health.
#pragma once

#include "engine/core/Routine.h"
#include "game/specials/ModifierStructure.h"

namespace game {

class ModifierEnchantress final : public ModifierStructure {
 public:
  ModifierEnchantress(BattleEnv env, const AssetHeroModifier* authored);

  int diceCounter = 1;  // the next value of the cycle; lives as long as the component

  std::function<void()> Operation(const std::string& name) override;

  void SetNewSpell();
  // The hero's dice of this turn, one a frame, in the cycle.
  void SetStartSpawnDice();
  void SetUpHpEnemy_Episode_5();
  void SetUpHpEnemy_Episode_6();

 private:
  engine::Routine SpawnCycle();
};

}  // namespace game
