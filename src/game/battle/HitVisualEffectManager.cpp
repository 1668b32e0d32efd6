/*
 * Replays a hit visual on request: the static Show forwards to the manager that Awake registered,
 * and ShowEffect turns the type into the index shared by visuals and shown.
 */
#include "game/battle/HitVisualEffectManager.h"

#include "engine/core/Node.h"

namespace game {

void HitVisualEffectManager::Show(Type type, bool onHero) {
  if (HitVisualEffectManager* manager = Instance()) manager->ShowEffect(type, onHero);
}

void HitVisualEffectManager::Awake() {
  instance_ = this;
  for (auto& visual : visuals)
    if (visual) visual->SetActive(false);
}

void HitVisualEffectManager::OnDestroy() {
  // A manager that has since been replaced must not unregister its successor.
  if (instance_.Get() == this) instance_.Reset();
}

void HitVisualEffectManager::ShowEffect(Type type, bool onHero) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= rules::kHitVisualEffectTypeCount) return;
  engine::Node* visual = visuals[static_cast<std::size_t>(index)].Get();
  if (!visual) return;
  visual->SetActive(false);
  // Without an anchor the visual replays where it last stood.
  if (engine::Node* anchor = (onHero ? PlayerPosition : EnemyPosition).Get())
    visual->transform.position = anchor->transform.position;
  visual->SetActive(true);
  ++shown[static_cast<std::size_t>(index)];
}

}  // namespace game
