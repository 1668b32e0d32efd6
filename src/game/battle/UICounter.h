// The keeper of both combatants' health and of the hero's ability bar: applies hits (dodge, then
// defence, then health), raw damage and heals, starts each ending once when a side reaches 0,
// keeps the half-turn counter (odd: the hero's turn) and draws the bars and texts.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"
#include "game/rules/Health.h"

namespace engine {
class Animator;
class Node;
class Text;
class CanvasGroup;
}  // namespace engine

namespace game {

class Battle;
class BattleFeedback;
class Dicey;
class ParametersEffects;

class UICounter : public engine::Component {
 public:
  explicit UICounter(BattleEnv env) : env_(std::move(env)) {}

  // Live state.
  int HP_Hero = 0, HP_Enemy = 0;
  int startHp_Hero = 0, startHp_Enemy = 0;
  int maxHP_Enemy = 0;
  float scrapHp_Hero = 0.f, scrapHp_Enemy = 0.f;
  int valueAbility = 0;  // damage taken since the ability was last used; survives battles
  bool activAbility = false;
  int _step = 0;         // half-turn counter: odd on the hero's turns

  // Authored references.
  engine::Ref<engine::Node> uiHP_Hero, uiHP_Enemy;  // bar fills; their parents are the bar areas
  engine::Ref<engine::Text> counterDicey_Hero, counterDicey_Enemy;
  engine::Ref<engine::Text> counterHP_Hero, counterHP_Enemy;
  engine::Ref<engine::Text> nameEnemy, counterMov;
  engine::Ref<engine::Node> BlackPanel, RedPanel, pacticle;  // ability bar, fill, ready marker
  engine::Ref<engine::CanvasGroup> Btn_EndOfTurn;
  engine::Ref<ParametersEffects> effects;
  engine::Ref<Dicey> folderDice;
  engine::Ref<Battle> battle;
  engine::Ref<engine::Animator> windowAnimator;  // plays "Battle_Mov" when the hero is hurt
  engine::Ref<BattleFeedback> feedback;          // floating numbers and the enemy figure's reactions

  // A hit on one side, through dodge and defence.
  void UpdateHP_Hero(int numberDicey, bool showEffect);
  void UpdateHP_Enemy(int numberDicey, bool showEffect);
  // Raw damage (poison): no dodge, no defence, no hit visual.
  void PhysicalDamage(bool isHero, int damage);
  // Applies a worked-out raw damage (a poison tick) to one side: texts, bar, death rule.
  // Damage past dodges and defence; `poison` says it is the poison's tick (shown as such).
  void ApplyRawDamage(bool isHero, const rules::HealthChange& change, bool poison = false);
  // A card's hit of `n` by the attacker on the other side: the attacker's Thorn is added and
  // removed, then the target's dodge, defence and HP; a hit on the hero charges the ability bar
  // by the raised value even when dodged or soaked. Returns the raised value.
  int CardHit(int n, bool attackerIsHero);
  // Heals the hero (true) or the enemy, capped at the side's maximum.
  void RectoreHealth(bool restoreHealfhHero, int numberDicey);
  // Adds damage the hero took to the ability bar.
  void BarAdility(int demage);
  // Uses the charged ability (bound to the ability control).
  void StartAdility();
  // Advances the half-turn counter.
  void UpdateStep();
  // The End-of-turn control's opacity pulse (bound to that control).
  void OnBtnEndOfTurn();
  bool IsDefense(bool isHero) const;

  // The ability fill's right edge, from -width (empty) to 0 (full).
  float AbilityFillEdge() const { return abilityEdge_; }
  // The ability music's volume (0 silent; rises to 0.4 once the bar is full).
  float AbilityMusicVolume() const { return abilityMusicVolume_; }
  static constexpr float kAbilityMusicVolume = 0.4f;
  static constexpr double kClearCountersSeconds = 6.0;

 protected:
  void OnEnable() override;

 private:
  void UpdateHP(int damage, bool isHero, bool showEffect);
  void ApplyHit(bool isHero, const rules::HealthChange& change, bool showEffect);
  void ApplyHealth(bool isHero, const rules::HealthChange& change, bool showEffect, bool physical,
                   bool poison = false);
  void ShowLoss(bool isHero, const rules::HealthChange& change, bool poison);
  void Death(bool isHero, bool showEffect, bool endingStarts);
  void PlaySoundHit(bool showEffect);
  void StopAbilityMusic();
  engine::Routine RaiseAbilityMusic();
  void SetCounters();
  void ChangePanelHP(engine::Node* fill, int hp, float scrap);
  void DrawAbility();
  engine::Routine ClearCountersLater();
  engine::Routine RedrawHeroLater();
  engine::Routine FadeReadyMarker();
  float AbilityWidth() const;

  BattleEnv env_;
  float abilityEdge_ = 0.f;
  float abilityMusicVolume_ = 0.f;
  std::uint64_t abilityVoice_ = 0;
  engine::RoutineHandle abilityMusic_;
};

}  // namespace game
