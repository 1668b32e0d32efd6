// The Sharper's episode rules: card descriptions hidden (episode 2), dice that arrive one at a
// time, table cards whose uses last across battles and that wear out (all but the last one that
// deals damage), enemies with more health.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/specials/ModifierStructure.h"

namespace engine {
class Node;
}

namespace game {

class ActivationCards;

class ModifierSharper final : public ModifierStructure {
 public:
  static constexpr const char* kHiddenText = "(Discription hidden)";
  static constexpr int kCardUses = 6;

  ModifierSharper(BattleEnv env, const AssetHeroModifier* authored);

  std::string audioDestroyCard = "card_destroy";

  std::function<void()> Operation(const std::string& name) override;

  // The hero's dice of this turn one at a time: the next arrives once the tray is empty.
  void SetStartSpawnDice();
  // The table's cards get the uses saved under their names (6 for a card never seen); a card
  // whose uses run out leaves the table for good.
  void SaveSystemCard();
  void SetUpHpEnemy_Episode_5();
  void SetUpHpEnemy_Episode_6();
  // Hides the description of a card shown to the Sharper in episode 2.
  void RenderModSharper(engine::Node& card) const;

 private:
  struct Watched {
    const AssetItem* card;
    int count;
    engine::Ref<ActivationCards> activation;
  };
  engine::Routine SpawnOneAtATime();
  engine::Routine WatchCards();
  bool HeroDiceLeft() const;
};

}  // namespace game
