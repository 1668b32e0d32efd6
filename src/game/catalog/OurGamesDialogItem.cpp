/*
 * Fills one catalog button from a GameData and, on a click, passes the name kept by SetContent to
 * the current OurGamesManager.
 */
#include "game/catalog/OurGamesDialogItem.h"

#include "game/catalog/GameData.h"
#include "game/catalog/OurGamesManager.h"

namespace game::catalog {

void OurGamesDialogItem::Awake() {
  if (!_button) return;
  engine::Ref<OurGamesDialogItem> self(this);
  _button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void OurGamesDialogItem::SetContent(const GameData& gameData) {
  _gameName = gameData.GameName;
  if (_image) _image->sprite = gameData.ImageSprite ? gameData.ImageSprite->picture : std::string();
  if (_caption) _caption->text = gameData.GameName;
}

void OurGamesDialogItem::OnClick() {
  // With no manager registered the click does nothing.
  if (OurGamesManager* manager = OurGamesManager::Instance()) manager->OpenLink(_gameName);
}

}  // namespace game::catalog
