/*
 * Picks the first scene by whether the file at path exists; its content isn't read here, so the
 * text CreateFileTytorial writes has no effect on the choice.
 */
#include "game/shell/CheckTutorial.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/shell/All_Button.h"

namespace game {

bool CheckTutorial::TutorialDone() const { return folder_.Exists(path); }

void CheckTutorial::CheckLoad() {
  if (!all_Button) return;
  if (TutorialDone())
    all_Button->Load_Scene_CharacterSelection();
  else
    all_Button->Load_Scene_Tutorial();
}

void CheckTutorial::CreateFileTytorial() {
  if (auto st = folder_.WriteText(path, "<Tutorial />\n"); !st) engine::Log::Error(path + ": " + st.error());
}

}  // namespace game
