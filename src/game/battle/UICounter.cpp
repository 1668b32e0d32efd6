#include "game/battle/UICounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/StateAnimator.h"
#include "game/shell/GameContext.h"
#include "game/content/ContentLoader.h"
#include "engine/services/Random.h"

namespace game {

namespace {
std::string HpText(int hp, int max) { return std::to_string(hp) + "/" + std::to_string(max); }
float AreaWidth(const engine::Node* fill) {
  return fill && fill->Parent() ? fill->Parent()->transform.size.x : 0.f;
}
}  // namespace

void UICounter::OnEnable() {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  if (env_->modifier) env_->modifier->OnStartBattle();
  if (nameEnemy) nameEnemy->text = enemy._name;
  _step = 0;
  UpdateStep();

  HP_Hero = hero.HP;
  startHp_Hero = hero.maxHP;
  scrapHp_Hero = hero.maxHP > 0 ? AreaWidth(uiHP_Hero.Get()) / static_cast<float>(hero.maxHP) : 0.f;
  HP_Enemy = startHp_Enemy = maxHP_Enemy = enemy._hp;
  scrapHp_Enemy = enemy._hp > 0 ? AreaWidth(uiHP_Enemy.Get()) / static_cast<float>(enemy._hp) : 0.f;
  SetCounters();
  ChangePanelHP(uiHP_Hero.Get(), HP_Hero, scrapHp_Hero);
  ChangePanelHP(uiHP_Enemy.Get(), HP_Enemy, scrapHp_Enemy);

  if (!activAbility) {
    abilityEdge_ = -AbilityWidth();
    BarAdility(0);
  }
  DrawAbility();
  StartRoutine(RedrawHeroLater(), "UICounter.RedrawHero");
  if (Btn_EndOfTurn) Btn_EndOfTurn->alpha = 1.f;
}

void UICounter::OnDisable() {
  if (Btn_EndOfTurn) Btn_EndOfTurn->alpha = 0.5f;
}

engine::Routine UICounter::RedrawHeroLater() {
  co_await engine::Wait(0.1);
  ChangePanelHP(uiHP_Hero.Get(), env_->records.dataHero.HP, scrapHp_Hero);
  SetCounters();
}

void UICounter::SetCounters() {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  if (counterDicey_Hero) counterDicey_Hero->text = "x" + std::to_string(hero.NumberDicey);
  if (counterDicey_Enemy) counterDicey_Enemy->text = "x" + std::to_string(enemy._numberDicey);
  if (counterHP_Hero) counterHP_Hero->text = HpText(hero.HP, hero.maxHP);
  if (counterHP_Enemy) counterHP_Enemy->text = HpText(enemy._hp, startHp_Enemy);
}

void UICounter::ChangePanelHP(engine::Node* fill, int hp, float scrap) {
  if (!fill) return;
  fill->transform.size.x = std::max(0.f, static_cast<float>(hp) * scrap);
}

bool UICounter::IsDefense(bool isHero) const { return effects && effects->Has(EffectKind::Defense, isHero); }

void UICounter::UpdateHP_Hero(int numberDicey, bool showEffect) { UpdateHP(numberDicey, true, showEffect); }
void UICounter::UpdateHP_Enemy(int numberDicey, bool showEffect) { UpdateHP(numberDicey, false, showEffect); }

void UICounter::UpdateHP(int damage, bool isHero, bool showEffect) {
  if (effects && effects->Has(EffectKind::Dodges, isHero)) {
    effects->Effect_Dodges(-1, isHero);
    return;
  }
  int hp = isHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp;
  if (effects && effects->Has(EffectKind::Defense, isHero)) {
    const int defense = effects->Count(EffectKind::Defense, isHero);
    if (defense - damage <= 0) {
      effects->End_Defense(isHero);
      hp -= damage - defense;
    } else {
      effects->Effect_Defense(-damage, isHero);
    }
  } else {
    hp -= damage;
  }
  ApplyNewHP(isHero, hp, showEffect, false);
}

void UICounter::PhysicalDamage(bool isHero, int damage) {
  const int hp = (isHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp) - damage;
  ApplyNewHP(isHero, hp, false, true);
}

void UICounter::ApplyNewHP(bool isHero, int hp, bool showEffect, bool physical) {
  if (hp <= 0) {
    Death(isHero, showEffect && !physical);
    return;
  }
  if (isHero) {
    HP_Hero = hp;
    env_->records.dataHero.HP = hp;
    if (windowAnimator) windowAnimator->Play("Battle_Mov");
    env_->PlaySound("battle_hurt");
    ChangePanelHP(uiHP_Hero.Get(), hp, scrapHp_Hero);
  } else {
    if (showEffect) env_->PlaySound("hit_hero");
    HP_Enemy = hp;
    env_->records.dataEnemy._hp = hp;
    ChangePanelHP(uiHP_Enemy.Get(), hp, scrapHp_Enemy);
  }
  SetCounters();
}

void UICounter::Death(bool isHero, bool showEffect) {
  auto& hero = env_->records.dataHero;
  auto& enemy = env_->records.dataEnemy;
  if (isHero) {
    HP_Hero = 0;
    if (counterHP_Hero) counterHP_Hero->text = HpText(0, hero.maxHP);
    ChangePanelHP(uiHP_Hero.Get(), 0, scrapHp_Hero);
    const bool first = hero.HP != 0;
    hero.HP = 0;
    if (first && battle) battle->StartEndAnimation_HeroDead();
  } else {
    HP_Enemy = 0;
    if (counterHP_Enemy) counterHP_Enemy->text = HpText(0, startHp_Enemy);
    ChangePanelHP(uiHP_Enemy.Get(), 0, scrapHp_Enemy);
    if (showEffect) env_->PlaySound("hit_hero");
    const bool first = enemy._hp != 0;
    enemy._hp = 0;
    if (first && battle) battle->StartEndAnimation_EnemyDead();
  }
  if (IsActiveAndEnabled()) StartRoutine(ClearCountersLater(), "UICounter.ClearCounters");
}

engine::Routine UICounter::ClearCountersLater() {
  co_await engine::Wait(6.0);
  HP_Hero = startHp_Hero = HP_Enemy = startHp_Enemy = 0;
  scrapHp_Hero = scrapHp_Enemy = 0.f;
  env_->records.dataEffects.Defense_Hero = env_->records.dataEffects.Defense_Enemy = 0;
  if (uiHP_Enemy) uiHP_Enemy->transform.size.x = AreaWidth(uiHP_Enemy.Get());
}

void UICounter::RectoreHealth(bool restoreHealfhHero, int numberDicey) {
  if (restoreHealfhHero) {
    auto& hero = env_->records.dataHero;
    hero.HP = std::min(hero.HP + numberDicey, hero.maxHP);
    HP_Hero = hero.HP;
    scrapHp_Hero = hero.maxHP > 0 ? AreaWidth(uiHP_Hero.Get()) / static_cast<float>(hero.maxHP) : 0.f;
    ChangePanelHP(uiHP_Hero.Get(), hero.HP, scrapHp_Hero);
  } else {
    auto& enemy = env_->records.dataEnemy;
    enemy._hp = std::min(enemy._hp + numberDicey, maxHP_Enemy);
    HP_Enemy = enemy._hp;
    scrapHp_Enemy = maxHP_Enemy > 0 ? AreaWidth(uiHP_Enemy.Get()) / static_cast<float>(maxHP_Enemy) : 0.f;
    ChangePanelHP(uiHP_Enemy.Get(), enemy._hp, scrapHp_Enemy);
  }
  SetCounters();
}

float UICounter::AbilityWidth() const { return BlackPanel ? BlackPanel->transform.size.x : 0.f; }

void UICounter::DrawAbility() {
  if (RedPanel) RedPanel->transform.size.x = std::max(0.f, AbilityWidth() + abilityEdge_);
  if (pacticle) pacticle->SetActive(activAbility);
}

void UICounter::BarAdility(int demage) {
  const float width = AbilityWidth();
  abilityEdge_ = -width;
  valueAbility += demage;
  if (valueAbility > 0) {
    const float maxHP = static_cast<float>(env_->records.dataHero.maxHP);
    const float step = maxHP > 0.f ? width / (maxHP * 0.35f) : width;
    bool full = false;
    for (int i = 0; i < valueAbility; ++i) {
      if (abilityEdge_ < 0.f) abilityEdge_ += step;
      if (abilityEdge_ >= 0.f) { full = true; break; }
    }
    if (full || abilityEdge_ >= 0.f) {
      abilityEdge_ = 0.f;
      activAbility = true;
    }
  }
  DrawAbility();
}

void UICounter::StartAdility() {
  if (!activAbility) return;
  env_->PlaySound("ability");
  const std::string hero = env_->records.plot.nowHero ? env_->records.plot.nowHero->Name_en()
                                                      : env_->records.dataHero.Name_En;
  if (hero == "Knight") {
    env_->records.dataHero.activAbility = true;
    env_->records.dataHero.countAbility += 1;
  } else if (hero == "Enchantress" && folderDice) {
    for (int i = 0; i < 3; ++i)
      folderDice->SpawnDicey(env_->random.Range(1, 7), folderDice->PositionDiceyHero, true, false);
  }
  // The Sharper's common re-roll arrives with the hero abilities.
  valueAbility = 0;
  abilityEdge_ = -AbilityWidth();
  activAbility = false;
  DrawAbility();
}

void UICounter::UpdateStep() {
  ++_step;
  if (counterMov) counterMov->text = env_->localization.Get("Menu/Move") + " " + std::to_string(_step);
  if (_step % 2 == 1 && env_->modifier) env_->modifier->OnStartTurnBattle();
  OnBtnEndOfTurn();
}

void UICounter::OnBtnEndOfTurn() {
  if (IsActiveAndEnabled()) StartRoutine(Pulse(), "UICounter.Pulse");
}

engine::Routine UICounter::Pulse() {
  engine::Ref<engine::CanvasGroup> group = Btn_EndOfTurn;
  if (!group) co_return;
  if (group->alpha != 0.5f) {
    for (float a = 1.f; a > 0.5f; a -= 0.05f) {
      if (!group) co_return;
      group->alpha = a;
      co_await engine::Wait(0.03);
    }
    if (group) group->alpha = 0.5f;
  } else {
    for (float a = 0.5f; a < 1.f; a += 0.05f) {
      if (!group) co_return;
      group->alpha = a;
      co_await engine::Wait(0.03);
    }
    if (group) group->alpha = 1.f;
  }
}

}  // namespace game
