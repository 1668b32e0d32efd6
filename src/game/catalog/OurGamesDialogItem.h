// One picture button of the catalog window: shows a game's picture and, tapped, opens its store
// link through the catalog client.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"

namespace game::catalog {

class GameData;

class OurGamesDialogItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _caption;  // the game's name under the picture; may be empty
  engine::Ref<engine::Button> _button;
  std::string _gameName;

  // Shows the game: its name and its picture.
  void SetContent(const GameData& gameData);
  // OurGamesManager::Instance()->OpenLink(_gameName).
  void OnClick();

 protected:
  // Wires _button to OnClick.
  void Awake() override;
};

}  // namespace game::catalog
