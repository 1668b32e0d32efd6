/*
 * Opens the settings window on the first update if the marker is absent; accepting writes the
 * marker, whose existence alone counts, not its text.
 */
#include "game/save/PrivacyPolicyManager.h"

#include "engine/core/Node.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace game {

namespace {
constexpr const char* kMarker = "/PP.xml";
}

bool PrivacyPolicyManager::IsPrivacyPolicyAccepted() const { return folder_.Exists(kMarker); }

void PrivacyPolicyManager::AcceptPrivacyPolicy() {
  if (auto st = folder_.WriteText(kMarker, "True"); !st) engine::Log::Error(std::string(kMarker) + ": " + st.error());
}

void PrivacyPolicyManager::ShowPrivacyPolicyWindow() {
  if (_settingsWindow) _settingsWindow->SetActive(true);
}

void PrivacyPolicyManager::Update() {
  if (_isPrivacyPolicyChecked) return;
  // Set before the test so that later frames return early without asking the folder again.
  _isPrivacyPolicyChecked = true;
  if (!IsPrivacyPolicyAccepted()) ShowPrivacyPolicyWindow();
}

}  // namespace game
