/*
 * Shows and hides one window node for callers that reach the component through the static
 * Instance, which is null before Awake.
 */
#include "game/presentation/OkWindowManager.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"

namespace game {

OkWindowManager* OkWindowManager::Instance = nullptr;

void OkWindowManager::Awake() { Instance = this; }

void OkWindowManager::OnDestroy() {
  // A later component may have registered itself since; its entry must stay.
  if (Instance == this) Instance = nullptr;
}

void OkWindowManager::ShowOkWindow(const std::string& message) {
  if (!_window) return;
  if (!message.empty() && _message) _message->text = message;
  _window->SetActive(true);
  _window->SetAsLastSibling();
}

void OkWindowManager::HideOkWindow() {
  if (_window) _window->SetActive(false);
}

bool OkWindowManager::Shown() const { return _window && _window->ActiveSelf(); }

}  // namespace game
