// The catalog button of the hero selection: hidden whenever the screen becomes active,
// shown (and kept) from the first frame on which the application object exists and the catalog
// client says it is ready. Until the catalog is joined the ready query is empty: never shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/MenuHooks.h"

namespace engine {
class Node;
}

namespace game {

class CharacterSelectionScreen : public engine::Component {
 public:
  explicit CharacterSelectionScreen(const CatalogHooks& catalog) : catalog_(catalog) {}

  engine::Ref<engine::Node> _ourGamesButton;
  bool _isOurGamesButtonVisible = false;

  // Bound to the catalog button.
  void OpenOurGames();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const CatalogHooks& catalog_;
};

}  // namespace game
