/*
 * Carries an effect request from the rules state to what the player sees and hears. Laying and
 * ending both change the side's state first and hand the change it returns to Apply, which updates
 * the record, the folder and the hit visual. The two clearing methods are loops over End. The
 * description window runs apart from this, on a timer that compares a shared count of openings.
 */
#include "game/battle/ParametersEffects.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/HitVisualEffectManager.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"

namespace game {

void ParametersEffects::Lay(EffectKind kind, int countDicey, bool isHero) {
  Apply(State(isHero).Lay(kind, countDicey), isHero);
}

void ParametersEffects::End(EffectKind kind, bool isHero) { Apply(State(isHero).End(kind), isHero); }

void ParametersEffects::Apply(const rules::EffectChange& change, bool isHero) {
  if (change.playSound) env_->PlaySound("effect_" + std::string(EffectKindName(change.kind)));
  AssetEffect& record = env_->content.Effect(change.kind, isHero);
  FolderEffects* folder = Folder(isHero);
  switch (change.change) {
    case rules::EffectChangeKind::None:
      break;
    case rules::EffectChangeKind::Created:
      record.SetCountEffect(change.after);
      // The record already holds its new count when the folder receives it. With no folder on this
      // side the record is still kept up to date.
      if (folder) folder->Set(change.kind, &record);
      break;
    case rules::EffectChangeKind::Changed:
      record.SetCountEffect(change.after);
      if (folder) folder->Refresh(change.kind);
      break;
    case rules::EffectChangeKind::Ended:
      record.SetCountEffect(0);
      if (folder) folder->Clear(change.kind);
      break;
  }
  if (change.visual) HitVisualEffectManager::Show(*change.visual, isHero);
}

void ParametersEffects::ClearOnBattleOpen() {
  for (bool side : {true, false})
    for (EffectKind kind : {EffectKind::Defense, EffectKind::Weaken}) End(kind, side);
}

void ParametersEffects::GlobalClearEffect() {
  for (bool side : {true, false}) {
    // The pending fixed spawn is passed over here, so its value stays in the rules state, while
    // ClearAll below is still called on the folder.
    for (EffectKind kind : rules::kAllEffectKinds)
      if (kind != EffectKind::FixedSpawnDice) End(kind, side);
    if (FolderEffects* folder = Folder(side)) folder->ClearAll();
  }
}

void ParametersEffects::OpenDiscription(const AssetEffect& record) { ShowDescription("Effect/" + record.Name()); }

void ParametersEffects::OpenDiscription(EffectKind kind) {
  ShowDescription("Effect/" + std::string(EffectKindName(kind)));
}

void ParametersEffects::ShowDescription(const std::string& term) {
  if (descriptions_Effect_obj) descriptions_Effect_obj->SetActive(true);
  if (descriptions_Effect_text) descriptions_Effect_text->text = env_->localization.Get(term);
  ++descriptionOpenings_;
  if (IsActiveAndEnabled()) StartRoutine(HideDescriptionLater(), "Effects.Description");
}

engine::Routine ParametersEffects::HideDescriptionLater() {
  // Taken before the wait, so each routine remembers its own opening. With taps at 0 s and 3 s,
  // the first routine wakes at 4.1 s holding 1 while the counter is 2 and does nothing; the second
  // hides the window at 7.1 s.
  const int opening = descriptionOpenings_;
  co_await engine::Wait(kDescriptionSeconds);
  // A later tap restarts the window's time.
  if (opening == descriptionOpenings_ && descriptions_Effect_obj) descriptions_Effect_obj->SetActive(false);
}

}  // namespace game
