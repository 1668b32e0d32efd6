// The modal catalog window: the maker's other games as tappable pictures in a scrolling grid.
// Shown by the hero screen's catalog button once the client is ready; the close button and the
// background around the content close it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalog/OurGamesDialogItem.h"

namespace game::catalog {

class OurGamesWindow : public engine::Component {
 public:
  engine::Ref<engine::Button> _missClickBackground;  // full-window button behind the content
  engine::Ref<engine::Button> _closeButton;
  // At least one authored entry; the first is the template for more.
  std::vector<engine::Ref<OurGamesDialogItem>> items;
  // How a copy of items[0] is made (the engine builds copies from templates).
  engine::Prefab itemTemplate;
  // The scroll view the items lie in; its content is laid out as a grid when shown.
  engine::Ref<engine::ScrollRect> scroll;
  int columns = 2;
  engine::Vec2 cellStep{440.f, 500.f};

  // Hides the window.
  void Close();
  // Rebuilds the list from the catalog: copies of items[0] until there is one per game, the
  // first items shown with the games in catalog order, the rest hidden.
  void Refresh();

 protected:
  // Wires the background and the close button to Close.
  void Awake() override;
  // Whenever the window is shown: Refresh.
  void OnEnable() override;
  // Items scrolled out of the view fade away and take no taps (the view does not clip).
  void LateUpdate() override;

 private:
  void Layout(std::size_t shown);
};

}  // namespace game::catalog
