/*
 * Turns button presses into scene loads, window switches, a store page and quitting. The delayed
 * handlers start a routine that waits one second and then acts; the map, battle and inventory
 * handlers act at once.
 */
#include "game/shell/All_Button.h"

#include "engine/core/Runtime.h"
#include "engine/services/OpenUrl.h"
#include "game/data/Settings.h"
#include "game/save/XMLSettings.h"
#include "game/core/SceneNames.h"

namespace game {

// The name is taken by value because the routine resumes after its caller has returned; a
// reference could point at a string that is gone.
engine::Routine All_Button::LoadAfterSecond(std::string scene) {
  co_await engine::Wait(1.0);
  runtime().LoadScene(scene);
}

engine::Routine All_Button::HidePauseAfterSecond() {
  co_await engine::Wait(1.0);
  // Tested after the wait, since the node can be destroyed during that second.
  if (Btn_Pause) Btn_Pause->SetActive(false);
}

engine::Routine All_Button::QuitAfterSecond() {
  co_await engine::Wait(1.0);
  runtime().Quit();
}

void All_Button::Load_Scene_CharacterSelection() { StartRoutine(LoadAfterSecond(scenes::kCharactersSelection), "Load"); }
void All_Button::Load_Scene_MainMenu() { StartRoutine(LoadAfterSecond(scenes::kCharactersSelection), "Load"); }
void All_Button::Load_Scene_Map() { runtime().LoadScene(scenes::kGameMap); }
void All_Button::Load_Scene_Battle() { runtime().LoadScene(scenes::kBattle); }
void All_Button::Load_Scene_Tutorial() { StartRoutine(LoadAfterSecond(scenes::kTutorial), "Load"); }

void All_Button::Load_Scene_LevelSelection() {
  // Until the tutorial is in the build, the first visit goes straight to the episodes and the
  // flag stays unset, so the tutorial still plays once when it arrives.
  if (settings.TutorFinished || !runtime().HasScene(scenes::kTutorial)) {
    StartRoutine(LoadAfterSecond(scenes::kLevelSelection), "Load");
    return;
  }
  // Set before the scene loads, so the next press goes to the level selection even if the tutorial
  // was left halfway. Without xmlSettings the flag changes in memory but isn't written from here.
  settings.TutorFinished = true;
  if (xmlSettings) xmlSettings->Update_Settings();
  Load_Scene_Tutorial();
}

void All_Button::Btn_OfflineDice() { urls_.Open(companionStoreUrl); }
void All_Button::Btn_Pause_Start() {
  if (Btn_Pause) Btn_Pause->SetActive(true);
}
void All_Button::Btn_Pause_Stop() { StartRoutine(HidePauseAfterSecond(), "HidePause"); }
void All_Button::Btn_Inventory_Start() {
  if (Win_Inventory) Win_Inventory->SetActive(true);
}
void All_Button::Btn_Inventory_Stop() {
  if (Win_Inventory) Win_Inventory->SetActive(false);
}
void All_Button::ExitGame() { StartRoutine(QuitAfterSecond(), "Exit"); }

}  // namespace game
