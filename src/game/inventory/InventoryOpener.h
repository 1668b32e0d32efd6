// Opens the hero's inventory window when it becomes active (behind the quick fade, with the map
// camera switched off) and removes it again on close: the backpack for the Knight and the Sharper,
// the spell book for the Enchantress, nothing for any other hero.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Animator.h"
#include "game/data/Plot.h"

namespace engine {
class AudioSystem;
}

namespace game {

class InventoryOpener : public engine::Component {
 public:
  static constexpr const char* kFadeState = "Fast_Blackout_Start";
  static constexpr float kFadeSeconds = 0.25f;

  explicit InventoryOpener(const Plot& plotRecord) : plot(plotRecord) {}

  const Plot& plot;
  engine::Ref<engine::Node> dynamicCamera;  // the map camera; optional
  engine::Prefab template_Backpack;
  engine::Prefab template_SpellBook;        // empty until the spell book exists: nothing opens
  engine::Ref<engine::Animator> blackout;   // the quick fade; optional
  engine::AudioSystem* audio = nullptr;
  std::string sound = "button_click";       // played on close

  // The window copy currently shown, if any.
  engine::Node* Window() const { return window_.Get(); }
  // Bound to the close control: fade, remove the window, camera back on, the opener deactivates.
  void DestroyWindow();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Open();
  engine::Routine Close();
  const engine::Prefab* TemplateFor(const AssetHeroes* hero) const;

  engine::Ref<engine::Node> window_;
  bool closing_ = false;
};

}  // namespace game
