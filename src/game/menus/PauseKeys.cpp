/*
 * Listens for keys and turns two of them into steps on the Pause panel: show it when hidden,
 * otherwise close an open language list, otherwise ask it to hide, which Pause may refuse.
 */
#include "game/menus/PauseKeys.h"

#include "engine/ui/Dropdown.h"
#include "game/menus/Pause.h"

namespace game {

void PauseKeys::Awake() {
  listener_ = keys_.AddListener([this](const std::string& key) { OnKey(key); });
}

void PauseKeys::OnDestroy() { keys_.RemoveListener(listener_); }

bool PauseKeys::OnKey(const std::string& key) {
  if (key != "Escape" && key != "AC Back") return false;
  // Without a panel the key still counts as a pause key.
  if (!pause) return true;
  if (!pause->Shown()) {
    pause->Show();
  } else if (pause->m_LanguageDropdown && pause->m_LanguageDropdown->IsExpanded()) {
    pause->m_LanguageDropdown->Hide();
  } else {
    pause->Hide();
  }
  return true;
}

}  // namespace game
