// The Knight's episode rules: other start cards, level-up choices and health per level, enemies
// with more health, and a curse as strong as his table is full.
#pragma once

#include "game/specials/ModifierStructure.h"

namespace game {

class ModifierKnight final : public ModifierStructure {
 public:
  ModifierKnight(BattleEnv env, const AssetHeroModifier* authored);

  std::function<void()> Operation(const std::string& name) override;

  void SetStartCard_episode2();
  void SetCardForLevels_Episode_2();
  void SetStartCard_Episode_3();
  void SetHealth_Episode_3();
  void SetCardForLevels_Episode_3();
  void SetUpHpEnemy_Episode_5();
  void SetUpHpEnemy_Episode_6();
  void SetStartCard_Episode_6();
  // Curse on the hero, one point per card on the table.
  void SetEffectCurse();
  // Table places holding a card.
  int GetNumberCards() const;

 private:
  void SetStartCards(const std::vector<const AssetItem*>& cards);
};

}  // namespace game
