// The pause and settings panel: music and sound switches, the thirteen display
// languages, the privacy policy and terms of use links, and accepting the privacy policy. The
// component sits on the panel itself: showing the panel runs the "whenever shown" steps and stops
// the game's clock (the game pauses under it); hiding it writes the settings file and lets the
// clock run again. PauseKeys opens and closes it with Escape and the phone's back key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/LanguageCodes.h"
#include "game/core/MenuHooks.h"

namespace engine {
class AudioMixer;
class Button;
class Dropdown;
class IDataFolder;
class ILocalization;
class IUrlOpener;
class Node;
}  // namespace engine

namespace game {

class PrivacyPolicyManager;
class Settings;
class XMLSettings;

class Pause : public engine::Component {
 public:
  Pause(Settings& settingsRecord, engine::ILocalization& localization, engine::IUrlOpener& urls, engine::AudioMixer& mixer,
        MenuAddresses addresses)
      : settings(settingsRecord), localization_(localization), urls_(urls), mixer_(mixer), addresses_(std::move(addresses)) {
    Instance = this;
  }
  ~Pause() override;

  static constexpr const auto& kLanguageCodes = LANGUAGE_CODES;
  // The live panel (there is one, on the shell that outlives the scenes), hidden or shown.
  static Pause* Instance;

  Settings& settings;
  engine::Ref<XMLSettings> xmlSettings;
  engine::Ref<engine::Node> btnMusic;  // child 0: the look while on, child 1: while off
  engine::Ref<engine::Node> btnSound;
  std::string Music = "Music";  // the mixer parameters
  std::string Sound = "Sound";
  engine::Ref<engine::Button> _privacyPolicyButton;
  engine::Ref<engine::Button> _termOfUseButton;
  engine::Ref<engine::Button> _acceptButton;
  std::vector<engine::Ref<engine::Node>> _ppLockObjects;  // shown only once the policy is accepted
  engine::Ref<engine::Dropdown> m_LanguageDropdown;
  engine::Ref<PrivacyPolicyManager> privacy;
  // The platform's tracking-consent request, started after accepting; none on desktop.
  std::function<void()> trackingConsent;
  // Called with the new code after the player picked a language (the application object saves it).
  std::function<void(const std::string&)> onLanguagePicked;

  void UpdateValueMusic();
  void UpdateValueSound();
  void AcceptPrivacyPolicy();
  void OnLanguageDropdownValueChanged(int index);
  void RefreshLanguageDropdown();
  // Shows the looks of the two switches from the Settings record.
  void RefreshToggles();
  void RefreshPrivacy();
  bool PrivacyAccepted() const;

  // Showing and hiding the panel (the node this component sits on).
  void Show();
  void Hide();
  bool Shown() const;
  // Hiding is refused while the close control is locked behind the privacy policy.
  bool CanClose() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void ShowLook(engine::Node* toggle, bool on);
  void OpenAddress(const std::string& address, const char* what);
  engine::ILocalization& localization_;
  engine::IUrlOpener& urls_;
  engine::AudioMixer& mixer_;
  MenuAddresses addresses_;
  float timeScaleBefore_ = 1.f;
  bool pausing_ = false;
};

}  // namespace game
