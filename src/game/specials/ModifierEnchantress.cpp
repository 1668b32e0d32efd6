/*
 * Carries out the Enchantress's episode rules, which are looked up by name through Operation.
 * Spell and health rules act at once, while the dice rule runs as a routine over several frames.
 * That routine shares diceCounter between turns and switches the node off when it ends.
 */
#include "game/specials/ModifierEnchantress.h"

#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/core/GameContext.h"

namespace game {

ModifierEnchantress::ModifierEnchantress(BattleEnv env, const AssetHeroModifier* authored)
    : ModifierStructure(std::move(env), authored) {
  BindEpisodes();
}

std::function<void()> ModifierEnchantress::Operation(const std::string& name) {
  using Fn = void (ModifierEnchantress::*)();
  static const std::pair<const char*, Fn> kOperations[] = {
      {"SetNewSpell", &ModifierEnchantress::SetNewSpell},
      {"SetStartSpawnDice", &ModifierEnchantress::SetStartSpawnDice},
      {"SetUpHpEnemy_Episode_5", &ModifierEnchantress::SetUpHpEnemy_Episode_5},
      {"SetUpHpEnemy_Episode_6", &ModifierEnchantress::SetUpHpEnemy_Episode_6},
  };
  for (const auto& [opName, fn] : kOperations)
    if (name == opName) return [this, fn = fn] { (this->*fn)(); };
  return {};
}

void ModifierEnchantress::SetNewSpell() {
  if (!authored_ || authored_->AllCardsEnchantress.empty()) return;
  // Range leaves out its upper bound, so the draw is a valid index from 0 to kSpellValues - 1. The
  // card drawn may equal the one already there.
  const int spell = env_->random.Range(0, kSpellValues);
  const auto& pool = authored_->AllCardsEnchantress;
  const AssetItem* card = pool[static_cast<std::size_t>(env_->random.Range(0, static_cast<int>(pool.size())))];
  env_->records.dataInventory.Items_Children[static_cast<std::size_t>(spell)] = card;
}

void ModifierEnchantress::SetStartSpawnDice() {
  node()->SetActive(true);
  StartRoutine(SpawnCycle(), "ModifierEnchantress.Spawn");
}

engine::Routine ModifierEnchantress::SpawnCycle() {
  Battle* battle = FindBattle();
  Dicey* dice = battle ? battle->FolderDice() : nullptr;
  const int count = env_->records.dataHero.NumberDicey;
  for (int i = 0; i < count && dice; ++i) {
    // The wrap is tested before spawning, so the counter may rest at 6 between turns. Starting at
    // 4 with three dice gives 4, 5, 1 and leaves 2 for the next turn.
    if (diceCounter == 6) diceCounter = 1;
    dice->SpawnDicey(diceCounter, dice->PositionDiceyHero, true, false);
    ++diceCounter;
    co_await engine::NextFrame();
  }
  node()->SetActive(false);
}

void ModifierEnchantress::SetUpHpEnemy_Episode_5() { RaiseEnemyHp(0.1f); }
void ModifierEnchantress::SetUpHpEnemy_Episode_6() { RaiseEnemyHp(0.2f); }

}  // namespace game
