/*
 * Runs a button that opens and closes an information panel and swaps its own caption between two
 * terms. A press plays the panel's animation and switches the doors at once; SwapText then fades
 * the caption out, flips _state and fades the new caption in. While a press is handled _state
 * therefore still holds the old side, and swap_ turns further presses away until the routine ends.
 */
#include "game/menus/ModInformation.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ScrollRect.h"
#include "game/presentation/StandartAnimationGame.h"

namespace game {

void ModInformation::Awake() {
  listener_ = localization_.AddLanguageListener([this](const std::string&) {
    // A language change does not rewrite the caption in the middle of a swap; SwapText looks the
    // text up itself when it flips _state.
    if (!swap_.Running()) ShowStateText();
  });
}

void ModInformation::OnDestroy() {
  if (listener_) localization_.RemoveLanguageListener(listener_);
  listener_ = 0;
}

void ModInformation::Start() { ShowStateText(); }

void ModInformation::ShowStateText() {
  if (textBtnModInformation)
    textBtnModInformation->text =
        localization_.Get(_state == InformationState::Back ? "Menu/BACK" : "Menu/INFORMATION");
}

void ModInformation::DinamicBtnModInformation(int idxEpisode) {
  if (!canvasBtnModInformation) return;
  if (idxEpisode == 1) {
    if (standartAnimation) standartAnimation->DisableAlphaForCanvasGroup(canvasBtnModInformation, 0.5f, kFadeSpeed);
    canvasBtnModInformation->interactable = false;
  } else {
    // Without standartAnimation only the fade is missing; the button still becomes usable or
    // inert.
    if (standartAnimation) standartAnimation->EnableAlphaForCanvasGroup(canvasBtnModInformation, 1.f, kFadeSpeed);
    canvasBtnModInformation->interactable = true;
  }
}

void ModInformation::SetDoors(bool enabled) {
  if (scrollDoors) scrollDoors->SetEnabled(enabled);
  for (auto& door : allDoors)
    if (door) door->SetEnabled(enabled);
}

void ModInformation::BtnModInformationStart() {
  if (swap_.Running()) return;
  // Back is the caption of the open panel, so this branch closes it and gives the doors and the
  // drag back.
  if (_state == InformationState::Back) {
    if (animatorModInformation) animatorModInformation->Play(kEndState);
    if (canvasBtnModInformation) canvasBtnModInformation->interactable = true;
    SetDoors(true);
  } else {
    if (animatorModInformation) animatorModInformation->Play(kStartState);
    // Opening locks the button here, and the last step of SwapText unlocks it.
    if (canvasBtnModInformation) canvasBtnModInformation->interactable = false;
    SetDoors(false);
  }
  if (IsActiveAndEnabled()) swap_ = StartRoutine(SwapText(), "ModInformation.Swap");
}

engine::Routine ModInformation::SwapText() {
  if (standartAnimation && textBtnModInformation)
    standartAnimation->DisableAlphaForText(textBtnModInformation, 0.f, kFadeSpeed);
  // The old caption gets 0.4 s to fade before its text is replaced.
  co_await engine::Wait(kSwapSeconds);
  if (_state == InformationState::Back) {
    _state = InformationState::Information;
    ShowStateText();
    if (standartAnimation && textBtnModInformation)
      standartAnimation->EnableAlphaForText(textBtnModInformation, 1.f, kFadeSpeed);
    co_return;
  }
  _state = InformationState::Back;
  ShowStateText();
  if (standartAnimation && textBtnModInformation)
    standartAnimation->EnableAlphaForText(textBtnModInformation, 1.f, kFadeSpeed);
  // The button stays locked for another 0.3 s after the caption has changed, about 0.7 s after the
  // press in all.
  co_await engine::Wait(kReleaseSeconds);
  if (canvasBtnModInformation) canvasBtnModInformation->interactable = true;
}

}  // namespace game
