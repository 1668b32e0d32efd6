// What the three heroes' modifier components share: one set of four hook lists per episode, each
// list calling the component's operations as content names them.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/AssetSpecials.h"

namespace game {

class Battle;

// The four hook lists of one episode.
struct StructModifier {
  engine::Event<> OnStartGame;
  engine::Event<> OnStartTurnBattle;
  engine::Event<> OnStartBattle;
  engine::Event<> OnStartSpawnDice;
};

class ModifierStructure : public engine::Component {
 public:
  ModifierStructure(BattleEnv env, const AssetHeroModifier* authored) : env_(std::move(env)), authored_(authored) {}

  std::array<StructModifier, kModifierEpisodes> allModEpisode;  // index = episode - 1
  const std::array<StructModifier, kModifierEpisodes>& AllModEpisode() const { return allModEpisode; }
  const AssetHeroModifier* Authored() const { return authored_; }

  // The handler of an operation name, or an empty function for a name this hero lacks.
  virtual std::function<void()> Operation(const std::string& name) = 0;

 protected:
  // Fills allModEpisode from the authored hook lists (call once the subclass can bind).
  void BindEpisodes();
  // The enemy's health raised by the integer part of a fraction of itself.
  void RaiseEnemyHp(float fraction);
  // The battle of the scene (through the main window's directory), or null outside one.
  Battle* FindBattle() const;

  BattleEnv env_;
  const AssetHeroModifier* authored_;
};

}  // namespace game
