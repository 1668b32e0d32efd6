/*
 * Marks a card as weakened or shocked without flags of its own: the marker under mainCell and the
 * active overlay are the state the queries read and the guards test.
 */
#include "game/battle/ApplyEffectForCards.h"

#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ActivationCards.h"

namespace game {

bool ApplyEffectForCards::IsWeakened() const { return mainCell && mainCell->ChildCount() > 0; }
bool ApplyEffectForCards::IsShocked() const { return shock && shock->ActiveSelf(); }

void ApplyEffectForCards::Weaken() { Weaken(env_->random.Range(0, 6) + 1); }

void ApplyEffectForCards::Weaken(int face) {
  if (!mainCell || mainCell->ChildCount() > 0 || face < 1 || face > 6) return;
  if (DelFrame) DelFrame->Destroy();
  if (engine::Node* marker = weaken[static_cast<std::size_t>(face - 1)].Get()) {
    marker->SetActive(true);
    marker->SetParent(mainCell.Get(), false);
    marker->transform.position = {};
  }
  if (ActivationCards* activation = card.Get()) {
    // Equal bounds leave one playable value: after Weaken(4) only a 4 fits.
    activation->maxDicey = face;
    activation->minDicey = face;
    if (auto* group = activation->node()->GetComponent<engine::CanvasGroup>()) group->alpha = 0.7f;
  }
}

void ApplyEffectForCards::Shock() {
  // A second shock changes nothing, so the overlay is not restarted.
  if (!shock || shock->ActiveSelf()) return;
  shock->SetActive(true);
  if (engine::Node* first = shock->GetChild(0)) first->SetActive(true);
}

}  // namespace game
