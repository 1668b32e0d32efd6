/*
 * Enabling hides the button and clears the flag; Update polls until the catalog is ready, then
 * sets both once, and OpenOurGames does nothing while the flag is down.
 */
#include "game/menus/CharacterSelectionScreen.h"

#include "engine/core/Node.h"
#include "game/shell/Game.h"

namespace game {

void CharacterSelectionScreen::OnEnable() {
  if (_ourGamesButton) _ourGamesButton->SetActive(false);
  _isOurGamesButtonVisible = false;
}

void CharacterSelectionScreen::Update() {
  if (_isOurGamesButtonVisible || !Game::Instance || !catalog_.Ready()) return;
  if (_ourGamesButton) _ourGamesButton->SetActive(true);
  _isOurGamesButtonVisible = true;
}

void CharacterSelectionScreen::OpenOurGames() {
  if (_isOurGamesButtonVisible && catalog_.open) catalog_.open();
}

}  // namespace game
