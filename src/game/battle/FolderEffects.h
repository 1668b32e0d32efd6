// One side's effect holder: which effect kinds the side carries now (each as the side's content
// record) and the icons beside the side's figure.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/AssetEffect.h"

namespace engine {
class Node;
}

namespace game {

class ParametersEffects;

class FolderEffects : public engine::Component {
 public:
  explicit FolderEffects(bool heroSide) : isHero(heroSide) {}

  const bool isHero;
  engine::Ref<ParametersEffects> parametersEffects;
  std::vector<engine::Vec2> posEffects;  // icon places, taken in order
  std::vector<bool> isEffects;

  // The side's record of that kind while the side carries it, else null.
  AssetEffect* Get(EffectKind kind) const { return fields_[Index(kind)]; }
  bool Has(EffectKind kind) const { return Get(kind) != nullptr; }
  int Count(EffectKind kind) const { return Has(kind) ? Get(kind)->countEffect() : 0; }
  bool HasAny() const;

  // Puts the record in (with its icon, for kinds that show one) or takes it out.
  void Set(EffectKind kind, AssetEffect* record);
  void Clear(EffectKind kind);
  // Refreshes the number on the kind's icon.
  void Refresh(EffectKind kind);
  engine::Node* Icon(EffectKind kind) const { return icons_[Index(kind)].Get(); }

 private:
  static std::size_t Index(EffectKind kind) { return static_cast<std::size_t>(kind); }
  std::array<AssetEffect*, kEffectKindNames.size()> fields_{};
  std::array<engine::Ref<engine::Node>, kEffectKindNames.size()> icons_{};
  std::array<int, kEffectKindNames.size()> iconPlace_{};
};

}  // namespace game
