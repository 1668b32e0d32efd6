// The guide's dialogue, the opening monologue, the map script's step table, skipping, and the
// combination practice board, on small trees of their own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/data/DataEnemy.h"
#include "game/data/DataHero.h"
#include "game/data/DataInventory.h"
#include "game/services/FirebaseAnalyticsManager.h"
#include "game/shell/CheckTutorial.h"
#include "game/tutorial/CombinationCardTutorial.h"
#include "game/tutorial/ControllerGameMapDialog.h"
#include "game/tutorial/ControllerStartDialog.h"
#include "game/tutorial/HalperDialog.h"
#include "game/tutorial/InventoryTutorial.h"
#include "game/tutorial/TutorialDice.h"
#include "game/tutorial/TutorialEventFireBase.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"

namespace game {
namespace {

using engine::Node;

// Drives the tutorial scripts through simulated frames and checks what they show, report and
// write. The shared fixture builds a tree with one analytics reporter, and the two fixtures
// derived from it add the map script or the practice board after calling the base SetUp, because
// they need its root and reporter. Tests then call a script's methods or click its button, let
// simulated time pass with Run, and read back the dialogue's line number, the node states and the
// logged events. That line number is the main state: it selects the map script's step, so several
// tests set it by hand to jump into the middle of the lesson.
struct TutorialTest : ::testing::Test {
  engine::Runtime rt;
  engine::LocalizationTable localization{"en"};
  std::shared_ptr<AnalyticsLog> log = std::make_shared<AnalyticsLog>("", [] { return 0.0; });
  Node* root = nullptr;
  TutorialEventFireBase* reporter = nullptr;

  void SetUp() override {
    rt.RegisterScene("Work", [](engine::Runtime&) {});
    rt.LoadSceneNow("Work");
    localization.SetText("Tutorial/01_Hello", "en", "Hello there!");
    localization.SetText("Tutorial/02_Next", "en", "Next line.");
    root = rt.CreateRoot("Tutorial");
    reporter = root->AddComponent<TutorialEventFireBase>();
    reporter->firebase = root->AddComponent<FirebaseAnalyticsManager>(log);
  }
  void Run(double seconds) {
    // Time moves in fixed frames of 1/60 s, so the result does not depend on the machine's speed.
    // Run(0.5) makes about 30 steps; rounding in the sum may add one, which is why the tests keep
    // their waits clear of the exact limits.
    for (double t = 0; t < seconds; t += 1.0 / 60) rt.Step(1.0 / 60);
  }
  // A dialogue with its bubble folder and a full-screen click-catcher button.
  HalperDialog* MakeDialog(Node& owner, std::vector<std::string> terms, engine::Button** catcher) {
    // The reporter must already exist here, so this helper can be called only after the base
    // SetUp.
    auto* dialog = owner.AddComponent<HalperDialog>(localization);
    dialog->mainDialog_En = std::move(terms);
    dialog->folderDialog = root->CreateChild("Bubbles", {}, {600.f, 300.f});
    // Builds a bubble whose text child must be named "Text", since the typing test looks it up by
    // that name.
    dialog->objDialog = [](Node& folder) {
      Node* bubble = folder.CreateChild("Bubble", {}, {600.f, 300.f});
      bubble->AddComponent<engine::CanvasGroup>();
      bubble->CreateChild("Text", {}, {500.f, 200.f})->AddComponent<engine::Text>();
      return bubble;
    };
    // The button and the bubble folder hang under the root and not under the owner, so they stay
    // when the owner is inactive or destroyed.
    Node* button = root->CreateChild("Btn_Dialog", {}, {1080.f, 1920.f});
    dialog->btnClick = button->AddComponent<engine::CanvasGroup>();
    *catcher = button->AddComponent<engine::Button>();
    dialog->firebase = reporter;
    return dialog;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    // The log may hold other calls too; these are passed over so that the expected lists contain
    // nothing but tutorial reports, in the order they were made.
    for (const auto& call : log->Calls())
      if (call["name"] == "IndependentEvent") names.push_back(call["args"][0].get<std::string>());
    return names;
  }
};

TEST_F(TutorialTest, LinesAreTypedInReportedInOrderAndAnEmptyTermIsShownButNotReported) {
  engine::Button* catcher = nullptr;
  HalperDialog* dialog = MakeDialog(*root, {"Tutorial/01_Hello", "", "Tutorial/02_Next"}, &catcher);
  dialog->TextSpawn();
  ASSERT_TRUE(dialog->nowDialogObj);
  // LineText gives the whole line at once while typing is still going on; the bubble's own text is
  // compared after the typing has ended.
  EXPECT_EQ(dialog->LineText(), "Hello there!");
  EXPECT_TRUE(dialog->Typing());
  Run(1.0);
  EXPECT_FALSE(dialog->Typing());
  EXPECT_EQ(dialog->nowDialogObj->Find("Text")->GetComponent<engine::Text>()->text, "Hello there!");

  dialog->TextDelete();
  dialog->TextSpawn();  // the empty term: a bubble, no report
  EXPECT_EQ(dialog->NumberDialog(), 2);
  EXPECT_TRUE(dialog->nowDialogObj);
  EXPECT_EQ(dialog->LineText(), "");
  dialog->TextSpawn();
  dialog->TextSpawn();  // every line shown: nothing more
  // There are three terms, so the fourth TextSpawn leaves the number at 3 instead of counting on.
  EXPECT_EQ(dialog->NumberDialog(), 3);
  // The step number counts reports and not lines: the third line is Step(2) because the empty term
  // between used no number.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Tutorial(1)_Step(1)_Event(HelperDialog-01_He...)",
                                                "Tutorial(1)_Step(2)_Event(HelperDialog-02_Ne...)"}));
  // The counter holds the number for the next report, so two reports leave it at 3.
  EXPECT_EQ(reporter->CounterEvent, 3);
  // The event name drops the part up to the slash, then blanks and dots, and keeps five
  // characters: "A b. c.d ef" becomes "Abcdef" and is cut to "Abcde".
  EXPECT_EQ(HalperDialog::LineEventName("Tutorial/A b. c.d ef"), "HelperDialog-Abcde...");
}

TEST_F(TutorialTest, TheMonologueIgnoresClicksForItsFirstMomentThenHandsOverToTheMapScript) {
  engine::Button* catcher = nullptr;
  Node* monologue = root->CreateChild("StartDialog");
  HalperDialog* dialog = MakeDialog(*monologue, {"Tutorial/01_Hello", "Tutorial/02_Next"}, &catcher);
  Node* mapScript = root->CreateChild("GameMapDialog");
  // The map script starts inactive, so its becoming active later can only come from the
  // monologue's hand-over.
  mapScript->SetActive(false);
  auto* controller = monologue->AddComponent<ControllerStartDialog>();
  controller->halperDialog = dialog;
  controller->firebase = reporter;
  controller->gameMapDialog = mapScript;
  catcher->onClick.AddListener([controller] { controller->OnBubbleClick(); });
  rt.Step(1.0 / 60);  // Start shows the first line
  ASSERT_EQ(dialog->NumberDialog(), 1);
  // Together with the frame above this is about 0.52 s, still inside the guard; the 0.4 s further
  // down bring it to about 0.92 s, past it.
  Run(0.5);
  EXPECT_FALSE(catcher->Click()) << "a tap in the first 0.8 s does nothing";
  EXPECT_EQ(dialog->NumberDialog(), 1);
  Run(0.4);
  EXPECT_TRUE(catcher->Click());
  EXPECT_EQ(dialog->NumberDialog(), 2);
  EXPECT_FALSE(catcher->Click()) << "the next line is guarded again";
  Run(0.9);
  // This reference turns false when the node is destroyed, so it can be asked after the monologue
  // is gone, which the raw pointer could not.
  engine::Ref<Node> alive(monologue);
  EXPECT_TRUE(catcher->Click());  // past the last line: close
  // Closing takes a moment: right after the click the map script is still inactive, and 0.4 s
  // later it is active and the monologue destroyed.
  EXPECT_FALSE(mapScript->ActiveSelf());
  Run(0.4);
  EXPECT_TRUE(mapScript->ActiveSelf());
  EXPECT_FALSE(alive);
  EXPECT_EQ(Events().back(), "Tutorial(1)_Step(3)_Event(CloseHelperStartDialog)");
}

struct MapScriptTest : TutorialTest {
  DataHero hero;
  DataEnemy enemy;
  engine::testing::TempFolder temp;
  // Initialized from the temporary folder's path, so it has to be declared after that folder.
  engine::DiskDataFolder files{temp.path()};
  ControllerGameMapDialog* script = nullptr;
  HalperDialog* dialog = nullptr;
  engine::Button* dialogButton = nullptr;
  bool left = false;

  void SetUp() override {
    TutorialTest::SetUp();
    Node* node = root->CreateChild("GameMapDialog");
    // Kept inactive while the fields are filled in. A test activates it when it wants the dialogue
    // to start, and the skip test leaves it inactive on purpose.
    node->SetActive(false);
    std::vector<std::string> lines;
    // Thirty-five lines cover the highest number used in these tests, 34, so a step never stalls
    // because the terms ran out.
    for (int i = 0; i < 35; ++i) lines.push_back(i == 0 ? "Tutorial/01_Hello" : "Tutorial/02_Next");
    dialog = MakeDialog(*node, lines, &dialogButton);
    script = node->AddComponent<ControllerGameMapDialog>(hero, enemy);
    script->halperDialog = dialog;
    script->firebase = reporter;
    script->dialogButton = dialogButton->node();
    script->checkTutorial = root->AddComponent<CheckTutorial>(files);
    script->leave = [this] { left = true; };
    for (int g : {1, 7}) {
      Node* frame = root->CreateChild("Highlight_" + std::to_string(g));
      script->highlight[static_cast<std::size_t>(g)] = frame->AddComponent<engine::CanvasGroup>();
      // Starts invisible, so an alpha of 1 after the first step proves that the script faded the
      // frame in.
      script->highlight[static_cast<std::size_t>(g)]->alpha = 0.f;
    }
    dialogButton->onClick.AddListener([this] { script->DialogController(); });
  }
};

TEST_F(MapScriptTest, StepsRunByTheLinesShownAndANumberWithoutAStepWaits) {
  script->node()->SetActive(true);
  Run(1.1);  // the first line comes after a second
  ASSERT_EQ(dialog->NumberDialog(), 1);
  Run(0.8);
  ASSERT_TRUE(dialogButton->Click());  // step 1: next line, highlight 1, the dialog button closes
  EXPECT_EQ(dialog->NumberDialog(), 2);
  EXPECT_FALSE(dialogButton->interactable);
  Run(1.0);
  EXPECT_FLOAT_EQ(script->highlight[1]->alpha, 1.f);
  // The two lines shown took reports 1 and 2, so the click's own event is Step(3).
  EXPECT_EQ(Events().back(), "Tutorial(1)_Step(3)_Event(FirstClickHelperGameDialog)");
  // Two lines shown: no step. Forced clicks change nothing; the tap on highlight 1 moves on.
  for (int i = 0; i < 3; ++i) script->DialogController();
  Run(1.0);
  EXPECT_EQ(dialog->NumberDialog(), 2);
  // The tap is delivered by calling the handler directly. It shows the third line and opens the
  // dialog button again, which the first step had closed.
  script->GroupClicked(1);
  EXPECT_EQ(dialog->NumberDialog(), 3);
  EXPECT_TRUE(dialogButton->interactable);
  // Numbers 12, 13, 18, 24 and 29 to 31 are waits for a move as well.
  for (int waiting : {12, 13, 18, 24, 29, 30, 31}) {
    // With an argument, NumberDialog sets the count without showing a line, which puts the script
    // at that number directly.
    dialog->NumberDialog(waiting);
    script->DialogController();
    // Leaves time for a delayed advance to show itself before the number is compared.
    Run(0.3);
    EXPECT_EQ(dialog->NumberDialog(), waiting) << waiting;
  }
}

TEST_F(MapScriptTest, SkippingWritesTheMarkerAndLeadsOnEvenDuringTheMonologue) {
  // Makes sure the marker found after the skip was written by the skip and was not there before.
  ASSERT_FALSE(files.Exists("/Tutorial.xml"));
  script->SkipTutorial();  // its object is still inactive
  EXPECT_TRUE(files.Exists("/Tutorial.xml"));
  EXPECT_TRUE(left);
  EXPECT_TRUE(script->Finished());
  // The script was never activated, so no line was reported and the skip gets the first step
  // number.
  EXPECT_EQ(Events().back(), "Tutorial(1)_Step(1)_Event(SkipTutorial)");
  // Cleared so that a second call of the leave callback would be seen.
  left = false;
  script->SkipTutorial();
  EXPECT_FALSE(left) << "once only";
}

TEST_F(MapScriptTest, TheChestsTakeLeadsOnOnlyAtItsLineAndTheCardLessonRunsOnce) {
  script->node()->SetActive(true);
  // Lets the delayed first line come before the number is set, so that it cannot change the number
  // later on.
  Run(1.1);
  // The take button of a chest met outside the lesson (or before its line) moves nothing.
  dialog->NumberDialog(19);
  script->TakeChestCard();
  EXPECT_EQ(dialog->NumberDialog(), 19);
  dialog->NumberDialog(20);
  script->TakeChestCard();
  EXPECT_EQ(dialog->NumberDialog(), 21);
  // The card's description: with the target cell empty nothing happens; once it holds the card
  // the lesson runs, and opening the description again does not run it twice.
  DataInventory inventory;
  auto* lesson = root->AddComponent<InventoryTutorial>(inventory);
  lesson->targetCell = root->CreateChild("Cell_1");
  script->inventoryTutorial = lesson;
  dialog->NumberDialog(24);
  script->ClickEventCard();
  Run(4.8);
  EXPECT_EQ(dialog->NumberDialog(), 24);
  // A child in the target cell is what counts as the card being there; the same click now moves
  // the number from 24 to 25.
  lesson->targetCell->CreateChild("Item_1_P");
  script->ClickEventCard();
  Run(4.8);
  EXPECT_EQ(dialog->NumberDialog(), 25);
  script->ClickEventCard();
  Run(4.8);
  EXPECT_EQ(dialog->NumberDialog(), 25);
}

TEST_F(MapScriptTest, TheLastStepShowsTheEndAndLeavesThreeSecondsLater) {
  Node* end = root->CreateChild("EndOfTutorial");
  end->SetActive(false);
  script->endOfTutorial = end;
  script->node()->SetActive(true);
  // 34 is the number of the closing step, reached here without playing the lesson.
  dialog->NumberDialog(34);
  script->DialogController();
  Run(1.0);
  EXPECT_TRUE(end->ActiveSelf());
  // The end is on show but leaving waits: at 1 s the callback has not run, at about 4 s it has.
  EXPECT_FALSE(left);
  Run(3.0);
  EXPECT_TRUE(left);
  EXPECT_TRUE(files.Exists("/Tutorial.xml"));
}

TEST_F(MapScriptTest, TheSecondFightsPrizeLeadsToTheDiceWhichEndTheTutorialOnlyOnceAskedFor) {
  Node* battle = root->CreateChild("BattleWindow");
  battle->SetActive(false);
  Node* dice = root->CreateChild("TakeDice");
  dice->SetActive(false);
  Node* end = root->CreateChild("EndOfTutorial");
  end->SetActive(false);
  script->battleWindow = battle;
  script->takeDiceButton = dice;
  script->endOfTutorial = end;
  script->node()->SetActive(true);
  Run(1.1);
  // The second fight opens (its hidden first line comes) and is won, its prize taken: the window
  // closes at 31 lines and the closing lines begin, then the dice are offered.
  dialog->NumberDialog(25);
  // Nothing calls the script here: it notices by itself that the battle window has opened, and
  // also that it closes further down.
  battle->SetActive(true);
  Run(1.5);
  EXPECT_EQ(dialog->NumberDialog(), 26);
  EXPECT_EQ(script->LastCheck(), "EnemyAttackCheck");
  // Stands in for playing the fight; closing the window at this number starts the closing lines.
  dialog->NumberDialog(31);
  battle->SetActive(false);
  Run(0.1);
  EXPECT_EQ(dialog->NumberDialog(), 32);
  Run(5.0);
  EXPECT_EQ(dialog->NumberDialog(), 33);
  EXPECT_FALSE(dice->ActiveSelf());
  Run(2.2);
  EXPECT_TRUE(dice->ActiveSelf());
  script->TakeDice();  // before its line the tap does nothing
  Run(0.8);
  EXPECT_FALSE(end->ActiveSelf());
  Run(1.2);
  ASSERT_EQ(dialog->NumberDialog(), 34);
  script->TakeDice();
  Run(1.0);
  EXPECT_FALSE(dice->ActiveSelf());
  EXPECT_TRUE(end->ActiveSelf());
  Run(3.0);
  EXPECT_TRUE(left);
  EXPECT_TRUE(files.Exists("/Tutorial.xml"));
}

struct PracticeBoardTest : TutorialTest {
  // A fixed seed keeps the card's random choices the same in each run.
  engine::Random random{3};
  AssetCombinationCard authored;
  TutorialSharperForDefaultCard* board = nullptr;
  CombinationCardTutorial* card = nullptr;

  void SetUp() override {
    TutorialTest::SetUp();
    localization.SetText("Combination/Descr_Standart", "en", "Put dice here");
    localization.SetText("Combination/Descr_1_1", "en", "Poison");
    Node* boardNode = root->CreateChild("Board", {}, {1080.f, 1920.f});
    board = boardNode->AddComponent<TutorialSharperForDefaultCard>();
    Node* cardNode = boardNode->CreateChild("PracticeCard", {}, {500.f, 700.f});
    card = cardNode->AddComponent<CombinationCardTutorial>(authored, random, localization);
    for (std::size_t i = 0; i < 4; ++i) card->transCells[i] = cardNode->CreateChild("Cell_" + std::to_string(i));
    card->description = cardNode->CreateChild("Description")->AddComponent<engine::Text>();
    board->card = card;
    board->folderDice = boardNode->CreateChild("Dice");
    // Index is value minus one, so the die of value 3 sits at index 2 with x = 200, which the test
    // checks after that die is made again.
    for (int v = 0; v < 6; ++v) board->positions[static_cast<std::size_t>(v)] = {100.f * static_cast<float>(v), 0.f};
    board->makeDie = [](Node& folder, int value) {
      // The name carries the value after the six characters of "Dicey_", and Folder cuts exactly
      // those off: "Dicey_4" gives "4".
      Node* die = folder.CreateChild("Dicey_" + std::to_string(value), {}, {120.f, 120.f});
      die->AddComponent<engine::CanvasGroup>();
      die->AddComponent<TutorialDice>(value);
      return die;
    };
  }
  std::string Folder() const {
    std::string names;
    for (std::size_t i = 0; i < board->folderDice->ChildCount(); ++i) names += board->folderDice->GetChild(i)->Name().substr(6);
    return names;
  }
  // Searches the folder and not the card, and gives nullptr when no die there has the value, so
  // callers need the die to be present.
  TutorialDice* Die(int value) const {
    for (std::size_t i = 0; i < board->folderDice->ChildCount(); ++i)
      if (TutorialSharperForDefaultCard::ValueOf(*board->folderDice->GetChild(i)) == value)
        return board->folderDice->GetChild(i)->GetComponent<TutorialDice>();
    return nullptr;
  }
};

TEST_F(PracticeBoardTest, ADiePutOnTheCardIsMadeAgainAndDiceBeyondTheSixthLeave) {
  Run(0.2);
  EXPECT_EQ(Folder(), "123456");
  board->Open();
  EXPECT_TRUE(Die(4)->draggable);

  ASSERT_TRUE(card->Put(*Die(4)));
  ASSERT_TRUE(card->Put(*Die(3)));  // even, odd: the pattern offers the tier-one spell
  EXPECT_EQ(card->PatternIndex(), 1);
  // The first two values are the dice put down; the last two are what the chosen pattern demands
  // of the cells still empty.
  EXPECT_EQ(card->fixedValues, (std::array<int, 4>{4, 3, 4, 5}));
  EXPECT_EQ(card->DescriptionTerm(), "Combination/Descr_1_1");
  EXPECT_EQ(card->description->text, "Poison");
  EXPECT_FALSE(card->Put(*Die(6))) << "cell 2 needs a 4 and cell 3 a 5";
  rt.Step(1.0 / 60);
  rt.Step(1.0 / 60);
  EXPECT_EQ(Folder(), "123456") << "the two dice on the card are made again, in place";
  EXPECT_EQ(board->folderDice->GetChild(2)->transform.position.x, 200.f);
  EXPECT_TRUE(Die(3)->draggable);

  // A seventh die in the folder leaves, and the card starts over.
  board->makeDie(*board->folderDice, 2);
  // The extra 2 was added at the end of the folder, so dropping what lies beyond the sixth
  // restores 123456.
  rt.Step(1.0 / 60);
  EXPECT_EQ(Folder(), "123456");
  EXPECT_EQ(card->CountActivCell(), 0);
  EXPECT_EQ(card->fixedValues, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(card->description->text, "Put dice here");
  board->Close();
  // Dragging stops at once on closing, while the board itself is checked as inactive after a
  // further 1.1 s.
  EXPECT_FALSE(Die(1)->draggable);
  Run(1.1);
  EXPECT_FALSE(board->node()->ActiveSelf());
}

}  // namespace
}  // namespace game
