// The Sharper's default card: four cells take dice one at a time. The first two dice fix a
// pattern, which offers a spell and shows what the two other cells still need; each further die
// upgrades the spell by a tier. With two or three dice the cast button casts the offer, the fourth
// die casts the top tier at once; the spell replaces the card's action list and the card's own
// activation carries it out. The first die is remembered in the preferences store, so an
// unfinished combination keeps it into later turns until a spell is cast.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/AssetSpecials.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

namespace game {

class ActivationCards;
class CombinationCell;
class Dicey;
class DragDropForBattle;

class CombinationCard : public engine::Component {
 public:
  static constexpr const char* kSaveKey = "SaveDiceInDefauldCard";
  static constexpr const char* kNullObjName = "NullObj";
  static constexpr const char* kIdleState = "Idle";
  static constexpr const char* kStopState = "Stop";
  static constexpr float kHintAlpha = 0.4f;
  // The end animation's targets, cells 0 to 3 (lower left, upper left, upper right, lower right).
  static constexpr std::array<engine::Vec2, 4> kSpreadTargets{{{-176.f, -394.f}, {-176.f, 311.f}, {176.f, 311.f}, {176.f, -394.f}}};
  static constexpr std::array<engine::Vec2, 4> kGatherTargets{{{-120.f, -120.f}, {-120.f, 120.f}, {120.f, 120.f}, {120.f, -120.f}}};
  static constexpr std::array<engine::Vec2, 4> kWideTargets{{{-240.f, -300.f}, {-240.f, 300.f}, {240.f, 300.f}, {240.f, -300.f}}};
  // The targets above are for a card twice the size of ours (500 x 880): the glides scale them.
  float endAnimationScale = 0.5f;

  CombinationCard(BattleEnv env, const AssetCombinationCard& authored);

  // True when content may name this spell action (every name of CombinationSpellNames binds).
  static bool HasSpellAction(std::string_view name);

  // Per cell, the value it holds or needs; 0 = open.
  std::array<int, kCombinationCells> fixedValues{};
  std::array<std::string, 6> dice;  // die face pictures for values 1 to 6
  std::array<engine::Ref<engine::Node>, kCombinationCells> transCells;  // where a cell's die sits
  std::array<engine::Ref<engine::Node>, kCombinationCells> rectCells;   // the cells themselves
  std::array<engine::Ref<engine::Animator>, kCombinationCells> animCells;
  std::array<engine::Ref<engine::Image>, kCombinationCells> imageFixedCells;  // the hints
  engine::Ref<CombinationCell> combinationCell;
  engine::Ref<ActivationCards> activationCards;
  engine::Ref<engine::CanvasGroup> btnActivation;
  engine::Ref<engine::Node> nowObjSpell;
  engine::Ref<engine::Node> objStandartDescription;
  // Descriptions per tier (tier 1: entries 0 to 4; tiers 2 and 3: 0 to 2). Their texts come from
  // the localization table in the active language, so one set serves English and Russian.
  std::array<engine::Ref<engine::Node>, 5> description_En_1;
  std::array<engine::Ref<engine::Node>, 3> description_En_2, description_En_3;
  // The spells per tier, each bound to the spell action content names for it.
  std::array<engine::Event<>, 4> spells_1;
  std::array<engine::Event<>, 3> spells_2, spells_3;
  std::string activationCell = "combination_cell";  // a die enters a cell
  std::string activationCard = "combination_cast";  // a spell is cast
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<Dicey> folderDice;
  engine::Ref<engine::Node> Sharper_TutorialForDefaultCard;  // the tutorial's help window, if any

  // A die dropped on the card goes into the first cell that is empty, not a remembered die's,
  // and open or needing its value. False (nothing changed) when no cell takes it.
  bool ActivationCombination(DragDropForBattle& die);
  // The pattern of the first two dice: the tier-1 offer and, the first time, the needs of cells 2 and 3.
  void SetFixedValue();
  // Offers or casts by the number of filled cells; idx is the pattern index.
  void SetSpell(int idx);
  int CountActivCell() const;
  // Bound to the cast button: casts the offered spell.
  void BtnActivation();
  // Bound to the card's help control.
  void BtnTutorial();

  // The spell actions: each sets the card's value and runs a card action.
  void Combination_1_Spell_1();
  void Combination_1_Spell_2();
  void Combination_1_Spell_3();
  void Combination_1_Spell_4();
  void Combination_2_Spell_1();
  void Combination_2_Spell_2();
  void Combination_2_Spell_3();
  void Combination_3_Spell_1();
  void Combination_3_Spell_2();
  void Combination_3_Spell_3();

  // What a script or the bot reads: the pattern index (-1 before two dice), the offered spell's
  // tier (0: none) and content name, and whether a spell is on its way.
  int PatternIndex() const { return patternIdx_; }
  int OfferedTier() const { return offerTier_; }
  const std::string& OfferedSpell() const;
  // The content name of the spell this pattern gives at a tier (1 to 3); empty before two dice.
  const std::string& PatternSpell(int tier) const;
  bool Casting() const { return casting_; }
  // The first die remembered in the preferences store ("SaveDiceInDefauldCard"), or 0.
  int RememberedDie() const;
  // True when the cell holds a die or the remembered-die placeholder.
  bool CellFilled(int cell) const;
  // The value of the die on the cell, or 0.
  int DieOnCell(int cell) const;
  // True when the cell would take a die of this value now.
  bool CellTakes(int cell, int value) const;

 protected:
  void OnEnable() override;

 private:
  bool IsRememberedHint(int cell) const;
  void ShowDescription(engine::Node* description);
  void Cast(engine::Event<>* spell);
  void SetEventCard(engine::Event<>* spell);
  void SetN(int value);
  engine::Routine FadeHint(engine::Ref<engine::Image> hint);
  engine::Routine FadeButton(float target, float rate);
  engine::Routine Glide(engine::Ref<engine::Node> cell, engine::Vec2 target);
  engine::Routine EndAnimation();
  void GlideAll(const std::array<engine::Vec2, 4>& targets);

  BattleEnv env_;
  const AssetCombinationCard& authored_;
  bool started_ = false;
  bool casting_ = false;
  int patternIdx_ = -1;
  int offerTier_ = 0;
  int offerIndex_ = 0;  // entry of the offered tier's spell list
  int firstOffer_ = 0;  // the pattern's entry of spells_1
  engine::Event<>* offer_ = nullptr;
  engine::RoutineHandle buttonFade_;
  std::array<engine::RoutineHandle, kCombinationCells> glides_;
};

}  // namespace game
