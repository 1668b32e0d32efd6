/*
 * Drives the scripted tutorial across the map, the chest, the inventory and two battles. The
 * script's position is the line number kept by halperDialog: Step switches on it, and spawning a
 * line moves it on. Progress comes from three sides: taps that reach DialogController or
 * GroupClicked, windows whose opening or closing Update notices, and polling routines that wait
 * for a game state such as a played card or lost health. Delays are tuned so that a new line is
 * out before the next Step reads the number. Once finished_ is set, Step and the bound actions do
 * nothing.
 */
#include "game/tutorial/ControllerGameMapDialog.h"

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Dicey.h"
#include "game/battle/UICounter.h"
#include "game/data/DataEnemy.h"
#include "game/data/DataHero.h"
#include "game/inventory/InventoryOpener.h"
#include "game/inventory/OpenDiscriptionsCard.h"
#include "game/map/DynamicCamera.h"
#include "game/services/FirebaseAnalyticsManager.h"
#include "game/shell/CheckTutorial.h"
#include "game/tutorial/BattleTutorial.h"
#include "game/tutorial/HalperDialog.h"
#include "game/tutorial/InventoryTutorial.h"
#include "game/tutorial/TutorialEventFireBase.h"
#include "game/tutorial/TutorialFades.h"
#include "game/tutorial/TutorialInformationHeroes.h"

namespace game {

using tutorial::SetClickable;

namespace {
constexpr const char* kDefaultCard = "_DefaultCard(Clone)";
constexpr double kPoll = 0.3;
}  // namespace

// Linear map from authored heights to this canvas: 962 gives -560 and 2060 gives -560 + 1098 *
// 1030 / 1098 = 470.
float ControllerGameMapDialog::GuideY(float authored) { return -560.f + (authored - 962.f) * (1030.f / 1098.f); }

void ControllerGameMapDialog::OnEnable() {
  // The script starts once, even if the object is disabled and enabled again later.
  if (started_) return;
  started_ = true;
  StartRoutine(StartScript(), "MapDialog.Start");
}

engine::Routine ControllerGameMapDialog::StartScript() {
  DynamicCamera::CameraActive(false);
  SetClickable(menuButton.Get(), false);
  SetClickable(inventoryButton.Get(), false);
  co_await engine::Wait(1.0);
  if (halperDialog) halperDialog->TextSpawn();
}

void ControllerGameMapDialog::Update() {
  // The windows the script waits for: their opening is the bound action.
  const auto opened = [](const engine::Ref<engine::Node>& window, bool& was) {
    // Reports only the change from closed to open, so a window that stays open triggers its action
    // once. A missing window counts as closed.
    const bool now = window && window->ActiveInHierarchy();
    const bool edge = now && !was;
    was = now;
    return edge;
  };
  // Copied before opened() overwrites battleOpen_; the two checks for a battle that has just
  // closed compare the old state with the new one.
  const bool wasInBattle = battleOpen_;
  if (opened(battleWindow, battleOpen_)) {
    // The first fight is the script's line 4; the second is the bound battle action.
    if (halperDialog && halperDialog->NumberDialog() == 4)
      DialogController();
    else
      StartBattle();
  }
  // The first fight won and its prize taken: the guide speaks again.
  if (wasInBattle && !battleOpen_ && halperDialog && halperDialog->NumberDialog() == 13) {
    GuideFade(true);
    MoveGuide(962.f);
    halperDialog->TextSpawn();
    SetClickable(dialogButton.Get(), true);
  }
  // The second fight won and its prize taken: the closing lines begin.
  if (wasInBattle && !battleOpen_ && halperDialog && halperDialog->NumberDialog() == 31) {
    // Step has no case for 31, so the next line is spawned first and Step then runs case 32.
    halperDialog->TextSpawn();
    Step();
  }
  if (opened(chestWindow, chestOpen_)) OpenChest();
  if (opened(inventoryWindow, inventoryOpen_)) OpenInventory();
  for (const Aside& aside : asideInBackpack)
    if (aside.node) aside.node->transform.position = inventoryOpen_ ? aside.inBackpack : aside.usual;
}

void ControllerGameMapDialog::LateUpdate() {
  if (!camera) return;
  const engine::Camera* view = camera->_camera.Get();
  // Canvas units per world unit: an orthographic size of 10 gives 96, the same as the fallback
  // used without a valid camera. At that scale a target 2 units right of the camera puts its group
  // at x = 192 plus the offset.
  const float canvasPerUnit = view && view->orthographicSize > 0.f ? 960.f / view->orthographicSize : 96.f;
  for (const Anchor& anchor : anchors)
    if (anchor.group && anchor.target)
      anchor.group->transform.position =
          (anchor.target->WorldPosition() - camera->Position()) * canvasPerUnit + anchor.offset;
}

// Tells GroupClicked whether a tap should run a step or merely bring the next line. The list has
// to match the case labels in Step: a number missing here would have its step skipped after a tap.
bool ControllerGameMapDialog::HasStep(int linesShown) {
  for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 19, 20, 21, 22, 23, 25, 26, 27, 28, 32, 33, 34})
    if (n == linesShown) return true;
  return false;
}

void ControllerGameMapDialog::DialogController() { Controller(0.0); }

// A delayed step reads the line number when the wait is over, not when it is scheduled. Case 32
// relies on this: its line spawns after 4.1 seconds and Controller(4.2) then runs the step for
// that new line.
void ControllerGameMapDialog::Controller(double time) {
  if (time <= 0.0)
    Step();
  else
    StartRoutine(Run(time), "MapDialog.Step");
}

engine::Routine ControllerGameMapDialog::Run(double time) {
  co_await engine::Wait(time);
  Step();
}

engine::Routine ControllerGameMapDialog::After(double delay, std::function<void()> action) {
  if (delay > 0.0) co_await engine::Wait(delay);
  action();
}

// Without a delay the action has already run when Later returns, and no routine is needed for it.
void ControllerGameMapDialog::Later(double delay, std::function<void()> action) {
  if (delay <= 0.0)
    action();
  else
    StartRoutine(After(delay, std::move(action)), "MapDialog.Later");
}

void ControllerGameMapDialog::ClickableLater(engine::Ref<engine::Node> node, bool on, double delay) {
  // The lambda holds the Ref and asks it for the node only when the delay has passed.
  Later(delay, [node, on] { SetClickable(node.Get(), on); });
}

void ControllerGameMapDialog::FadeIn(int group, double delay) {
  // Group numbers start at 1; 0 and anything from kGroups up are ignored.
  if (group <= 0 || group >= kGroups) return;
  // The node is activated at once even when the fade is delayed, so the group must be transparent
  // beforehand or it would show early.
  if (cursor[group]) cursor[group]->node()->SetActive(true);
  StartRoutine(tutorial::FadeGroup(runtime(), cursor[group], 1.f, tutorial::kFadeRate, delay), "MapDialog.Fade");
}

void ControllerGameMapDialog::FadeOut(int group, double delay) {
  if (group <= 0 || group >= kGroups) return;
  StartRoutine(tutorial::FadeGroup(runtime(), cursor[group], 0.f, tutorial::kFadeRate, delay), "MapDialog.Fade");
}

void ControllerGameMapDialog::RemoveCursor(int group, double delay) {
  if (group <= 0 || group >= kGroups || !cursor[group]) return;
  engine::Ref<engine::CanvasGroup> target = cursor[group];
  StartRoutine(tutorial::FadeGroup(runtime(), target, 0.f, tutorial::kCursorRemoveRate, delay), "MapDialog.Fade");
  // Destruction waits for the delay plus one full fade, with 0.05 seconds to spare. At a rate of
  // 2, for example, an undelayed cursor would go after 0.55 seconds.
  Destroy(target->node(), static_cast<float>(delay + 1.0 / static_cast<double>(tutorial::kCursorRemoveRate)) + 0.05f);
}

void ControllerGameMapDialog::HighlightIn(int group, bool clicks, double delay) {
  if (group <= 0 || group >= kGroups || !highlight[group]) return;
  highlight[group]->node()->SetActive(true);
  StartRoutine(tutorial::FadeGroup(runtime(), highlight[group], 1.f, tutorial::kFadeRate, delay), "MapDialog.Fade");
  // With clicks set, the highlight itself receives the tap, and does so at once even if its fade
  // is delayed.
  if (clicks) SetClickable(highlight[group]->node(), true);
}

void ControllerGameMapDialog::GuideFade(bool in, double delay) {
  const float target = in ? 1.f : 0.f;
  StartRoutine(tutorial::FadeGroup(runtime(), guideGroup, target, tutorial::kFadeRate, delay), "MapDialog.Guide");
  StartRoutine(tutorial::FadeGroup(runtime(), bubbleGroup, target, tutorial::kFadeRate, delay), "MapDialog.Bubble");
}

void ControllerGameMapDialog::MoveGuide(float authored, double delay) {
  Later(delay, [this, authored] {
    for (auto* container : {guideContainer.Get(), bubbleContainer.Get()})
      if (container) container->transform.position.y = GuideY(authored);
  });
}

void ControllerGameMapDialog::MoveCamera(engine::Vec2 to) {
  if (camera) camera->SetNewPosCamera(to);
}

void ControllerGameMapDialog::StartCheck(engine::Routine routine, std::string name) {
  // Names the check started last, not one that is still running: after case 28 it ends up as
  // "DieOnCardCheck" although EnemyHealthCheck may still be polling.
  lastCheck_ = name;
  StartRoutine(std::move(routine), "MapDialog." + name);
}

// Runs the actions belonging to the current line. The number is read once at the switch, so a case
// that spawns a line does not run on into the next step; that needs another call.
void ControllerGameMapDialog::Step() {
  if (!halperDialog || finished_) return;
  HalperDialog& dialog = *halperDialog;
  const auto report = [this](const char* event) {
    if (firebase) firebase->TutorialEvent(event);
  };
  switch (dialog.NumberDialog()) {
    case 1:
      dialog.TextSpawn();
      HighlightIn(1, true);
      FadeIn(1);
      MoveCamera(cameraCounters);
      report("FirstClickHelperGameDialog");
      SetClickable(dialogButton.Get(), false);
      break;
    case 3:
      if (heroInformation && !heroInformationShown_) {
        heroInformationShown_ = true;
        heroInformation->Open();
        FadeOut(1);
        break;
      }
      dialog.TextDeleteAfter(1.0);
      // The highlight lets the tap through to the enemy itself: the battle opening is the next step.
      SetClickable(dialogButton.Get(), false);
      HighlightIn(7, false);
      FadeIn(7);
      MoveCamera(cameraFirstEnemy);
      DynamicCamera::CameraActive(false);
      // Spawned after the old line is deleted at 1.0 seconds. It also brings the number to 4, by
      // which Update tells the first battle from the second.
      dialog.TextSpawnAfter(1.2, {425.f, 538.7f});
      break;
    // Reached through Update when the first battle window opens. The dialog button returns only
    // after 2 seconds, well after the new line at 1.15, so a tap cannot skip it.
    case 4:
      dialog.TextDelete();
      ClickableLater(dialogButton, true, 2.0);
      Later(2.2, [this] {
        if (halperDialog && halperDialog->btnClick) halperDialog->btnClick->blocksRaycasts = true;
      });
      Later(1.15, [this] {
        if (blackDot) blackDot->SetActive(true);
      });
      MoveGuide(2060.f, 1.15);
      FadeOut(7);
      if (highlight[7]) StartRoutine(tutorial::FadeGroup(runtime(), highlight[7], 0.f), "MapDialog.Fade");
      dialog.TextSpawnAfter(1.15);
      break;
    case 5:
      dialog.TextSpawn();
      FadeIn(4);
      SetClickable(endOfTurnButton.Get(), false);
      break;
    case 6:
      dialog.TextSpawn();
      FadeOut(4);
      FadeIn(2);
      FadeIn(3);
      break;
    case 7:
      dialog.TextSpawn();
      FadeOut(2);
      break;
    case 8:
      dialog.TextSpawn();
      dialog.TextDeleteAfter(2.0);
      FadeOut(3, 2.0);
      GuideFade(false, 2.0);
      // With this cell closed, a die cannot go to Card_0 while the lesson is about the default
      // card. AttackCardCheck opens it again.
      if (battleTutorial) battleTutorial->ActivCards("Card_0", false);
      report("FirstBattleActivationDefaultCard");
      SetClickable(dialogButton.Get(), false);
      SetClickable(endOfTurnButton.Get(), false);
      StartCheck(DefaultCardCheck(), "DefaultCardCheck");
      break;
    case 9:
      dialog.TextSpawn();
      FadeIn(3);
      break;
    case 10:
      dialog.TextSpawn();
      SetClickable(endOfTurnButton.Get(), false);
      FadeIn(2);
      break;
    case 11:
      GuideFade(false);
      FadeOut(2);
      SetClickable(dialogButton.Get(), false);
      SetClickable(endOfTurnButton.Get(), false);
      report("FirstBattleActivationKnife");
      StartCheck(AttackCardCheck(), "AttackCardCheck");
      break;
    case 14:
      dialog.TextDeleteAfter(2.0);
      Later(0.25, [this] {
        if (blackDot) blackDot->SetActive(false);
      });
      MoveGuide(962.f, 0.25);
      GuideFade(true);
      dialog.TextSpawnAfter(2.0);
      ClickableLater(dialogButton, true, 2.0);
      Later(1.0, [this, report] {
        report("EndFirstBattle");
        DynamicCamera::CameraActive(false);
      });
      break;
    case 15:
      dialog.TextSpawn();
      MoveCamera(cameraLevel);
      StartRoutine(tutorial::FadeGroup(runtime(), topMenuPanel, 1.f), "MapDialog.Top");
      HighlightIn(8, true);
      FadeIn(8);
      SetClickable(dialogButton.Get(), false);
      break;
    case 16:
      dialog.TextSpawn();
      FadeOut(8);
      SetClickable(dialogButton.Get(), true);
      break;
    case 17:
      dialog.TextSpawn();
      // As at the rat, the highlight lets the tap through to the chest: its window opening is the
      // next step.
      HighlightIn(9, false);
      FadeIn(9);
      SetClickable(dialogButton.Get(), false);
      break;
    case 19:
      // The prize stays locked during this line. Case 20 frees the button a second after the
      // player moves on, and TakeChestCard accepts the card only while the number is still 20.
      SetClickable(takePrizeChestButton.Get(), false);
      SetClickable(dialogButton.Get(), false);
      dialog.TextDeleteAfter(1.0);
      dialog.TextSpawnAfter(1.0);
      MoveGuide(2050.f);
      GuideFade(true);
      ClickableLater(dialogButton, true, 1.0);
      break;
    case 20:
      SetClickable(dialogButton.Get(), false);
      ClickableLater(takePrizeChestButton, true, 1.0);
      GuideFade(false);
      FadeIn(10);
      break;
    case 21:
      MoveGuide(962.f, 0.25);
      Later(0.25, [this] {
        if (blackDot) blackDot->SetActive(false);
      });
      GuideFade(true);
      StartRoutine(tutorial::FadeGroup(runtime(), bottomMenuPanel, 1.f), "MapDialog.Bottom");
      FadeIn(11);
      SetClickable(inventoryButton.Get(), true);
      break;
    case 22:
      report("DraggingIconCard");
      break;
    case 23:
      dialog.TextSpawn();
      // The cursor points at the card; the tap goes through to the card itself.
      FadeIn(12);
      SetClickable(dialogButton.Get(), false);
      SetClickable(inventoryButton.Get(), false);
      break;
    case 25:
      if (cameraShaker) cameraShaker->Play("ShakingCamera_Start");
      if (menuShaker) menuShaker->Play("ShakingCamera_Start");
      MoveCamera(cameraSecondEnemy);
      // As at the rat, the highlight lets the tap through to the goblin: the battle opening is
      // the next step.
      HighlightIn(15, false);
      GuideFade(true, 2.0);
      // Started while still on the map; the check itself waits for the battle window to open.
      Later(3.0, [this] { StartCheck(SecondBattleCheck(), "SecondBattleCheck"); });
      break;
    case 26:
      dialog.TextSpawn();
      FadeIn(5);
      break;
    case 27:
      dialog.TextSpawn();
      break;
    case 28:
      StartCheck(EnemyHealthCheck(), "EnemyHealthCheck");
      dialog.TextSpawn();
      SetClickable(endOfTurnButton.Get(), false);
      SetClickable(dialogButton.Get(), false);
      Later(1.5, [this] {
        // The extra die arrives before the cells and the first two dice are locked. AbilityCheck
        // gives Card_0 back once the hero's ability is active.
        if (dicey) dicey->SpawnDicey(6, dicey->PositionDiceyHero, true, false);
        if (battleTutorial) {
          for (const char* card : {"Card_1", "Card_0", kDefaultCard}) battleTutorial->ActivCards(card, false);
          battleTutorial->ActivDice(0, false);
          battleTutorial->ActivDice(1, false);
        }
      });
      Later(3.5, [this] {
        StartCheck(AbilityCheck(), "AbilityCheck");
        StartCheck(DieOnCardCheck(), "DieOnCardCheck");
        if (halperDialog) {
          halperDialog->TextDelete();
          halperDialog->TextSpawnAfter(2.0);
        }
        GuideFade(false);
      });
      break;
    case 32:
      dialog.TextDeleteAfter(4.0);
      if (takeDiceButton) takeDiceButton->SetActive(false);
      GuideFade(true);
      dialog.TextSpawnAfter(4.1);
      // Falls 0.1 seconds after the spawn above, so the step it runs is case 33.
      Controller(4.2);
      Later(1.0, [] { DynamicCamera::CameraActive(false); });
      break;
    case 33:
      dialog.TextDeleteAfter(2.0);
      dialog.TextSpawnAfter(4.0);
      Later(2.0, [this] {
        GuideFade(false);
        if (takeDiceButton) takeDiceButton->SetActive(true);
        DynamicCamera::CameraActive(false);
        // The highlight lets the tap through to the take-dice button, which answers once the
        // line asking for it is shown.
        HighlightIn(16, false);
        FadeIn(16);
        MoveCamera(cameraSecondEnemy);
      });
      break;
    case 34:
      RemoveCursor(16);
      if (takeDiceButton) takeDiceButton->SetActive(false);
      Later(0.25, [this] {
        if (decayPanel) decayPanel->SetActive(true);
      });
      // The end screen replaces the decay panel and is moved to the last sibling so that it draws
      // over the others. Finish then keeps it up for kEndSeconds before leaving.
      Later(0.7, [this] {
        if (decayPanel) decayPanel->SetActive(false);
        if (endOfTutorial) {
          endOfTutorial->SetAsLastSibling();
          endOfTutorial->SetActive(true);
        }
        Finish(kEndSeconds);
      });
      break;
    default:
      break;  // the script waits for the move the line asked for
  }
}

// --- Checks ---

engine::Routine ControllerGameMapDialog::DefaultCardCheck() {
  co_await engine::Wait(2.0);
  // Activated, the card flies up off its place (or leaves the table).
  float restY = 0.f;
  bool seen = false;
  while (true) {
    engine::Node* card = battleTutorial ? battleTutorial->GetCard(kDefaultCard) : nullptr;
    if (!card || !card->ActiveInHierarchy()) break;
    // The resting height is taken at the first sighting, after the opening wait. A card resting at
    // y = -300 therefore counts as played once it rises above -290; one that is missing or
    // inactive counts at once.
    if (!seen) {
      restY = card->transform.position.y;
      seen = true;
    }
    if (card->transform.position.y > restY + 10.f) break;
    co_await engine::Wait(0.1);
  }
  GuideFade(true);
  MoveGuide(1300.f);
  co_await engine::Wait(0.4);
  if (halperDialog) halperDialog->TextSpawn();
  // The default card has had its turn in the lesson, so its cell is closed against further dice.
  if (battleTutorial) battleTutorial->ActivCards(kDefaultCard, false);
  SetClickable(dialogButton.Get(), true);
}

// Takes the first battle from the attack card to the enemy's answer. Card_0 counts as played when
// GetCard no longer finds it; only then is the end-of-turn button offered.
engine::Routine ControllerGameMapDialog::AttackCardCheck() {
  if (battleTutorial) battleTutorial->ActivCards("Card_0", true);
  while (battleTutorial && battleTutorial->GetCard("Card_0")) co_await engine::Wait(kPoll);
  GuideFade(true);
  co_await engine::Wait(0.4);
  if (halperDialog) {
    halperDialog->TextSpawn();
    halperDialog->TextDeleteAfter(2.0);
  }
  GuideFade(false, 2.0);
  FadeIn(6, 2.0);
  co_await engine::Wait(3.0);
  SetClickable(endOfTurnButton.Get(), true);
  // Health and step are recorded in the same stretch as the unlocking, with no wait between, so
  // whatever the enemy's turn changes is measured from before the press.
  const int healthBefore = DataHero_.HP;
  const int stepBefore = uiCounter ? uiCounter->_step : 0;
  // Pressed: the button fades (or leaves) as the enemy's turn begins.
  const auto pressed = [this] {
    engine::Node* button = endOfTurnButton.Get();
    // A button that is gone, hidden or not clickable also counts as pressed, so the wait cannot
    // hang on it.
    if (!button || !button->ActiveInHierarchy() || !tutorial::Clickable(button)) return true;
    const auto* group = button->GetComponent<engine::CanvasGroup>();
    return group && group->alpha < 1.f;
  };
  while (!pressed()) co_await engine::Wait(kPoll);
  FadeOut(6);
  // The enemy's answer: the hero's health changes (from the 24 of the scripted fight, or from
  // whatever it was when the turn was handed over).
  // A fully blocked answer changes nothing: then the hero's next turn is the sign.
  while (DataHero_.HP == healthBefore && !(uiCounter && uiCounter->_step > stepBefore + 1))
    co_await engine::Wait(kPoll);
  co_await engine::Wait(2.0);
  if (halperDialog) {
    halperDialog->TextSpawn();
    halperDialog->TextDeleteAfter(3.0);
  }
  GuideFade(true);
  GuideFade(false, 3.0);
}

// Waits until the enemy has brought the hero down to 2 health or less, then gives the dialog
// button back. StartBattle sets HP before starting this check, so health left from the first
// battle cannot end the wait early.
engine::Routine ControllerGameMapDialog::EnemyAttackCheck() {
  while (DataHero_.HP > 2) co_await engine::Wait(kPoll);
  MoveGuide(1875.f);
  GuideFade(true);
  SetClickable(dialogButton.Get(), true);
}

engine::Routine ControllerGameMapDialog::AbilityCheck() {
  while (!DataHero_.activAbility) co_await engine::Wait(kPoll);
  FadeIn(17);
  if (battleTutorial) battleTutorial->ActivCards("Card_0", true);
  RemoveCursor(5);
}

engine::Routine ControllerGameMapDialog::DieOnCardCheck() {
  while (true) {
    engine::Node* card = battleTutorial ? battleTutorial->GetCard("Card_0") : nullptr;
    engine::Node* cell = card ? card->Find("Cell") : nullptr;
    // Either a die lies in the cell or the card has already left the table; both mean the cursor
    // has done its job.
    if (!card || (cell && cell->ChildCount() > 0)) break;
    co_await engine::Wait(kPoll);
  }
  RemoveCursor(17);
}

engine::Routine ControllerGameMapDialog::EnemyHealthCheck() {
  co_await engine::Wait(3.0);
  while (DataEnemy_._hp > 0) co_await engine::Wait(kPoll);
  if (halperDialog) halperDialog->TextDelete();
  // The prize is held back until the line below has been shown. Update starts the closing lines
  // only if the battle closes at number 31, which that line brings.
  SetClickable(takePrizeButton.Get(), false);
  co_await engine::Wait(1.0);
  DynamicCamera::CameraActive(false);
  GuideFade(true);
  if (halperDialog) halperDialog->TextSpawn();
  co_await engine::Wait(3.0);
  if (halperDialog) halperDialog->TextDelete();
  GuideFade(false);
  MoveGuide(1270.f, 0.7);
  co_await engine::Wait(1.0);
  if (firebase) firebase->TutorialEvent("CloseSecondBattle");
  SetClickable(takePrizeButton.Get(), true);
}

engine::Routine ControllerGameMapDialog::SecondBattleCheck() {
  while (!battleWindow || !battleWindow->ActiveInHierarchy()) co_await engine::Wait(kPoll);
  co_await engine::Wait(1.0);
  // The first turn is the sword's: the shield and the default card would hold back the enemy's
  // answer the next lesson is about.
  while (DataEnemy_._hp > 12) {
    // The locks are set again at every poll, so they hold even if something else opens them in
    // between. They end once the enemy is at 12 health or less.
    SetClickable(endOfTurnButton.Get(), false);
    if (battleTutorial) {
      battleTutorial->ActivCards("Card_1", false);
      battleTutorial->ActivCards(kDefaultCard, false);
    }
    co_await engine::Wait(kPoll);
  }
  SetClickable(endOfTurnButton.Get(), true);
}

engine::Routine ControllerGameMapDialog::InventoryCheck() {
  co_await engine::Wait(0.35);
  if (inventoryTutorial) {
    inventoryTutorial->window = inventoryWindow;
    inventoryTutorial->SearchCell();
    inventoryTutorial->DisableCard();
  }
  while (inventoryTutorial && !inventoryTutorial->Cellisfull()) co_await engine::Wait(0.5);
  if (halperDialog) {
    halperDialog->TextDelete();
    halperDialog->TextSpawnAfter(0.1);
  }
  RemoveCursor(13);
  RemoveCursor(14);
  // The card now on the table opens its description when tapped: that is the next lesson.
  if (inventoryTutorial && inventoryTutorial->targetCell)
    for (std::size_t i = 0; i < inventoryTutorial->targetCell->ChildCount(); ++i)
      if (auto* opener = inventoryTutorial->targetCell->GetChild(i)->GetComponent<OpenDiscriptionsCard>())
        opener->opened = [this] { ClickEventCard(); };
  SetClickable(dialogButton.Get(), true);
  Step();
}

// --- Bound actions ---

void ControllerGameMapDialog::StartBattle() {
  if (finished_ || !halperDialog) return;
  DataHero_.HP = kBattleHealth;
  // Replaces whatever roll was queued with the fixed one, so the enemy's next dice follow the
  // script.
  if (dicey) dicey->nextEnemyRoll.assign(kSecondEnemyRoll.begin(), kSecondEnemyRoll.end());
  StartCheck(EnemyAttackCheck(), "EnemyAttackCheck");
  halperDialog->TextDelete();
  GuideFade(false);
  RemoveCursor(15);
  if (highlight[15]) StartRoutine(tutorial::FadeGroup(runtime(), highlight[15], 0.f), "MapDialog.Fade");
  if (blackDot) blackDot->SetActive(true);
  halperDialog->TextSpawnAfter(1.25);
}

void ControllerGameMapDialog::TakeDice() {
  if (finished_ || !halperDialog || halperDialog->NumberDialog() != 34) return;
  GroupClicked(16);
}

void ControllerGameMapDialog::OpenChest() {
  if (finished_ || !halperDialog) return;
  halperDialog->TextDeleteAfter(1.0);
  RemoveCursor(9);
  // The chest's highlight goes with its cursor: the window covers the map.
  if (highlight[9]) StartRoutine(tutorial::FadeGroup(runtime(), highlight[9], 0.f), "MapDialog.Fade");
  ClickableLater(dialogButton, true, 1.4);
  Later(1.4, [this] {
    if (blackDot) blackDot->SetActive(true);
  });
  GuideFade(false);
  halperDialog->TextSpawnAfter(1.2);
  // The chest's line spawns at 1.2 seconds, so this step finds 19 and locks the prize button.
  Controller(2.0);
}

void ControllerGameMapDialog::TakeChestCard() {
  if (finished_ || !halperDialog || halperDialog->NumberDialog() != 20) return;
  RemoveCursor(10);
  halperDialog->TextSpawn();
  Step();
}

void ControllerGameMapDialog::OpenInventory() {
  if (finished_ || !halperDialog) return;
  halperDialog->TextDelete();
  RemoveCursor(11);
  MoveGuide(1655.f, 0.25);
  Later(0.25, [this] {
    if (blackDot) blackDot->SetActive(true);
  });
  // Both cursors are raised to the last sibling so that the freshly opened inventory does not draw
  // over them.
  Later(0.3, [this] {
    for (int g : {13, 14})
      if (cursor[g]) cursor[g]->node()->SetAsLastSibling();
  });
  StartCheck(InventoryCheck(), "InventoryCheck");
  if (inventoryTutorial) inventoryTutorial->OverridePosCard();
  halperDialog->TextSpawnAfter(0.5);
}

void ControllerGameMapDialog::GroupClicked(int group) {
  if (finished_ || !halperDialog || group <= 0 || group >= kGroups) return;
  // Switched off before the fade begins, so a second tap on the fading highlight cannot advance
  // the script again.
  if (highlight[group]) SetClickable(highlight[group]->node(), false);
  FadeOut(group);
  if (highlight[group]) StartRoutine(tutorial::FadeGroup(runtime(), highlight[group], 0.f), "MapDialog.Fade");
  // The tap is the move the line asked for: the step for it, or else simply the next line.
  if (HasStep(halperDialog->NumberDialog())) {
    Step();
    return;
  }
  halperDialog->TextSpawn();
  SetClickable(dialogButton.Get(), true);
}

void ControllerGameMapDialog::ClickEventCard() {
  if (finished_ || !halperDialog || !inventoryTutorial || !inventoryTutorial->Cellisfull() || cardDescribed_) return;
  // Once: the card's description is the lesson; later taps just open it again.
  cardDescribed_ = true;
  GuideFade(false);
  RemoveCursor(12);
  // The player gets 4 seconds to read the description. The blackout then starts, the window is
  // destroyed behind it at 4.25, the next line spawns at 4.5 and its step runs at 4.6.
  Later(4.0, [this] {
    if (blackout) blackout->Play("Fast_Blackout_Start");
    if (blackDot) blackDot->SetActive(false);
  });
  MoveGuide(962.f, 4.25);
  Later(4.25, [this] {
    if (inventoryWindow)
      if (auto* opener = inventoryWindow->GetComponent<InventoryOpener>()) opener->DestroyWindow();
  });
  halperDialog->TextDeleteAfter(4.0);
  halperDialog->TextSpawnAfter(4.5);
  Controller(4.6);
}

// --- The end ---

engine::Routine ControllerGameMapDialog::EndAfter(double delay) {
  co_await engine::Wait(delay);
  Leave();
}

// Both records are made before the leave callback runs, since that hands control away from the
// tutorial.
void ControllerGameMapDialog::Leave() {
  if (checkTutorial) checkTutorial->CreateFileTytorial();
  if (analytics) analytics->EndTutorial();
  if (leave) leave();
}

void ControllerGameMapDialog::Finish(double delay) {
  if (finished_) return;
  // Set before the wait, so a skip during the end screen does not leave a second time; the
  // EndAfter already running finishes the job.
  finished_ = true;
  // Skipped during the opening monologue this object is not active yet: no routine can run.
  if (delay <= 0.0 || !IsActiveAndEnabled())
    Leave();
  else
    StartRoutine(EndAfter(delay), "MapDialog.End");
}

void ControllerGameMapDialog::SkipTutorial() {
  if (firebase) firebase->TutorialEvent("SkipTutorial");
  if (halperDialog) halperDialog->TextDelete();
  // The script kept the camera locked, so it is released before leaving. Finish(0.0) then leaves
  // within this call, unless an ending is already under way.
  DynamicCamera::CameraActive(true);
  Finish(0.0);
}

}  // namespace game
