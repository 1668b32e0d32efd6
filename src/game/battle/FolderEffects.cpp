/*
 * Keeps three arrays in step, all indexed by effect kind: the record, its icon and the handle that
 * links the two. Set fills them and claims a place for the icon; Clear and ClearAll undo both. The
 * handle is also written into the record, which lets IconOf lead from a record back to its icon.
 */
#include "game/battle/FolderEffects.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/battle/TakeDataEffects.h"

namespace game {

namespace {
std::string IconPicture(EffectKind kind) {
  std::string name(EffectKindName(kind));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "effect_" + name;
}
}  // namespace

rules::EffectIconPlaces& FolderEffects::places() const {
  // Built on first use with the size of posEffects at that moment, so the list must be complete
  // before anything asks about places; later additions are not counted.
  if (!places_) places_.emplace(static_cast<int>(posEffects.size()));
  return *places_;
}

bool FolderEffects::HasAny() const {
  return std::any_of(fields_.begin(), fields_.end(), [](AssetEffect* e) { return e != nullptr; });
}

void FolderEffects::Set(EffectKind kind, AssetEffect* record) {
  fields_[Index(kind)] = record;
  // No second icon is made for a kind that already shows one; only its number is updated. Refresh
  // returns by itself when the record or icon is missing.
  if (!record || kind == EffectKind::FixedSpawnDice || icons_[Index(kind)]) {
    Refresh(kind);
    return;
  }
  const std::optional<int> place = places().Take(kind);
  // With every place taken the icon is still created, but its target is the origin. Otherwise a
  // target of (100, 40) makes it start at (50, 20).
  const engine::Vec2 target = place ? posEffects[static_cast<std::size_t>(*place)] : engine::Vec2{};

  engine::Node* icon = node()->CreateChild("Effect_" + std::string(EffectKindName(kind)));
  icon->transform.size = {96.f, 96.f};
  icon->transform.position = target * 0.5f;  // it glides out to its place
  icon->AddComponent<engine::Image>(record->bgEffect().empty() ? IconPicture(kind) : record->bgEffect());
  auto* group = icon->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  engine::Node* number = icon->CreateChild("Count");
  number->transform.size = {60.f, 44.f};
  number->transform.position = {30.f, -34.f};
  auto* text = number->AddComponent<engine::Text>("", 34.f);
  text->bold = true;
  text->outline = engine::Color::Black();
  auto* data = icon->AddComponent<TakeDataEffects>();
  data->assetEffect = record;
  data->_textEffect = text;
  data->group = group;
  data->parametersEffects = parametersEffects;
  icons_[Index(kind)] = icon;
  // The record knows the icon that shows it while it lasts.
  handles_[Index(kind)] = UiElementHandle{nextHandle_++};
  record->SetObjEffect(handles_[Index(kind)]);
  Refresh(kind);
  // An inactive holder skips the Appear animation, so the icon is put straight into its final
  // position and opacity.
  if (IsActiveAndEnabled()) {
    data->Appear(target);
  } else {
    icon->transform.position = target;
    group->alpha = 1.f;
  }
}

engine::Node* FolderEffects::IconOf(UiElementHandle handle) const {
  // Kinds without an icon hold unset handles too, so an unset argument would otherwise match the
  // first of them.
  if (!handle.IsSet()) return nullptr;
  for (std::size_t i = 0; i < handles_.size(); ++i)
    if (handles_[i] == handle) return icons_[i].Get();
  return nullptr;
}

void FolderEffects::Clear(EffectKind kind) {
  // The record's handle is wiped only if it still names this icon, hence the comparison before
  // handles_ is reset.
  if (AssetEffect* record = fields_[Index(kind)]; record && record->objEffect() == handles_[Index(kind)])
    record->SetObjEffect({});
  handles_[Index(kind)] = {};
  fields_[Index(kind)] = nullptr;
  places().Free(kind);
  if (engine::Node* icon = icons_[Index(kind)].Get()) {
    auto* data = icon->GetComponent<TakeDataEffects>();
    if (data && data->IsActiveAndEnabled())
      data->Disappear();
    else
      icon->Destroy();
  }
  // Dropped at once even while the old icon fades, so Set can create a new one for the same kind
  // straight away.
  icons_[Index(kind)].Reset();
}

void FolderEffects::ClearAll() {
  // Needs the records, so it runs before the fields are emptied below.
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    if (fields_[i] && fields_[i]->objEffect() == handles_[i]) fields_[i]->SetObjEffect({});
    handles_[i] = {};
  }
  for (auto& icon : icons_) {
    if (icon) icon->Destroy();
    icon.Reset();
  }
  places().Clear();
  for (EffectKind kind : rules::kAllEffectKinds)
    if (kind != EffectKind::FixedSpawnDice) fields_[Index(kind)] = nullptr;
}

void FolderEffects::Refresh(EffectKind kind) {
  engine::Node* icon = icons_[Index(kind)].Get();
  AssetEffect* record = fields_[Index(kind)];
  if (!icon || !record) return;
  if (auto* data = icon->GetComponent<TakeDataEffects>()) data->ShowValue(record->countEffect());
}

}  // namespace game
