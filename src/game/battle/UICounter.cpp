/*
 * Turns hits, raw damage and heals into changed health records, bars, texts, sounds and floating
 * numbers, and runs the hero's ability bar beside them. Each harmful path has the rules work out a
 * HealthChange first; ApplyHit handles dodge and defence, and ApplyHealth then writes the new
 * health or hands over to Death. Health lives twice, in env_->records and in the HP_ members, so a
 * path that changes one must change the other. OnEnable must run first, since it sets the bar
 * scales and the enemy's maximum that later drawing and healing use.
 */
#include "game/battle/UICounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/Dicey.h"
#include "game/battle/HitVisualEffectManager.h"
#include "game/rules/EffectProcedures.h"
#include "engine/core/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "game/battle/ParametersEffects.h"
#include "engine/ui/Animator.h"
#include "game/core/GameContext.h"
#include "game/content/ContentLoader.h"
#include "engine/services/Random.h"

namespace game {

namespace {
std::string HpText(int hp, int max) { return std::to_string(hp) + "/" + std::to_string(max); }
// The parent's width stands for a full bar; a missing fill or parent gives 0, which leads to a
// zero scale rather than a null access.
float AreaWidth(const engine::Node* fill) {
  return fill && fill->Parent() ? fill->Parent()->transform.size.x : 0.f;
}
}  // namespace

void UICounter::OnEnable() {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  // Runs before the health is read below, so any change it makes to the records is already in the
  // bars and texts.
  if (env_->modifier) env_->modifier->OnStartBattle();
  if (nameEnemy) {
    // The record keeps the English name; the player reads it in the current language.
    const std::string term = "Enemy/Name_" + enemy._name;
    nameEnemy->text = env_->localization.HasTerm(term) ? env_->localization.Get(term) : enemy._name;
  }
  // UpdateStep raises this to 1 at once, so the battle opens on an odd step, the hero's turn, and
  // the modifier's turn start follows its battle start.
  _step = 0;
  UpdateStep();

  HP_Hero = hero.HP;
  startHp_Hero = hero.maxHP;
  // The scale is bar width per health point: an area 200 wide with maxHP 50 gives 4, so 30 HP
  // draws 120. A maximum of 0 gives scale 0 instead of a division by zero.
  scrapHp_Hero = hero.maxHP > 0 ? AreaWidth(uiHP_Hero.Get()) / static_cast<float>(hero.maxHP) : 0.f;
  // The enemy's health at this moment becomes its maximum, both for the text and for the cap on
  // later heals.
  HP_Enemy = startHp_Enemy = maxHP_Enemy = enemy._hp;
  scrapHp_Enemy = enemy._hp > 0 ? AreaWidth(uiHP_Enemy.Get()) / static_cast<float>(enemy._hp) : 0.f;
  SetCounters();
  ChangePanelHP(uiHP_Hero.Get(), HP_Hero, scrapHp_Hero);
  ChangePanelHP(uiHP_Enemy.Get(), HP_Enemy, scrapHp_Enemy);

  // An uncharged bar is redrawn from the damage carried over in valueAbility, which adding 0
  // leaves to the rules to place. A bar that is already charged keeps its edge.
  if (!activAbility) {
    abilityEdge_ = -AbilityWidth();
    BarAdility(0);
  }
  DrawAbility();
  StartRoutine(RedrawHeroLater(), "UICounter.RedrawHero");
}

// Draws the hero's bar and the texts once more after 0.1 s, reading the record afresh so a change
// made just after enabling is shown. The scale is still the one OnEnable worked out.
engine::Routine UICounter::RedrawHeroLater() {
  co_await engine::Wait(0.1);
  ChangePanelHP(uiHP_Hero.Get(), env_->records.dataHero.HP, scrapHp_Hero);
  SetCounters();
}

// Reads the records, not the HP_ members, so write the records before calling it. The enemy's text
// takes its maximum from startHp_Enemy.
void UICounter::SetCounters() {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  if (counterDicey_Hero) counterDicey_Hero->text = "x" + std::to_string(hero.NumberDicey);
  if (counterDicey_Enemy) counterDicey_Enemy->text = "x" + std::to_string(enemy._numberDicey);
  if (counterHP_Hero) counterHP_Hero->text = HpText(hero.HP, hero.maxHP);
  if (counterHP_Enemy) counterHP_Enemy->text = HpText(enemy._hp, startHp_Enemy);
}

// Clamps at 0 so that negative health can't give the fill a negative width.
void UICounter::ChangePanelHP(engine::Node* fill, int hp, float scrap) {
  if (!fill) return;
  fill->transform.size.x = std::max(0.f, static_cast<float>(hp) * scrap);
}

bool UICounter::IsDefense(bool isHero) const { return effects && effects->Has(EffectKind::Defense, isHero); }

void UICounter::UpdateHP_Hero(int numberDicey, bool showEffect) { UpdateHP(numberDicey, true, showEffect); }
void UICounter::UpdateHP_Enemy(int numberDicey, bool showEffect) { UpdateHP(numberDicey, false, showEffect); }

// Without an effects panel the hit is resolved against a local empty state, so the rules still get
// a valid reference. The rules work out the result and ApplyHit carries it out.
void UICounter::UpdateHP(int damage, bool isHero, bool showEffect) {
  rules::EffectState none;
  rules::EffectState& target = effects ? effects->State(isHero) : none;
  const int hp = isHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp;
  ApplyHit(isHero, rules::ResolveHit(hp, target, damage), showEffect);
}

// A dodge ends the hit here: its own effect change is applied and a word shown, while defence and
// health stay untouched.
void UICounter::ApplyHit(bool isHero, const rules::HealthChange& change, bool showEffect) {
  if (change.dodged) {
    if (effects) effects->Apply(change.dodgeChange, isHero);
    if (feedback) feedback->Show(isHero, BattleFeedback::Kind::Word, env_->localization.Get("Battle/Dodged"));
    return;
  }
  if (effects) effects->Apply(change.defenseChange, isHero);
  // Blocked is what the defence lost: 5 before and 2 after shows 3. Nothing appears when no
  // defence was used up.
  if (const int blocked = change.defenseChange.before - change.defenseChange.after; feedback && blocked > 0)
    feedback->Show(isHero, BattleFeedback::Kind::Blocked,
                   env_->localization.Get("Battle/Blocked") + " " + std::to_string(blocked));
  ApplyHealth(isHero, change, showEffect, false);
}

// Everything is resolved before anything is applied, then the attacker's Thorn change goes first
// and the hit on the target second. The ability gain comes last and outside ApplyHit, so its early
// return on a dodge doesn't skip the charge.
int UICounter::CardHit(int n, bool attackerIsHero) {
  const bool targetIsHero = !attackerIsHero;
  rules::EffectState noneAttacker, noneTarget;
  rules::EffectState& attacker = effects ? effects->State(attackerIsHero) : noneAttacker;
  rules::EffectState& target = effects ? effects->State(targetIsHero) : noneTarget;
  const int hp = targetIsHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp;
  const rules::CardHit hit = rules::ResolveCardHit(n, attacker, target, hp, targetIsHero);
  if (effects) effects->Apply(hit.thornChange, attackerIsHero);
  ApplyHit(targetIsHero, hit.health, true);
  if (targetIsHero) BarAdility(hit.abilityGain);
  return hit.value;
}

void UICounter::PhysicalDamage(bool isHero, int damage) {
  const int hp = isHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp;
  ApplyRawDamage(isHero, rules::ResolveRawDamage(hp, damage));
}

// Passing physical as true keeps hit visuals and the hero's attack sound out, on a killing blow
// too; a surviving hero still gets the hurt sound and window movement.
void UICounter::ApplyRawDamage(bool isHero, const rules::HealthChange& change, bool poison) {
  ApplyHealth(isHero, change, false, true, poison);
}

// Shows the health really lost, from the change itself, so it doesn't matter that the records
// still hold the old value. A killing blow skips the enemy figure's hit reaction and leaves the
// figure to Death.
void UICounter::ShowLoss(bool isHero, const rules::HealthChange& change, bool poison) {
  const int lost = change.hpBefore - change.hpAfter;
  if (!feedback || lost <= 0) return;
  feedback->Show(isHero, poison ? BattleFeedback::Kind::Poison : BattleFeedback::Kind::Damage, "-" + std::to_string(lost));
  if (!isHero && !change.died) feedback->HitEnemyFigure();
}

void UICounter::ApplyHealth(bool isHero, const rules::HealthChange& change, bool showEffect, bool physical,
                            bool poison) {
  ShowLoss(isHero, change, poison);
  // Death writes the zero health, bar and text itself, so the normal update below must not run as
  // well.
  if (change.died) {
    Death(isHero, showEffect && !physical, change.endingStarts);
    return;
  }
  const int hp = change.hpAfter;
  if (isHero) {
    HP_Hero = hp;
    env_->records.dataHero.HP = hp;
    if (windowAnimator) windowAnimator->Play("Battle_Mov");
    env_->PlaySound("battle_hurt");
    if (showEffect && !physical) HitVisualEffectManager::Show(rules::HitVisualEffectType::FromEnemyHit, true);
    ChangePanelHP(uiHP_Hero.Get(), hp, scrapHp_Hero);
  } else {
    if (!physical) PlaySoundHit(showEffect);
    HP_Enemy = hp;
    env_->records.dataEnemy._hp = hp;
    ChangePanelHP(uiHP_Enemy.Get(), hp, scrapHp_Enemy);
  }
  SetCounters();
}

// The hero named by the plot takes precedence over the hero record. A name that matches none of
// the three plays no sound but still shows the KnightHit visual.
void UICounter::PlaySoundHit(bool showEffect) {
  if (!showEffect) return;
  using Visual = rules::HitVisualEffectType;
  const std::string hero = env_->records.plot.nowHero ? env_->records.plot.nowHero->Name_en()
                                                      : env_->records.dataHero.Name_En;
  Visual visual = Visual::KnightHit;
  if (hero == "Knight") {
    env_->PlaySound("hit_knight");
  } else if (hero == "Sharper") {
    env_->PlaySound("hit_sharper");
    visual = Visual::SharperHit;
  } else if (hero == "Enchantress") {
    env_->PlaySound("hit_enchantress");
    visual = Visual::EnchantressHit;
  }
  HitVisualEffectManager::Show(visual, false);
}

// Health is set to 0 before the ending starts, so the battle sees the final value. When
// endingStarts is false the zeroes are still written and the music still falls silent, but no
// ending animation begins, which keeps an ending from starting twice.
void UICounter::Death(bool isHero, bool showEffect, bool endingStarts) {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  if (isHero) {
    HP_Hero = 0;
    if (counterHP_Hero) counterHP_Hero->text = HpText(0, hero.maxHP);
    ChangePanelHP(uiHP_Hero.Get(), 0, scrapHp_Hero);
    hero.HP = 0;
    if (endingStarts && battle) battle->StartEndAnimation_HeroDead();
    if (showEffect) HitVisualEffectManager::Show(rules::HitVisualEffectType::FromEnemyHit, true);
  } else {
    HP_Enemy = 0;
    if (counterHP_Enemy) counterHP_Enemy->text = HpText(0, startHp_Enemy);
    ChangePanelHP(uiHP_Enemy.Get(), 0, scrapHp_Enemy);
    PlaySoundHit(showEffect);
    enemy._hp = 0;
    if (endingStarts && battle) battle->StartEndAnimation_EnemyDead();
    if (endingStarts && feedback) feedback->DefeatEnemyFigure();
  }
  StopAbilityMusic();
  // A routine is started only while the component is active; otherwise the counters keep their
  // values.
  if (IsActiveAndEnabled()) StartRoutine(ClearCountersLater(), "UICounter.ClearCounters");
}

// Waits before wiping the battle's values. With the scales at 0, ChangePanelHP would draw empty
// bars until OnEnable or a heal works them out again; the enemy's fill is set straight to its full
// area width.
engine::Routine UICounter::ClearCountersLater() {
  co_await engine::Wait(kClearCountersSeconds);
  HP_Hero = startHp_Hero = HP_Enemy = startHp_Enemy = 0;
  scrapHp_Hero = scrapHp_Enemy = 0.f;
  env_->records.dataEffects.Defense_Hero = env_->records.dataEffects.Defense_Enemy = 0;
  if (uiHP_Enemy) uiHP_Enemy->transform.size.x = AreaWidth(uiHP_Enemy.Get());
}

// The number shown is the health gained, not the amount asked for: 28 of 30 healed by 5 shows +2.
// At full health no number appears, but the Health visual still does. The scale is worked out
// again here, so the bar fits the area's present width.
void UICounter::RectoreHealth(bool restoreHealfhHero, int numberDicey) {
  if (restoreHealfhHero) {
    auto& hero = env_->records.dataHero;
    const int before = hero.HP;
    hero.HP = rules::Heal(hero.HP, numberDicey, hero.maxHP);
    if (feedback && hero.HP > before) feedback->Show(true, BattleFeedback::Kind::Heal, "+" + std::to_string(hero.HP - before));
    HP_Hero = hero.HP;
    scrapHp_Hero = hero.maxHP > 0 ? AreaWidth(uiHP_Hero.Get()) / static_cast<float>(hero.maxHP) : 0.f;
    ChangePanelHP(uiHP_Hero.Get(), hero.HP, scrapHp_Hero);
  } else {
    auto& enemy = env_->records.dataEnemy;
    const int before = enemy._hp;
    enemy._hp = rules::Heal(enemy._hp, numberDicey, maxHP_Enemy);
    if (feedback && enemy._hp > before) feedback->Show(false, BattleFeedback::Kind::Heal, "+" + std::to_string(enemy._hp - before));
    HP_Enemy = enemy._hp;
    scrapHp_Enemy = maxHP_Enemy > 0 ? AreaWidth(uiHP_Enemy.Get()) / static_cast<float>(maxHP_Enemy) : 0.f;
    ChangePanelHP(uiHP_Enemy.Get(), enemy._hp, scrapHp_Enemy);
  }
  SetCounters();
  HitVisualEffectManager::Show(rules::HitVisualEffectType::Health, restoreHealfhHero);
}

float UICounter::AbilityWidth() const { return BlackPanel ? BlackPanel->transform.size.x : 0.f; }

// The edge runs from minus the width to 0, so adding the width gives the fill: an edge of -50 on a
// bar 200 wide draws 150.
void UICounter::DrawAbility() {
  if (RedPanel) RedPanel->transform.size.x = std::max(0.f, AbilityWidth() + abilityEdge_);
  if (pacticle) pacticle->SetActive(activAbility);
}

// The rules work on a copy of the two bar values, which must be written back before DrawAbility
// reads activAbility.
void UICounter::BarAdility(int demage) {
  rules::AbilityBar bar{valueAbility, activAbility};
  const rules::AbilityBarFill fill = rules::BarAdility(bar, demage, AbilityWidth(), env_->records.dataHero.maxHP);
  valueAbility = bar.valueAbility;
  activAbility = bar.activAbility;
  abilityEdge_ = fill.edge;
  DrawAbility();
  // The exact float comparison works because the rise ends by assigning this very constant. A
  // further charge during the rise stops that routine and begins again from 0, so two never run at
  // once.
  if (fill.full && abilityMusicVolume_ != kAbilityMusicVolume && IsActiveAndEnabled()) {
    StopRoutine(abilityMusic_);
    abilityMusic_ = StartRoutine(RaiseAbilityMusic(), "UICounter.AbilityMusic");
  }
}

// Volume grows by 1 per second of frame time, so reaching 0.4 takes about 0.4 s. The voice is
// started once and its handle reused for later rises.
engine::Routine UICounter::RaiseAbilityMusic() {
  abilityMusicVolume_ = 0.f;
  if (!abilityVoice_) abilityVoice_ = env_->audio.PlayNamed("music_ability", "Music", 0.f, true);
  while (abilityMusicVolume_ < kAbilityMusicVolume) {
    abilityMusicVolume_ = std::min(kAbilityMusicVolume, abilityMusicVolume_ + runtime().time.deltaTime);
    if (abilityVoice_) env_->audio.SetVolume(abilityVoice_, abilityMusicVolume_);
    co_await engine::NextFrame();
  }
}

// Silences the voice but keeps its handle. Volume 0 also lets BarAdility start the rise again when
// the bar next fills.
void UICounter::StopAbilityMusic() {
  StopRoutine(abilityMusic_);
  abilityMusicVolume_ = 0.f;
  if (abilityVoice_) env_->audio.SetVolume(abilityVoice_, 0.f);
}

void UICounter::StartAdility() {
  rules::AbilityBar bar{valueAbility, activAbility};
  if (!bar.activAbility) return;
  env_->PlaySound("ability");
  StopAbilityMusic();
  const std::string hero = env_->records.plot.nowHero ? env_->records.plot.nowHero->Name_en()
                                                      : env_->records.dataHero.Name_En;
  // What the ability did, in words over the hero for a moment.
  std::string said;
  switch (rules::HeroAbilityFor(hero)) {
    case rules::HeroAbility::Knight:
      env_->records.dataHero.activAbility = true;
      env_->records.dataHero.countAbility += 1;
      said = env_->localization.Get("Battle/Ability_Knight");
      break;
    case rules::HeroAbility::Enchantress: {
      // Counts the dice that SpawnDicey really returned, so the words show the number given and
      // not the number tried.
      int given = 0;
      if (folderDice)
        for (int value : rules::EnchantressDiceValues(env_->random))
          if (folderDice->SpawnDicey(value, folderDice->PositionDiceyHero, true, false)) ++given;
      said = env_->localization.Get("Battle/Ability_Enchantress") + " +" + std::to_string(given);
      break;
    }
    case rules::HeroAbility::Sharper: {
      const int value = rules::SharperCommonValue(env_->random);
      if (folderDice) folderDice->RerollAll(value);
      said = env_->localization.Get("Battle/Ability_Sharper") + " " + std::to_string(value);
      break;
    }
    case rules::HeroAbility::None:
      break;
  }
  if (feedback && !said.empty()) feedback->Show(true, BattleFeedback::Kind::Word, said);
  // The used bar is written back before FadeReadyMarker starts, because that routine stops as soon
  // as it sees activAbility set.
  rules::UseAbility(bar);
  valueAbility = bar.valueAbility;
  activAbility = bar.activAbility;
  abilityEdge_ = -AbilityWidth();
  // The fill is set directly, since DrawAbility would also switch the marker at once and cut into
  // its fade.
  if (RedPanel) RedPanel->transform.size.x = std::max(0.f, AbilityWidth() + abilityEdge_);
  StartRoutine(FadeReadyMarker(), "UICounter.ReadyFade");
}

engine::Routine UICounter::FadeReadyMarker() {
  // The ready marker fades out (0.05 every 0.03 s), then hides with its opacity back at 1.
  engine::Ref<engine::Node> marker = pacticle;
  if (!marker) co_return;
  auto* group = marker->GetComponent<engine::CanvasGroup>();
  if (!group) group = marker->AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::CanvasGroup> fading(group);
  for (float a = 1.f; a > 0.f; a -= 0.05f) {
    // Both references are checked again after each wait, as either object may be gone by then. A
    // bar charged again meanwhile ends the fade early, and the marker stays visible at full
    // opacity.
    if (!marker || !fading || activAbility) break;
    fading->alpha = a;
    co_await engine::Wait(0.03);
  }
  if (fading) fading->alpha = 1.f;
  if (marker) marker->SetActive(activAbility);
}

// Steps 1, 3, 5 are the hero's, and the modifier hears of a turn start on those alone, once per
// full round.
void UICounter::UpdateStep() {
  ++_step;
  if (counterMov) counterMov->text = env_->localization.Get("Menu/Move") + " " + std::to_string(_step);
  if (_step % 2 == 1 && env_->modifier) env_->modifier->OnStartTurnBattle();
  OnBtnEndOfTurn();
}

void UICounter::OnBtnEndOfTurn() {
  // The control's look follows its acceptance of taps (EndOfTurnLook); a pulse of its own here
  // would show it ready while it still refuses them.
}

}  // namespace game
