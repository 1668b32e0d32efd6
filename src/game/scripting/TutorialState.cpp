/*
 * Supplies the "tutorial" section by inspecting dialog and practice components and the marker file
 * each time a dump is made. TutorialDump chooses a short or a full form by the active scene, Find
 * locates the components, and Dialog and Practice turn them into JSON, or null when absent. The
 * registered closure keeps references to the runtime and the data folder, so both must outlive its
 * use.
 */
#include "game/scripting/TutorialState.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "game/core/SceneNames.h"
#include "game/scripting/StateDump.h"
#include "game/tutorial/CombinationCardTutorial.h"
#include "game/tutorial/ControllerGameMapDialog.h"
#include "game/tutorial/ControllerStartDialog.h"
#include "game/tutorial/HalperDialog.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"

namespace game::scripting {

using nlohmann::json;

namespace {

template <class T>
T* Find(const engine::Runtime& runtime) {
  // Returns the first match in root order, even one marked for destruction; TutorialDump tests for
  // that itself on the monologue.
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>(true)) return c;
  return nullptr;
}

json Dialog(const HalperDialog* dialog) {
  if (!dialog) return nullptr;
  // The bubble may be gone or on its way out while the dialog lives on; the text then reads null,
  // but the line numbers are still reported.
  const engine::Node* bubble = dialog->nowDialogObj.Get();
  return {{"line", dialog->NumberDialog()},
          {"lines", dialog->MaxNumberDialog()},
          {"text", bubble && !bubble->DestroyRequested() ? json(dialog->LineText()) : json(nullptr)},
          {"typing", dialog->Typing()},
          {"guard", dialog->GuardUp()}};
}

json Practice(const TutorialSharperForDefaultCard* board) {
  if (!board) return nullptr;
  json dice = json::array();
  // Dice follow child order, and those being destroyed are left out: three children with the
  // middle one going away give two values.
  if (const engine::Node* folder = board->folderDice.Get())
    for (std::size_t i = 0; i < folder->ChildCount(); ++i)
      if (!folder->GetChild(i)->DestroyRequested()) dice.push_back(TutorialSharperForDefaultCard::ValueOf(*folder->GetChild(i)));
  json out = {{"open", board->IsOpen()}, {"dice", std::move(dice)}};
  // Without a card these three keys are missing rather than null.
  if (const CombinationCardTutorial* card = board->card.Get()) {
    out["filled"] = card->CountActivCell();
    out["cells"] = card->fixedValues;
    out["description"] = card->DescriptionTerm();
  }
  return out;
}

json TutorialDump(const engine::Runtime& runtime, const engine::IDataFolder& files) {
  // Outside the tutorial only its marker: whether it was finished or skipped.
  if (runtime.ActiveScene() != scenes::kTutorial)
    return {{"marker", files.Exists("/Tutorial.xml")}, {"practice", Practice(Find<TutorialSharperForDefaultCard>(runtime))}};
  json out = json::object();
  const ControllerStartDialog* start = Find<ControllerStartDialog>(runtime);
  out["monologue"] = start && !start->node()->DestroyRequested() ? Dialog(start->halperDialog.Get()) : json(nullptr);
  const ControllerGameMapDialog* script = Find<ControllerGameMapDialog>(runtime);
  out["map"] = script ? Dialog(script->halperDialog.Get()) : json(nullptr);
  // With no script found this is false, while "map" and "check" are null, so null tells a missing
  // script from an inactive one.
  out["scriptActive"] = script && script->node()->ActiveInHierarchy();
  out["check"] = script ? json(script->LastCheck()) : json(nullptr);
  out["finished"] = script && script->Finished();
  out["marker"] = files.Exists("/Tutorial.xml");
  out["practice"] = Practice(Find<TutorialSharperForDefaultCard>(runtime));
  return out;
}

}  // namespace

void RegisterTutorialState(StateProviders& providers, const engine::Runtime& runtime, const engine::IDataFolder& files) {
  providers.Register("tutorial", [&runtime, &files] { return TutorialDump(runtime, files); });
}

}  // namespace game::scripting
