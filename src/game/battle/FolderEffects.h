// One side's effect holder: which effect kinds the side carries now (each as the side's content
// record) and the icons beside the side's figure, each at the first free authored place.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/AssetEffect.h"
#include "game/rules/EffectState.h"

namespace engine {
class Node;
}

namespace game {

class ParametersEffects;
class TakeDataEffects;

class FolderEffects : public engine::Component {
 public:
  explicit FolderEffects(bool heroSide) : isHero(heroSide) {}

  const bool isHero;
  engine::Ref<ParametersEffects> parametersEffects;
  std::vector<engine::Vec2> posEffects;  // icon places, taken in order

  // The side's record of that kind while the side carries it, else null.
  AssetEffect* Get(EffectKind kind) const { return fields_[Index(kind)]; }
  bool Has(EffectKind kind) const { return Get(kind) != nullptr; }
  bool HasAny() const;

  // Puts the record in; kinds that show an icon get one (fading in at a free place).
  void Set(EffectKind kind, AssetEffect* record);
  // Takes the record out; its icon fades out and its place is freed.
  void Clear(EffectKind kind);
  // The battle is won: every icon removed at once, every place free, every field but a pending
  // fixed spawn emptied.
  void ClearAll();
  // Refreshes the number on the kind's icon.
  void Refresh(EffectKind kind);
  engine::Node* Icon(EffectKind kind) const { return icons_[Index(kind)].Get(); }
  // The icon a record's live handle (_objEffect) names, or null when it shows none here.
  engine::Node* IconOf(UiElementHandle handle) const;
  // The place index the kind's icon holds; none without an icon or when every place was taken.
  std::optional<int> PlaceOf(EffectKind kind) const { return places().PlaceOf(kind); }
  bool IsPlaceTaken(int place) const { return places().IsTaken(place); }

 private:
  static std::size_t Index(EffectKind kind) { return static_cast<std::size_t>(kind); }
  rules::EffectIconPlaces& places() const;
  std::array<AssetEffect*, kEffectKindNames.size()> fields_{};
  std::array<engine::Ref<engine::Node>, kEffectKindNames.size()> icons_{};
  std::array<UiElementHandle, kEffectKindNames.size()> handles_{};
  int nextHandle_ = 0;
  mutable std::optional<rules::EffectIconPlaces> places_;
};

}  // namespace game
