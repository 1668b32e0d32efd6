/*
 * Keeps a practice board stocked with dice of values 1 to 6 in child order. LateUpdate compares
 * the folder's children with that order, moves surplus dice out to fade, and makes missing values
 * again through makeDie. The open_ flag ties this to Open and Close: new dice take their draggable
 * state from it, and Hide checks it before deactivating anything.
 */
#include "game/tutorial/TutorialSharperForDefaultCard.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/tutorial/CombinationCardTutorial.h"
#include "game/tutorial/TutorialDice.h"
#include "game/tutorial/TutorialFades.h"

namespace game {

int TutorialSharperForDefaultCard::ValueOf(const engine::Node& die) {
  const std::string& name = die.Name();
  // "Dicey_4" gives 4; a shorter name or another character at index 6 gives 0, which matches no
  // place in LateUpdate.
  if (name.size() < 7 || name[6] < '1' || name[6] > '6') return 0;
  return name[6] - '0';
}

void TutorialSharperForDefaultCard::SetDraggable(bool on) {
  if (!folderDice) return;
  for (std::size_t i = 0; i < folderDice->ChildCount(); ++i)
    if (auto* die = folderDice->GetChild(i)->GetComponent<TutorialDice>()) die->draggable = on;
}

void TutorialSharperForDefaultCard::Open() {
  open_ = true;
  if (board) {
    if (!board->node()->ActiveSelf()) board->node()->SetActive(true);
    board->alpha = 1.f;
    board->blocksRaycasts = true;
    board->interactable = true;
  }
  SetDraggable(true);
}

void TutorialSharperForDefaultCard::Close() {
  if (!open_) return;
  open_ = false;
  SetDraggable(false);
  if (board) {
    board->blocksRaycasts = false;
    board->interactable = false;
  }
  StartRoutine(Hide(), "Practice.Hide");
}

engine::Routine TutorialSharperForDefaultCard::Hide() {
  co_await engine::Wait(kHideSeconds);
  // Open may have run during the wait, and a reopened board must stay visible.
  if (!open_) (board ? board->node() : node())->SetActive(false);
}

engine::Routine TutorialSharperForDefaultCard::Leave(engine::Ref<engine::Node> die) {
  if (!die) co_return;
  // The rate is 1 / 0.8 = 1.25 per second, so a full fade takes as long as the delay LateUpdate
  // gives Destroy.
  co_await tutorial::FadeGroup(runtime(), die->GetComponent<engine::CanvasGroup>(), 0.f,
                               static_cast<float>(1.0 / kLeaveSeconds));
}

void TutorialSharperForDefaultCard::LateUpdate() {
  engine::Node* folder = folderDice.Get();
  if (!folder || !makeDie) return;
  // Beyond the sixth: fade out, out of the folder, gone after 0.8 s; the card starts over.
  if (folder->ChildCount() > static_cast<std::size_t>(kDice)) {
    engine::Node* outside = folder->Parent() ? folder->Parent() : folder;
    while (folder->ChildCount() > static_cast<std::size_t>(kDice)) {
      engine::Node* extra = folder->GetChild(kDice);
      if (auto* die = extra->GetComponent<TutorialDice>()) die->draggable = false;
      extra->SetParent(outside, true);
      StartRoutine(Leave(extra), "Practice.Leave");
      Destroy(extra, static_cast<float>(kLeaveSeconds));
    }
    if (card) card->ClearSlots();
  }
  // Every gap in "one of each value, in order" gets its die back (all in one frame, so a board
  // opened for the first time is full at once).
  for (int i = 0; i < kDice; ++i) {
    engine::Node* child = folder->GetChild(static_cast<std::size_t>(i));
    // With 1, 2, 4, 5, 6 left, index 2 holds a 4, so a 3 is made and inserted there; the 4 moves
    // to index 3 and matches on the next pass.
    if (child && ValueOf(*child) == i + 1) continue;
    engine::Node* die = makeDie(*folder, i + 1);
    if (!die) return;
    die->SetSiblingIndex(i);
    die->transform.position = positions[static_cast<std::size_t>(i)];
    if (auto* practice = die->GetComponent<TutorialDice>()) {
      practice->homePosition = positions[static_cast<std::size_t>(i)];
      practice->draggable = open_;
    }
    auto* group = die->GetComponent<engine::CanvasGroup>();
    // The fade-in needs a group to drive, so a die without one gets it here.
    if (!group) group = die->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.f;
    StartRoutine(tutorial::FadeGroup(runtime(), group, 1.f, 1.f / 0.3f), "Practice.FadeIn");
  }
}

}  // namespace game
