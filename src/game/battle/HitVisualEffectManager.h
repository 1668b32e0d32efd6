// The battle's hit visuals (a strike, a shield flash, a poison cloud ...): one element per visual
// kind, replayed at the hero's or the enemy's anchor. One manager is reachable as Instance()
// while it exists; without one, asking for a visual does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/rules/EffectKinds.h"

namespace engine {
class Node;
}

namespace game {

class HitVisualEffectManager : public engine::Component {
 public:
  using Type = rules::HitVisualEffectType;

  static HitVisualEffectManager* Instance() { return instance_.Get(); }
  // Plays `type` at the hero (true) or the enemy; a missing manager or element shows nothing.
  static void Show(Type type, bool onHero);

  engine::Ref<engine::Node> PlayerPosition, EnemyPosition;
  std::array<engine::Ref<engine::Node>, rules::kHitVisualEffectTypeCount> visuals;

  // Hides the element and shows it again at the anchor, which restarts it.
  void ShowEffect(Type type, bool onHero);
  // How many visuals have been started, by kind (what a headless run can observe).
  std::array<std::uint32_t, rules::kHitVisualEffectTypeCount> shown{};

 protected:
  // Registers as the instance and hides every visual that is showing.
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<HitVisualEffectManager> instance_;
};

}  // namespace game
