/*
 * Runs the monologue from its first bubble to the hand-over. Starting shows a line, turns the
 * camera off and sets the gameplay state; a click then brings the next line or begins the close,
 * and destruction clears the gameplay state.
 */
#include "game/tutorial/ControllerStartDialog.h"

#include "engine/core/Node.h"
#include "engine/ui/Animator.h"
#include "game/map/DynamicCamera.h"
#include "game/shell/Game.h"
#include "game/tutorial/HalperDialog.h"
#include "game/tutorial/TutorialEventFireBase.h"

namespace game {

void ControllerStartDialog::Start() {
  TextSpawn();
  DynamicCamera::CameraActive(false);
  if (Game::Instance) Game::Instance->SetGameplayState(true);
}

void ControllerStartDialog::OnDestroy() {
  if (Game::Instance) Game::Instance->SetGameplayState(false);
}

void ControllerStartDialog::TextSpawn() {
  if (halperDialog) halperDialog->TextSpawn();
}

void ControllerStartDialog::TextDelete() {
  if (halperDialog) halperDialog->TextDelete();
}

void ControllerStartDialog::OnBubbleClick() {
  if (!halperDialog || closing_) return;
  TextDelete();
  // TextSpawn has already moved the number on, so it counts the lines shown: with three lines, the
  // click on the third compares 3 with 3 and closes.
  if (halperDialog->NumberDialog() >= halperDialog->MaxNumberDialog()) {
    // Clicks during the closing wait return early, so Close starts once.
    closing_ = true;
    StartRoutine(Close(), "StartDialog.Close");
  } else {
    TextSpawn();
  }
}

engine::Routine ControllerStartDialog::Close() {
  if (blackout) blackout->Play("Fast_Blackout_Start");
  co_await engine::Wait(kCloseSeconds);
  if (firebase) firebase->TutorialEvent("CloseHelperStartDialog");
  if (gameMapDialog) gameMapDialog->SetActive(true);
  // The last bubble's leaving stops with this object: it goes at once.
  if (halperDialog && halperDialog->nowDialogObj) Destroy(halperDialog->nowDialogObj.Get());
  Destroy(node());
}

}  // namespace game
