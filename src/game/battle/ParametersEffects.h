// The status-effect controller: lays, raises, lowers and ends each kind of effect on one side,
// keeping the live value in the side's content record and the record in the side's folder.
// This holds the plain counting; the kinds' special rules arrive with the effect rules.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"
#include "game/battle/FolderEffects.h"

namespace game {

class ParametersEffects : public engine::Component {
 public:
  explicit ParametersEffects(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<FolderEffects> HeroFolder;
  engine::Ref<FolderEffects> EnemyFolder;

  // Laying and changing: countDicey is added to the holder's value (negative lowers it).
  void Effect_Defense(int countDicey, bool isHero) { Change(EffectKind::Defense, countDicey, isHero); }
  void Effect_Weaken(int countDicey, bool isHero) { Change(EffectKind::Weaken, countDicey, isHero); }
  void Effect_Fire(int countDicey, bool isHero) { Change(EffectKind::Fire, countDicey, isHero); }
  void Effect_Poison(int countDicey, bool isHero) { Change(EffectKind::Poison, countDicey, isHero); }
  void Effect_Blind(int countDicey, bool isHero) { Change(EffectKind::Blind, countDicey, isHero); }
  void Effect_Freeze(int countDicey, bool isHero) { Change(EffectKind::Freeze, countDicey, isHero); }
  void Effect_Thorn(int countDicey, bool isHero) { Change(EffectKind::Thorn, countDicey, isHero); }
  void Effect_Shock(int countDicey, bool isHero) { Change(EffectKind::Shock, countDicey, isHero); }
  void Effect_Lock(int countDicey, bool isHero) { Change(EffectKind::Lock, countDicey, isHero); }
  void Effect_Dodges(int countDicey, bool isHero) { Change(EffectKind::Dodges, countDicey, isHero); }
  void Effect_Curse(int countDicey, bool isHero) { Change(EffectKind::Curse, countDicey, isHero); }
  void Event_FixedSpawnDice(int countDicey, bool isHero) { Change(EffectKind::FixedSpawnDice, countDicey, isHero); }

  // Ending one kind on one side.
  void End_Defense(bool isHero);
  void End_Effect(FolderEffects& folder, EffectKind kind);
  // Every effect of both sides ends (a won battle closes).
  void GlobalClearEffect();

  FolderEffects* Folder(bool isHero) const { return isHero ? HeroFolder.Get() : EnemyFolder.Get(); }
  bool Has(EffectKind kind, bool isHero) const;
  int Count(EffectKind kind, bool isHero) const;

 private:
  void Change(EffectKind kind, int countDicey, bool isHero);
  BattleEnv env_;
};

}  // namespace game
