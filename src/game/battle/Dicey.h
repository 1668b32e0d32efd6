// The dice pool: rolls each side's dice into numbered slots (one occupancy array serves both
// sides), applies the spawn-time marks Blind and Lock, gives dice back, hides and shows the
// hero's dice, and clears the pool between turns.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class DiceEffects;
class DragDropForBattle;
class ParametersEffects;
class UICounter;

class Dicey : public engine::Component {
 public:
  static constexpr float kButtonLockSeconds = 3.5f;
  static constexpr float kFirstRollDelay = 1.f;

  explicit Dicey(BattleEnv env) : env_(std::move(env)) {}

  std::array<engine::Prefab, 6> DiceyTemplates;  // entry v - 1 makes a die of value v
  std::vector<bool> ActiveDiceyCell;
  engine::Ref<ParametersEffects> parametersEffects;
  engine::Ref<DiceEffects> diceEffects;
  engine::Ref<UICounter> uiCounter;
  std::vector<engine::Vec2> PositionDiceyHero, PositionDiceyEnemy;
  engine::AnimationCurve SpeedColor = engine::AnimationCurve::EaseOut(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve SpeedMovStartPos = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::Button> Btn_NextMov;
  // The faces of the enemy's next roll, in order (a scripted fight sets them); used by that one
  // roll, after which the enemy's dice are random again. Dice beyond the list are random.
  std::vector<int> nextEnemyRoll;

  void SpawnDiceyHero();
  void SpawnDiceyEnemy();
  // One die of `value` in the first free slot of `positions`; null when every slot is taken.
  DragDropForBattle* SpawnDicey(int value, const std::vector<engine::Vec2>& positions, bool isHero, bool isDiceBlind);
  // `count` new random dice, into the side whose turn it is.
  void ReturnDisey(int count, bool isDiceBlind);
  void ClearDicey();
  void HideDice();
  void DisclosureDice();
  // A die spawned for the side begins moving into its slot: Blind and Lock mark it while they last.
  void ApplySpawnEffects(bool isHero, DragDropForBattle& die);
  // The Sharper's ability: every die in the area is replaced, in place and under the same name
  // (so its slot is unchanged), by an unmarked die of `value`; the old ones fade out.
  void RerollAll(int value);
  static constexpr float kRerollFadeSeconds = 1.2f;
  // kind 0: the hero's roll, 1: the enemy's, 2: dice given back (no Freeze or Fire step).
  engine::Routine DefinitionDicey(int kind, int count, std::vector<engine::Vec2> positions, bool isHero,
                                  bool isDiceBlind);

  // The dice in the pool now, in sibling order (dice on their way out excluded).
  std::vector<DragDropForBattle*> Dice() const;
  // Frees the slot a die held (the die was accepted by a card).
  void FreeSlot(int slot);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Opening();
  engine::Routine EntryMovement(DragDropForBattle* die, engine::Vec2 target, bool isHero);
  engine::Routine HideRoutine();
  engine::Routine FadeOut(engine::Ref<engine::Node> die);
  engine::Routine DisclosureRoutine();
  void FixedSpawn(bool isHero, int count, const std::vector<engine::Vec2>& positions);
  BattleEnv env_;
};

}  // namespace game
