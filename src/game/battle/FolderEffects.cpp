#include "game/battle/FolderEffects.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"

namespace game {

namespace {
std::string IconPicture(EffectKind kind) {
  std::string name(EffectKindName(kind));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "effect_" + name;
}
}  // namespace

bool FolderEffects::HasAny() const {
  return std::any_of(fields_.begin(), fields_.end(), [](AssetEffect* e) { return e != nullptr; });
}

void FolderEffects::Set(EffectKind kind, AssetEffect* record) {
  fields_[Index(kind)] = record;
  if (!record || kind == EffectKind::FixedSpawnDice || icons_[Index(kind)]) {
    Refresh(kind);
    return;
  }
  if (isEffects.size() != posEffects.size()) isEffects.assign(posEffects.size(), false);
  int place = -1;
  for (std::size_t i = 0; i < isEffects.size(); ++i)
    if (!isEffects[i]) { place = static_cast<int>(i); break; }
  iconPlace_[Index(kind)] = place;
  if (place >= 0) isEffects[static_cast<std::size_t>(place)] = true;

  engine::Node* icon = node()->CreateChild("Effect_" + std::string(EffectKindName(kind)));
  icon->transform.size = {96.f, 96.f};
  icon->transform.position = place >= 0 ? posEffects[static_cast<std::size_t>(place)] : engine::Vec2{};
  icon->AddComponent<engine::Image>(record->bgEffect().empty() ? IconPicture(kind) : record->bgEffect());
  engine::Node* number = icon->CreateChild("Count");
  number->transform.size = {60.f, 44.f};
  number->transform.position = {30.f, -34.f};
  auto* text = number->AddComponent<engine::Text>("", 34.f);
  text->bold = true;
  text->outline = engine::Color::Black();
  icons_[Index(kind)] = icon;
  Refresh(kind);
}

void FolderEffects::Clear(EffectKind kind) {
  fields_[Index(kind)] = nullptr;
  if (engine::Node* icon = icons_[Index(kind)].Get()) {
    icon->Destroy();
    const int place = iconPlace_[Index(kind)];
    if (place >= 0 && static_cast<std::size_t>(place) < isEffects.size()) isEffects[static_cast<std::size_t>(place)] = false;
  }
  icons_[Index(kind)].Reset();
}

void FolderEffects::Refresh(EffectKind kind) {
  engine::Node* icon = icons_[Index(kind)].Get();
  AssetEffect* record = fields_[Index(kind)];
  if (!icon || !record) return;
  if (engine::Node* number = icon->Find("Count"))
    if (auto* text = number->GetComponent<engine::Text>()) text->text = std::to_string(record->countEffect());
}

}  // namespace game
