// The mode-information button of the episode selection: it opens and closes a panel
// explaining the centred episode's mode. While open, the doors and the row's drag are off. The
// button is dimmed and inert for episode 1, which has no mode.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/Localization.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class StandartAnimationGame;

class ModInformation : public engine::Component {
 public:
  enum class InformationState { Information = 0, Back = 1 };
  static constexpr float kFadeSpeed = 3.f;
  static constexpr float kSwapSeconds = 0.4f;
  static constexpr float kReleaseSeconds = 0.3f;
  static constexpr const char* kStartState = "BtnModInformation_Start";
  static constexpr const char* kEndState = "BtnModInformation_End";

  explicit ModInformation(engine::ILocalization& localization) : localization_(localization) {}

  engine::Ref<StandartAnimationGame> standartAnimation;
  engine::Ref<engine::ScrollRect> scrollDoors;
  engine::Ref<engine::CanvasGroup> canvasBtnModInformation;
  engine::Ref<engine::Text> textBtnModInformation;
  engine::Ref<engine::Animator> animatorModInformation;
  std::vector<engine::Ref<engine::Button>> allDoors;
  InformationState _state = InformationState::Information;

  void BtnModInformationStart();
  void DinamicBtnModInformation(int idxEpisode);
  bool Swapping() const { return swap_.Running(); }

 protected:
  void Start() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SwapText();
  void ShowStateText();
  void SetDoors(bool enabled);
  engine::ILocalization& localization_;
  engine::ILocalization::ListenerId listener_ = 0;
  engine::RoutineHandle swap_;
};

}  // namespace game
