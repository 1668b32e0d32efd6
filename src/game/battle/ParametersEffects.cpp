#include "game/battle/ParametersEffects.h"

#include <string>

#include "game/content/ContentLoader.h"

namespace game {

bool ParametersEffects::Has(EffectKind kind, bool isHero) const {
  FolderEffects* folder = Folder(isHero);
  return folder && folder->Has(kind);
}

int ParametersEffects::Count(EffectKind kind, bool isHero) const {
  FolderEffects* folder = Folder(isHero);
  return folder ? folder->Count(kind) : 0;
}

void ParametersEffects::Change(EffectKind kind, int countDicey, bool isHero) {
  FolderEffects* folder = Folder(isHero);
  if (!folder) return;
  env_->PlaySound("effect_" + std::string(EffectKindName(kind)));
  AssetEffect& record = env_->content.Effect(kind, isHero);
  if (!folder->Has(kind)) {
    if (countDicey <= 0) return;  // nothing to lower
    record.SetCountEffect(0);     // a fresh icon starts from nothing
    folder->Set(kind, &record);
  }
  record.SetCountEffect(record.countEffect() + countDicey);
  if (record.countEffect() <= 0)
    End_Effect(*folder, kind);
  else
    folder->Refresh(kind);
}

void ParametersEffects::End_Defense(bool isHero) {
  if (FolderEffects* folder = Folder(isHero)) End_Effect(*folder, EffectKind::Defense);
}

void ParametersEffects::End_Effect(FolderEffects& folder, EffectKind kind) {
  if (AssetEffect* record = folder.Get(kind)) record->SetCountEffect(0);
  folder.Clear(kind);
}

void ParametersEffects::GlobalClearEffect() {
  for (bool side : {true, false})
    if (FolderEffects* folder = Folder(side))
      for (std::size_t k = 0; k < kEffectKindNames.size(); ++k) End_Effect(*folder, static_cast<EffectKind>(k));
}

}  // namespace game
