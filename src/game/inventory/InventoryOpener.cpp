/*
 * Opens and closes the hero's window with two routines that each start the fade, wait 0.25 seconds
 * and then change what is shown. They share closing_ and window_: once a close has begun, a
 * pending open gives up and further close requests are ignored.
 */
#include "game/inventory/InventoryOpener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/services/Log.h"

namespace game {

void InventoryOpener::OnEnable() {
  // The flag is still set from the last close, which ended by deactivating this node.
  closing_ = false;
  StartRoutine(Open(), "open inventory");
}

const engine::Prefab* InventoryOpener::TemplateFor(const AssetHeroes* hero) const {
  if (!hero) return nullptr;
  if (hero->name_en == "Knight" || hero->name_en == "Sharper") return &template_Backpack;
  if (hero->name_en == "Enchantress") return &template_SpellBook;
  return nullptr;
}

engine::Routine InventoryOpener::Open() {
  if (dynamicCamera) dynamicCamera->SetActive(false);
  if (blackout) blackout->Play(kFadeState);
  co_await engine::Wait(kFadeSeconds);
  // A close requested during the opening fade wins, and no window is created.
  if (closing_) co_return;
  if (window_) window_->Destroy();
  const engine::Prefab* windowTemplate = TemplateFor(plot.nowHero);
  if (windowTemplate && *windowTemplate)
    window_ = windowTemplate->Instantiate(node());
  else
    engine::Log::Info("InventoryOpener: no inventory window for this hero");
}

void InventoryOpener::DestroyWindow() {
  if (closing_ || !node()->ActiveInHierarchy()) return;
  closing_ = true;
  StartRoutine(Close(), "close inventory");
}

engine::Routine InventoryOpener::Close() {
  if (audio && !sound.empty()) audio->PlayOneShotNamed(sound, "Sound");
  if (blackout) blackout->Play(kFadeState);
  co_await engine::Wait(kFadeSeconds);
  if (window_) {
    // Deactivating first ends a drag still in progress, so its card goes back to its place.
    window_->SetActive(false);
    window_->Destroy();
  }
  window_.Reset();
  if (dynamicCamera) dynamicCamera->SetActive(true);
  // Comes last, since activating the node again is what starts the next opening.
  node()->SetActive(false);
}

}  // namespace game
