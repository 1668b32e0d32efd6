// What the run start hands to the map, the battle table and the episode modifier. Those
// components implement the interface they need; the run start reaches them through optional
// references and skips any that is missing.
#pragma once

#include "game/data/AssetHeroes.h"
#include "game/data/CardTemplate.h"

namespace game {

// The hero figure's map movement: the four walking pictures of the chosen hero.
class IWalkingPictures {
 public:
  virtual ~IWalkingPictures() = default;
  // Called once at run start; must not move the figure.
  virtual void SetWalkingPictures(const WalkingPictures& pictures) = 0;
};

// The battle table: the template of the default card laid out in every hero turn.
class IDefaultCardTable {
 public:
  virtual ~IDefaultCardTable() = default;
  // Called once at run start with the hero's default card (may be null for a bad definition).
  virtual void TemplateDefaultCards(const CardTemplate* templateDefaultCard) = 0;
};

// The episode modifier: raises its run-start event list.
class IRunStartModifier {
 public:
  virtual ~IRunStartModifier() = default;
  // Called after the start cards are placed; may write the inventory and DataHero.
  virtual void RaiseRunStart() = 0;
};

}  // namespace game
