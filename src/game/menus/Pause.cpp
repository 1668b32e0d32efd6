/*
 * Drives the settings panel from its node's active state: Show and Hide only switch the node,
 * while OnEnable and OnDisable refresh the controls, stop and restore the clock and save the
 * settings. The music and sound switches change the shared Settings record and the mixer at once,
 * but the file is written only when the panel goes away. Acceptance of the privacy policy decides
 * which nodes are shown and whether Hide has an effect.
 */
#include "game/menus/Pause.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Http.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/data/Settings.h"
#include "game/save/PrivacyPolicyManager.h"
#include "game/save/XMLSettings.h"

namespace game {

Pause* Pause::Instance = nullptr;

Pause::~Pause() {
  // A newer panel's constructor overwrites Instance, so destroying an older one must not clear the
  // pointer.
  if (Instance == this) Instance = nullptr;
}

void Pause::Awake() {
  // An address that is missing or not http(s) is not offered (the configuration loader said why).
  if (_privacyPolicyButton) {
    _privacyPolicyButton->onClick.AddListener([this] { OpenAddress(addresses_.privacyPolicy, "privacy policy"); });
    _privacyPolicyButton->node()->SetActive(engine::IsWebAddress(addresses_.privacyPolicy));
  }
  if (_termOfUseButton) {
    _termOfUseButton->onClick.AddListener([this] { OpenAddress(addresses_.termsOfUse, "terms of use"); });
    _termOfUseButton->node()->SetActive(engine::IsWebAddress(addresses_.termsOfUse));
  }
  if (m_LanguageDropdown) m_LanguageDropdown->onValueChanged.AddListener([this](int index) { OnLanguageDropdownValueChanged(index); });
}

void Pause::OpenAddress(const std::string& address, const char* what) {
  if (!urls_.Open(address)) engine::Log::Warning(std::string("Pause: the ") + what + " page could not be opened");
}

void Pause::OnEnable() {
  RefreshToggles();
  RefreshLanguageDropdown();
  RefreshPrivacy();
  node()->SetAsLastSibling();
  // The game pauses under the panel.
  engine::Time& time = runtime().time;
  // The scale is remembered only on the first pass. A second OnEnable without an OnDisable between
  // them would otherwise store 0 and leave the clock stopped after closing.
  if (!pausing_) {
    timeScaleBefore_ = time.timeScale;
    pausing_ = true;
  }
  time.timeScale = 0.f;
}

void Pause::OnDisable() {
  if (m_LanguageDropdown) m_LanguageDropdown->Hide();
  if (xmlSettings) xmlSettings->Update_Settings();
  // Restores the scale found on opening, not a fixed 1, so a game that ran at 2 goes on at 2.
  if (pausing_) {
    runtime().time.timeScale = timeScaleBefore_;
    pausing_ = false;
  }
}

void Pause::Show() {
  if (!Shown()) node()->SetActive(true);
}

void Pause::Hide() {
  if (Shown() && CanClose()) node()->SetActive(false);
}

bool Pause::Shown() const { return node()->ActiveSelf(); }

bool Pause::PrivacyAccepted() const { return privacy && privacy->IsPrivacyPolicyAccepted(); }

// With no lock objects nothing waits for acceptance, so the panel may close at any time. A missing
// privacy manager counts as not accepted.
bool Pause::CanClose() const { return PrivacyAccepted() || _ppLockObjects.empty(); }

void Pause::ShowLook(engine::Node* toggle, bool on) {
  if (!toggle) return;
  if (engine::Node* onLook = toggle->GetChild(0)) onLook->SetActive(on);
  if (engine::Node* offLook = toggle->GetChild(1)) offLook->SetActive(!on);
}

void Pause::RefreshToggles() {
  ShowLook(btnMusic.Get(), settings.Music);
  ShowLook(btnSound.Get(), settings.Sound);
}

void Pause::UpdateValueMusic() {
  settings.Music = !settings.Music;
  ShowLook(btnMusic.Get(), settings.Music);
  // The mixer takes decibels, so 0 is the unchanged level, not silence.
  mixer_.SetFloat(Music, settings.Music ? 0.f : engine::AudioMixer::kSilenceDb);
}

void Pause::UpdateValueSound() {
  settings.Sound = !settings.Sound;
  ShowLook(btnSound.Get(), settings.Sound);
  mixer_.SetFloat(Sound, settings.Sound ? 0.f : engine::AudioMixer::kSilenceDb);
}

void Pause::RefreshLanguageDropdown() {
  if (!m_LanguageDropdown) return;
  // Options beyond the code list are cut, so that no remaining index lacks a language code.
  auto& options = m_LanguageDropdown->options;
  while (options.size() > kLanguageCodes.size()) options.pop_back();
  // The size of the list marks "not found", since no valid index reaches it.
  std::size_t index = kLanguageCodes.size();
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
    if (kLanguageCodes[i] == localization_.CurrentLanguage()) index = i;
  if (index == kLanguageCodes.size()) {
    // A code the list does not hold (an old or hand-edited language file) reads as English; the
    // file keeps it until the player picks a language.
    engine::Log::Warning("Pause: the language \"" + localization_.CurrentLanguage() + "\" is not offered; showing \"" +
                         std::string(kLanguageCodes[0]) + "\"");
    localization_.SetLanguage(kLanguageCodes[0]);
    index = 0;
  }
  // Set without notifying, because a change event would run OnLanguageDropdownValueChanged and
  // report a pick the player did not make.
  m_LanguageDropdown->SetValueWithoutNotify(static_cast<int>(index));
}

void Pause::OnLanguageDropdownValueChanged(int index) {
  // Checked before the cast below, where -1 would turn into a huge unsigned index.
  if (index < 0 || index >= static_cast<int>(kLanguageCodes.size())) {
    engine::Log::Error("Wrong language index '" + std::to_string(index) + "'");
    return;
  }
  const std::string code(kLanguageCodes[static_cast<std::size_t>(index)]);
  if (code.empty()) {
    engine::Log::Error("languageCode is empty");
    return;
  }
  localization_.SetLanguage(code);
  // The fallback in RefreshLanguageDropdown sets a language without this call, so only a choice
  // made through the dropdown handler is passed on.
  if (onLanguagePicked) onLanguagePicked(code);
}

// The lock objects and the accept button are opposites: before acceptance only the button shows,
// afterwards only the objects.
void Pause::RefreshPrivacy() {
  const bool accepted = PrivacyAccepted();
  for (auto& object : _ppLockObjects)
    if (object) object->SetActive(accepted);
  if (_acceptButton) _acceptButton->node()->SetActive(!accepted);
}

void Pause::AcceptPrivacyPolicy() {
  if (privacy) privacy->AcceptPrivacyPolicy();
  if (trackingConsent) trackingConsent();
  // Reads the acceptance back from the privacy manager, so it has to come after the accept call.
  // Without a manager the accept button stays visible.
  RefreshPrivacy();
}

}  // namespace game
