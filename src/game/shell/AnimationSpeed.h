// Keeps the runtime's time scale at the player's animation speed, so the game's own waits and
// movements (dice and card flights, the enemy's turn, the map walk) run faster or slower while
// the rules, which never read the clock, play out the same. While the player holds the hurry
// key or a second finger during the enemy's turn, that turn runs kHurry times faster still.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

class Settings;

class AnimationSpeed : public engine::Component {
 public:
  static constexpr float kHurry = 3.f;

  explicit AnimationSpeed(const Settings& settings) : settings_(settings) {}

  // Whether the enemy is playing its turn now; empty: never.
  std::function<bool()> enemyTurn;
  // Held by the front end while the hurry key or a second finger is down.
  bool hurryHeld = false;

  // The scale the clock should run at now.
  float WantedScale() const;
  // Sets the scale at once (the start of a scene, a changed setting) rather than at the next Update.
  void Apply();

 protected:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  const Settings& settings_;
};

}  // namespace game
