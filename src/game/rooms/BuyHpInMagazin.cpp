/*
 * Sells a full heal for coins at once or for a video whose reward arrives later. Both ways end in
 * Heal, which sets bought_, locks the buttons, fills the health through the shop and starts the
 * fade.
 */
#include "game/rooms/BuyHpInMagazin.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/rooms/Magazine.h"

namespace game {

void BuyHpInMagazin::HpMoney() {
  if (bought_ || !magazine) return;
  DataHero& hero = magazine->Rooms().Records().dataHero;
  if (hero.Money - Magazine::kHealPrice < 0) {
    magazine->ShowNotice(magazine->textNoCoins);
    return;
  }
  hero.Money -= Magazine::kHealPrice;
  magazine->SetCounterMoney(hero.Money);
  magazine->Rooms().map->PlaySound("heal");
  Heal();
}

void BuyHpInMagazin::HpAd() {
  if (bought_ || !magazine) return;
  reward.RemoveAllListeners();
  engine::Ref<BuyHpInMagazin> self(this);
  reward.AddListener([self] {
    if (self) self->Reward();
  });
  magazine->RequestVideo(reward);
}

// The offer may have been bought with coins after the video was requested, so bought_ is tested
// again here.
void BuyHpInMagazin::Reward() {
  if (bought_ || !magazine) return;
  magazine->Rooms().map->PlaySound("heal");
  Heal();
}

void BuyHpInMagazin::Heal() {
  // Charged once: no second tap pays again while the offer fades.
  bought_ = true;
  for (auto* button : node()->GetComponentsInChildren<engine::Button>(true)) button->interactable = false;
  magazine->UpdateHp();
  StartRoutine(DestroyBaff(), "BuyHp.Fade");
}

engine::Routine BuyHpInMagazin::DestroyBaff() {
  co_await engine::Wait(kFadeDelaySeconds);
  auto* group = node()->GetComponent<engine::CanvasGroup>();
  if (!group) group = node()->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  // Alpha falls by 1 per second, so an opaque offer takes about 1 s to vanish; the clamp ends the
  // loop at exactly 0.
  while (group->alpha > 0.f) {
    group->alpha = std::max(0.f, group->alpha - runtime().time.deltaTime);
    co_await engine::NextFrame();
  }
  Destroy(node());
}

}  // namespace game
