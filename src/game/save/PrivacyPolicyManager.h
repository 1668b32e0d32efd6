// The privacy marker "/PP.xml": until it exists, the settings window is shown on the first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class IDataFolder;
class Node;
}  // namespace engine

namespace game {

class PrivacyPolicyManager : public engine::Component {
 public:
  explicit PrivacyPolicyManager(engine::IDataFolder& folder) : folder_(folder) {}

  engine::Ref<engine::Node> _settingsWindow;
  bool _isPrivacyPolicyChecked = false;

  bool IsPrivacyPolicyAccepted() const;
  void AcceptPrivacyPolicy();
  void ShowPrivacyPolicyWindow();

 protected:
  void Update() override;

 private:
  engine::IDataFolder& folder_;
};

}  // namespace game
