// The episode's rule changes for the chosen hero: when it wakes it takes the hook lists of the
// hero's modifier component for the current episode and raises them at the run start, the battle
// start (before the enemy's health is read), each hero turn and the hero's dice spawn (which
// then replaces the roll). A hero without a modifier raises nothing.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/Plot.h"
#include "game/inventory/RunStartHooks.h"

namespace game {

class ModifierStructure;

class Modifier : public engine::Component, public IEpisodeModifier, public IRunStartModifier {
 public:
  explicit Modifier(const Plot& plotRecord) : plot(plotRecord) {}

  const Plot& plot;
  std::array<engine::Ref<ModifierStructure>, 3> Modifiers;  // Knight, Sharper, Enchantress
  engine::Event<> onStartGame, onStartTurnBattle, onStartBattle, onStartSpawnDice;

  // Takes the lists of the chosen hero and episode (also run when the component wakes).
  void LoadModifier();
  // 0 Knight, 1 Sharper, 2 Enchantress, -1 any other hero.
  int TakeModifier() const;

  void OnStartGame() { onStartGame.Invoke(); }
  void OnStartBattle() override { onStartBattle.Invoke(); }
  void OnStartTurnBattle() override { onStartTurnBattle.Invoke(); }
  bool CheckOnStartSpawnDice() override { return onStartSpawnDice.ListenerCount() > 0; }
  void OnStartSpawnDice() override { onStartSpawnDice.Invoke(); }
  void RaiseRunStart() override { OnStartGame(); }

 protected:
  void Awake() override { LoadModifier(); }
};

}  // namespace game
