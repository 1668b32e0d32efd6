// The status-effect controller: lays, raises, lowers and ends each kind of effect on one side.
// The numbers follow the effect rules (rules::EffectState, one per side); this component mirrors
// every change into the side's record and folder (icon), plays the kind's sound and hit visual,
// and shows the short description of an effect when its icon is tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"
#include "game/battle/FolderEffects.h"
#include "game/rules/EffectState.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class ParametersEffects : public engine::Component {
 public:
  static constexpr float kDescriptionSeconds = 4.1f;

  explicit ParametersEffects(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<FolderEffects> HeroFolder;
  engine::Ref<FolderEffects> EnemyFolder;
  engine::Ref<engine::Node> descriptions_Effect_obj;
  engine::Ref<engine::Text> descriptions_Effect_text;

  // Laying and changing: countDicey is added to the holder's value (negative lowers it).
  void Effect_Defense(int countDicey, bool isHero) { Lay(EffectKind::Defense, countDicey, isHero); }
  void Effect_Weaken(int countDicey, bool isHero) { Lay(EffectKind::Weaken, countDicey, isHero); }
  void Effect_Fire(int countDicey, bool isHero) { Lay(EffectKind::Fire, countDicey, isHero); }
  void Effect_Poison(int countDicey, bool isHero) { Lay(EffectKind::Poison, countDicey, isHero); }
  void Effect_Blind(int countDicey, bool isHero) { Lay(EffectKind::Blind, countDicey, isHero); }
  void Effect_Freeze(int countDicey, bool isHero) { Lay(EffectKind::Freeze, countDicey, isHero); }
  void Effect_Thorn(int countDicey, bool isHero) { Lay(EffectKind::Thorn, countDicey, isHero); }
  void Effect_Shock(int countDicey, bool isHero) { Lay(EffectKind::Shock, countDicey, isHero); }
  void Effect_Lock(int countDicey, bool isHero) { Lay(EffectKind::Lock, countDicey, isHero); }
  void Effect_Dodges(int countDicey, bool isHero) { Lay(EffectKind::Dodges, countDicey, isHero); }
  void Effect_Curse(int countDicey, bool isHero) { Lay(EffectKind::Curse, countDicey, isHero); }
  // Laying a fixed spawn while one is pending cancels the pending one.
  void Event_FixedSpawnDice(int countDicey, bool isHero) { Lay(EffectKind::FixedSpawnDice, countDicey, isHero); }

  // Ending one kind on one side (no sound, no visual).
  void End_Defense(bool isHero) { End(EffectKind::Defense, isHero); }
  void End(EffectKind kind, bool isHero);
  // A won battle: every kind of both sides ends but a pending fixed spawn.
  void GlobalClearEffect();
  // The window opens: Defense and Weaken are gone from both sides.
  void ClearOnBattleOpen();

  // Mirrors a change the effect rules made to State(isHero): record, icon, sound, visual.
  void Apply(const rules::EffectChange& change, bool isHero);
  rules::EffectState& State(bool isHero) { return isHero ? hero_ : enemy_; }

  // Bound to tapping an icon: the window shows "Effect/" + the record's name for 4.1 s.
  void OpenDiscription(const AssetEffect& record);
  // The same for a mark a die carries (a tap on a locked or blind die says what holds it).
  void OpenDiscription(EffectKind kind);

  FolderEffects* Folder(bool isHero) const { return isHero ? HeroFolder.Get() : EnemyFolder.Get(); }
  bool Has(EffectKind kind, bool isHero) const { return (isHero ? hero_ : enemy_).Has(kind); }
  int Count(EffectKind kind, bool isHero) const { return (isHero ? hero_ : enemy_).Count(kind); }

 private:
  void Lay(EffectKind kind, int countDicey, bool isHero);
  engine::Routine HideDescriptionLater();
  void ShowDescription(const std::string& term);

  BattleEnv env_;
  rules::EffectState hero_, enemy_;
  int descriptionOpenings_ = 0;
};

}  // namespace game
