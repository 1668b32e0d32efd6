/*
 * Builds the tutorial scene by preparing a fixed Knight run, letting the map scene build itself
 * for that run, and laying an overlay with the guide, speech bubbles, highlights and closing
 * windows over its canvas. Two dialogues share the guide and the bubble folder: an opening
 * monologue, whose controller is handed the node of the map script, and the map script itself,
 * which taps, highlights and buttons drive. The player's earlier choice is captured before the run
 * is prepared and put back on leaving. Creation order matters throughout, because later siblings
 * are drawn over earlier ones and the wiring looks up nodes by name that must already exist.
 */
#include "game/scenes/TutorialScene.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "game/battle/Cards.h"
#include "game/battle/Dicey.h"
#include "game/battle/UICounter.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/Chest.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/PracticeBoard.h"
#include "game/scenes/UiKit.h"
#include "game/services/FirebaseAnalyticsManager.h"
#include "game/shell/CheckTutorial.h"
#include "game/tutorial/BattleTutorial.h"
#include "game/tutorial/CombinationCardTutorial.h"
#include "game/tutorial/ControllerGameMapDialog.h"
#include "game/tutorial/ControllerStartDialog.h"
#include "game/tutorial/HalperDialog.h"
#include "game/tutorial/InventoryTutorial.h"
#include "game/tutorial/TutorialDice.h"
#include "game/tutorial/TutorialEventFireBase.h"
#include "game/tutorial/TutorialInformationHeroes.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr const char* kTutorialMap = "Tutorial_Map";
// Localization keys of the opening monologue, played in array order. The strings have static
// storage, so the pointers handed out by TutorialStartLines stay valid for the whole program.
constexpr const char* kStartLines[] = {"Tutorial/01_Hello", "Tutorial/02_DiceAndCards", "Tutorial/03_LetUsLook"};
// Keys of the map lessons. The order of the array is the order of the dialogue, not the number in
// the key: 27_CardReady comes before 26_TapCard, and 36_ReadyToGo before 35_TakeDice. Adding,
// removing or moving a line shifts the index of those after it, so anything that counts lines has
// to be checked along with it.
constexpr const char* kMapLines[] = {
    "Tutorial/04_ThisIsTheMap", "Tutorial/05_TopCounters", "Tutorial/06_TapHero",
    "Tutorial/07_RatAhead", "Tutorial/08_BattleDice", "Tutorial/09_YourCards",
    "Tutorial/10_DefaultCard", "Tutorial/11_RightCard", "Tutorial/12_DragDefault",
    "Tutorial/13_WellDone", "Tutorial/14_DragAttack", "Tutorial/15_GreatHit",
    "Tutorial/16_EnemyTurn", "Tutorial/17_Victory", "Tutorial/18_Counters",
    "Tutorial/19_LevelAndXp", "Tutorial/20_LevelUp", "Tutorial/21_TapChest",
    "Tutorial/22_ChestCards", "Tutorial/23_TakeCard", "Tutorial/24_Backpack",
    "Tutorial/25_DragCard", "Tutorial/27_CardReady", "Tutorial/26_TapCard",
    "Tutorial/28_Stronger", "Tutorial/29_Ability", "Tutorial/30_AbilityBar",
    "Tutorial/31_RolledSix", "Tutorial/32_UseAbility", "Tutorial/33_FinishIt",
    "Tutorial/34_SecondWin", "Tutorial/36_ReadyToGo", "Tutorial/35_TakeDice",
    "Tutorial/37_GoodLuck", "Tutorial/38_Farewell",
};

const ui::TextStyle kBubbleText{42.f, Color::Hex(0xfff4dc)};
const ui::TextStyle kTitleText{56.f, Color::Hex(0xffd36b), true};
const ui::ButtonStyle kButton{ui::TextStyle{42.f}, {}, {30.f, 20.f}, true};

// The tutorial run: the Knight in his first episode, with the tutorial level as level 1.
void PrepareTutorialRun(GameContext& ctx) {
  // This overwrites the hero, story, episode and English hero name in the shared records, so
  // LeaveTutorial must have captured them first, and BuildMapScene must run afterwards to see the
  // tutorial run.
  GameRecords& records = ctx.records;
  records.plot.nowHero = ctx.content.FindHero("Knight");
  records.plot.nowStory = ctx.content.FindStoryOf("Knight");
  records.plot.nowEpisode = 1;
  records.dataHero.Name_En = "Knight";
  // The map list is rebuilt from nothing, with the tutorial map in first place as level 1. With
  // the Knight's story and episode present it ends up with six entries: the tutorial map, one map
  // for each of levels 2 to 5, and level 6.
  records.dataMap.NowListMaps.clear();
  records.dataMap.NowListMaps.push_back(kTutorialMap);
  // Without a story or its first episode, the list holds the tutorial map alone and the tutorial
  // can still be built.
  if (const AssetStory* story = records.plot.nowStory)
    if (const AssetEpisode* episode = story->Episode(1)) {
      // Levels 2 to 5 each hold a list of maps, and the first is taken, so the run is the same
      // every time. Each list must have at least one entry, since front() on an empty one is
      // undefined.
      for (const auto& level : {episode->level_2(), episode->level_3(), episode->level_4(), episode->level_5()})
        records.dataMap.NowListMaps.push_back(level.front());
      // Level 6 is a single map rather than a list, so it is appended as it is.
      records.dataMap.NowListMaps.push_back(episode->level_6());
    }
  // A map name left from an earlier run is dropped, and the run is set to begin at level 1, where
  // the tutorial map stands.
  records.dataMap.NowMap.clear();
  ctx.options.runLevel = 1;
}

// Depth-first search that tests the root before its children and returns the first match, or null
// when there is none. If several nodes carry the component, the one earliest in child order wins,
// at whatever depth.
template <class T>
T* FindComponent(Node& root) {
  if (auto* c = root.GetComponent<T>()) return c;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (T* c = FindComponent<T>(*root.GetChild(i))) return c;
  return nullptr;
}

// Adds a new CanvasGroup on every call rather than reusing one, so call it once per node. An alpha
// of 0 makes the node and its children invisible while the node stays active.
engine::CanvasGroup* Group(Node& node, float alpha) {
  auto* group = node.AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  return group;
}

// The guide's figure and the bubble's folder, each in a container the script moves up and down.
void BuildGuide(Node& overlay, ControllerGameMapDialog& script, HalperDialog& start, HalperDialog& map,
                const engine::ILocalization& loc) {
  // The guide and the bubbles take their height from the same GuideY call, so they start level
  // with each other. The guide spans x from -510 to -250 and the bubble folder from -260 to 500,
  // so they sit side by side.
  Node* guide = ui::Element(overlay, "Guide", {-380.f, ControllerGameMapDialog::GuideY(962.f)}, {260.f, 300.f});
  script.guideGroup = Group(*guide, 1.f);
  ui::Decoration(*guide, "Figure", {0.f, 0.f}, {240.f, 280.f}, "hero_sharper");
  auto* animator = guide->AddComponent<engine::Animator>();
  // The guide's reaction to each new line: a small hop.
  auto idle = std::make_shared<engine::AnimationClip>();
  auto hop = std::make_shared<engine::AnimationClip>();
  // The height scale goes from 1 to 1.08 at 0.12, then back to 1 at 0.3. The track names the
  // "Figure" child, so the hop never touches the container that the script moves.
  engine::AnimationCurve up = engine::AnimationCurve::Linear(0.f, 1.f, 0.12f, 1.08f);
  up.AddKey(0.3f, 1.f);
  hop->tracks.push_back({"Figure", engine::AnimatedProperty::ScaleY, up});
  animator->AddState("Idle", idle);
  animator->AddState("Reaction", hop);
  animator->AddTransition({"Reaction", "Idle", "", true, 1.f});
  script.guideContainer = guide;
  Node* bubbles = ui::Element(overlay, "Bubbles", {120.f, ControllerGameMapDialog::GuideY(962.f)}, {760.f, 360.f});
  script.bubbleGroup = Group(*bubbles, 1.f);
  script.bubbleContainer = bubbles;
  const engine::ILocalization* localization = &loc;
  // A factory rather than a finished bubble: it makes a new bubble that fills whatever folder it
  // is given. For the 760 x 360 folder here the text area is 700 x 270. The text starts empty and
  // the arrow hint starts invisible.
  const auto bubble = [localization](Node& folder) {
    Node* node = ui::Panel(folder, "Bubble", {}, folder.transform.size, "panel");
    // The bubble lies above the click-catchers, so its picture must not take the tap that moves
    // the dialogue on.
    node->GetComponent<engine::Image>()->raycastTarget = false;
    Group(*node, 1.f);
    ui::Label(*node, "Text", {0.f, 15.f}, folder.transform.size - Vec2{60.f, 90.f}, "", kBubbleText);
    Node* hint = ui::Label(*node, "Hint", {300.f, -140.f}, {120.f, 50.f}, "\u25B6", kBubbleText.Sized(36.f))->node();
    Group(*hint, 0.f);
    (void)localization;
    return node;
  };
  // Both dialogues get the same factory, folder and animator, so the monologue and the map lessons
  // speak through one guide in one place.
  for (HalperDialog* dialog : {&start, &map}) {
    dialog->objDialog = bubble;
    dialog->folderDialog = bubbles;
    dialog->helperAnim = animator;
  }
}

// The click-catcher: while it takes clicks a tap anywhere moves the dialogue on.
Node* BuildDialogButton(Node& overlay, const char* name) {
  Node* catcher = ui::Panel(overlay, name, {}, engine::Canvas::kReferenceSize, "white", Color::Clear());
  // The scene builder fetches this group afterwards as the dialogue's btnClick, so the component
  // must be here before the dialogues are wired.
  catcher->AddComponent<engine::CanvasGroup>();
  catcher->AddComponent<engine::Button>()->pressedTint = Color::White();
  return catcher;
}

// Highlight frames and pointing cursors, numbered as the script names them; all start hidden and
// let taps through to the control they point at.
void BuildGroups(Node& overlay, ControllerGameMapDialog& script) {
  struct Place { int group; Vec2 position; Vec2 size; };
  // Six groups have a highlight frame; the other slots of script.highlight stay empty, which is
  // why later code tests a slot before using it. Groups 7, 9 and 15 are given anchors to map
  // objects later, so their positions here are starting places.
  const Place highlights[] = {{1, {0.f, 850.f}, {1060.f, 210.f}}, {7, {0.f, 120.f}, {260.f, 260.f}},
                              {8, {-330.f, 805.f}, {320.f, 80.f}}, {9, {250.f, 250.f}, {260.f, 260.f}},
                              {15, {0.f, 300.f}, {260.f, 260.f}},  {16, {0.f, -380.f}, {560.f, 190.f}}};
  for (const Place& p : highlights) {
    Node* frame = ui::Element(overlay, "Highlight_" + std::to_string(p.group), p.position, p.size);
    ui::Picture(*frame, "white", Color::Hex(0xffd36b, 0.28f))->raycastTarget = false;
    auto* group = Group(*frame, 0.f);
    // The group neither blocks nor accepts taps at first, so a frame at alpha 0 cannot swallow a
    // tap meant for the control beneath it.
    group->blocksRaycasts = false;
    group->interactable = false;
    // The group number is captured by value, so each frame reports its own number to the script.
    // The script is held by raw pointer and has to live as long as the frame; both are under the
    // overlay.
    frame->AddComponent<engine::Button>()->onClick.AddListener([s = &script, g = p.group] { s->GroupClicked(g); });
    script.highlight[static_cast<std::size_t>(p.group)] = group;
  }
  // Indexed directly by group number, so entry 0 is a filler and the loop starts at 1. There are
  // 18 entries, for groups 0 to 17: raising kGroups beyond 18 needs new positions here, or the
  // loop reads past the end.
  const Vec2 cursors[] = {{},           {0.f, 700.f},    {-250.f, -40.f}, {250.f, -40.f},  {0.f, -330.f},
                          {-250.f, -690.f}, {350.f, -700.f}, {0.f, 270.f},    {-330.f, 700.f}, {250.f, 400.f},
                          {0.f, -250.f},   {-350.f, -700.f}, {0.f, 790.f},   {-200.f, 0.f},   {200.f, 0.f},
                          {0.f, 450.f},    {0.f, -250.f},   {-405.f, 250.f}};
  for (int g = 1; g < ControllerGameMapDialog::kGroups; ++g) {
    Node* arrow = ui::Label(overlay, "Cursor_" + std::to_string(g), cursors[g], {120.f, 120.f}, "\u25BC",
                            ui::TextStyle{96.f, Color::Hex(0xffd36b), true, Color::Black()})
                      ->node();
    auto* group = Group(*arrow, 0.f);
    group->blocksRaycasts = false;
    script.cursor[static_cast<std::size_t>(g)] = group;
  }
}

// The scene objects of the last lessons: the dark backing behind the guide while a window covers
// the map, the darkening panel, the take-dice button and the end-of-tutorial window.
void BuildClosingObjects(Node& overlay, Node& guide, ControllerGameMapDialog& script, const engine::ILocalization& loc) {
  Node* dot = ui::Panel(guide, "BlackDot", {0.f, -10.f}, {300.f, 320.f}, "panel", Color::Hex(0x000000, 0.55f));
  dot->GetComponent<engine::Image>()->raycastTarget = false;
  // Moved to first place among the guide's children so that it is drawn behind the figure, which
  // was created earlier.
  dot->SetAsFirstSibling();
  dot->SetActive(false);
  script.blackDot = dot;

  Node* dice = ui::Panel(overlay, "TakeDice", {0.f, -380.f}, {540.f, 170.f}, "panel");
  // The dice show 4, 5 and 6 at x = -200, -128 and -56. The last one ends at -24 and the button
  // begins at 10, so they do not overlap.
  for (int i = 0; i < 3; ++i)
    ui::Decoration(*dice, "Die_" + std::to_string(i), {-200.f + 72.f * static_cast<float>(i), 0.f}, {64.f, 64.f},
                   "dice_" + std::to_string(4 + i));
  ui::MakeButton(*dice, "Btn_TakeDice", {125.f, 0.f}, {230.f, 110.f}, "button_green", loc.Get("Tutorial/TakeDice"), kButton)
      ->onClick.AddListener([s = &script] { s->TakeDice(); });
  dice->SetActive(false);
  script.takeDiceButton = dice;
  // Highlight and cursor 16 belong to this dice panel but were created before it by BuildGroups,
  // so they are raised above it here. The 560 x 190 highlight then frames the 540 x 170 panel with
  // a margin of 10 on every side. The darkening panel and the end window are created afterwards
  // and so still cover them.
  for (auto* group : {script.highlight[16].Get(), script.cursor[16].Get()})
    if (group) group->node()->SetAsLastSibling();

  Node* decay = ui::Panel(overlay, "PanelDecay", {}, engine::Canvas::kReferenceSize, "white", Color::Hex(0x000000, 0.85f));
  decay->SetActive(false);
  script.decayPanel = decay;

  Node* end = ui::Panel(overlay, "Win_EndTutorial", {}, engine::Canvas::kReferenceSize, "white", Color::Hex(0x000000, 0.6f));
  Node* window = ui::Panel(*end, "Window", {0.f, 80.f}, {900.f, 620.f}, "panel");
  ui::Label(*window, "Title", {0.f, 190.f}, {820.f, 100.f}, loc.Get("Tutorial/End_Title"), kTitleText);
  ui::Decoration(*window, "Figure", {-260.f, -60.f}, {220.f, 260.f}, "hero_sharper");
  ui::Label(*window, "Text", {110.f, -60.f}, {520.f, 300.f}, loc.Get("Tutorial/38_Farewell"), ui::TextStyle{44.f});
  end->SetActive(false);
  script.endOfTutorial = end;
}

// The window about the hero, opened by the script once.
TutorialInformationHeroes* BuildHeroInformation(Node& overlay, const engine::ILocalization& loc) {
  Node* window = ui::Panel(overlay, "Win_HeroInformation", {0.f, 120.f}, {940.f, 900.f}, "panel");
  // The window starts both transparent and inactive: the component gets the group for its
  // visibility, while the node is switched off separately below.
  auto* group = Group(*window, 0.f);
  ui::Label(*window, "Title", {0.f, 350.f}, {860.f, 90.f}, loc.Get("Tutorial/HeroInfo_Title"), kTitleText);
  ui::Decoration(*window, "Figure", {-280.f, 60.f}, {260.f, 320.f}, "hero_knight");
  ui::Label(*window, "Text", {130.f, 60.f}, {560.f, 480.f}, loc.Get("Tutorial/HeroInfo_Text"), ui::TextStyle{38.f});
  auto* info = window->AddComponent<TutorialInformationHeroes>();
  info->window = group;
  ui::MakeButton(*window, "Btn_CloseHeroInformation", {0.f, -340.f}, {420.f, 130.f}, "button_green",
                 loc.Get("Tutorial/HeroInfo_Close"), kButton)
      ->onClick.AddListener([info] { info->Close(); });
  window->SetActive(false);
  return info;
}

// The tutorial level's layout: where the camera looks at each lesson and the map objects the
// rat's, the chest's and the goblin's highlights stand over.
void AnchorToTutorialMap(engine::Runtime& rt, ControllerGameMapDialog& script) {
  // Points in the map's world space, unlike the canvas positions used for the overlay. They climb
  // with the lessons, from 2 at the counters to 11 at the second enemy, and must be adjusted if
  // the tutorial level's layout changes.
  script.cameraCounters = {0.f, 2.f};
  script.cameraFirstEnemy = {0.f, 5.f};
  script.cameraLevel = {0.f, 6.f};
  script.cameraSecondEnemy = {0.f, 11.f};
  // Group numbers paired with node names from the tutorial level. The names must match the built
  // map exactly, and the map must exist before this runs.
  const std::pair<int, const char*> targets[] = {{7, "E_Rat_2"}, {9, "Chest_3"}, {15, "E_Goblin_4"}};
  for (const auto& [group, name] : targets) {
    Node* platform = rt.FindByName(name);
    // A missing map object is skipped, leaving its highlight and cursor unanchored at the
    // positions BuildGroups gave them.
    if (!platform) continue;
    const auto g = static_cast<std::size_t>(group);
    // The frame is offset by 100 and the cursor by 250, which keeps the gap of 150 from the fixed
    // layout: group 7 has its frame at y = 120 and its cursor at 270, group 9 at 250 and 400.
    if (script.highlight[g]) script.anchors.push_back({script.highlight[g]->node(), platform, {0.f, 100.f}});
    if (script.cursor[g]) script.anchors.push_back({script.cursor[g]->node(), platform, {0.f, 250.f}});
  }
}

// The way out: the marker is written and the player goes on to the episodes, with the hero and
// story chosen before the tutorial (it plays the Knight's first episode on its own level).
std::function<void()> LeaveTutorial(GameContext& ctx) {
  GameRecords* records = &ctx.records;
  engine::Runtime* runtime = &ctx.runtime;
  // The choice is copied into the closure when LeaveTutorial is called, not when the closure runs.
  // It must therefore be called before PrepareTutorialRun, or it would keep the Knight's tutorial
  // run as the player's choice. Records and runtime are held by pointer and must outlive the
  // closure.
  return [records, runtime, hero = records->plot.nowHero, story = records->plot.nowStory,
          episode = records->plot.nowEpisode, name = records->dataHero.Name_En] {
    records->plot.nowHero = hero;
    records->plot.nowStory = story;
    records->plot.nowEpisode = episode;
    records->dataHero.Name_En = name;
    // The tutorial's map list must not carry over into the run the player starts next.
    records->dataMap.NowListMaps.clear();
    DynamicCamera::CameraActive(true);
    // The hero selection is the fallback for a runtime in which the episode selection is not
    // registered.
    runtime->LoadScene(runtime->HasScene(scenes::kLevelSelection) ? scenes::kLevelSelection : scenes::kCharactersSelection);
  };
}

// The script's hands on the map scene: the battle table, the backpack, the dice, the turn counter
// and the buttons whose taps it lets through or holds back.
void WireToMapScene(GameContext& ctx, Node& main, ControllerGameMapDialog& script) {
  // The main window must carry AccessObjects, already filled by the map scene: the battle table is
  // read from it here, once, and a later change there would not reach the script.
  auto* access = main.GetComponent<AccessObjects>();
  auto* battle = script.node()->AddComponent<BattleTutorial>();
  battle->cards = access->cards;
  script.battleTutorial = battle;
  script.inventoryTutorial = script.node()->AddComponent<InventoryTutorial>(ctx.records.dataInventory);
  script.dicey = FindComponent<Dicey>(main);
  script.uiCounter = FindComponent<UICounter>(main);
  // These lookups go by node name, so renaming one of these objects in the map scene or the battle
  // window breaks its link to the script without a compile error.
  script.menuButton = main.Find("Counters");
  script.inventoryButton = main.Find("Btn_Inventory");
  script.endOfTurnButton = main.FindDeep("Btn_EndOfTurn");
  script.takePrizeButton = main.FindDeep("Btn_Take_Prize");
  if (access->battle) script.battleWindow = access->battle->node();
  // The backpack opens by activating its opener (a sibling of the main window).
  if (Node* canvas = main.Parent()) script.inventoryWindow = canvas->Find("InventoryOpener");
  // The chest room's window: its opening is the script's chest action; its take button is the
  // script's take-prize-chest button, and the card taken there leads on to the backpack.
  if (Node* canvas = main.Parent())
    if (Chest* chest = FindComponent<Chest>(*canvas)) {
      // The chest is searched for from the canvas, a level above the main window, so it is found
      // wherever it lies under the canvas. Without one the script's chest fields stay unset.
      script.chestWindow = chest->node();
      if (chest->Btn_Take) {
        script.takePrizeChestButton = chest->Btn_Take->node();
        chest->Btn_Take->onClick.AddListener([s = &script, c = chest] {
          // The script moves on only if the chest reports Taking at the moment of the tap; other
          // taps on the button leave the lesson where it is.
          if (c->Taking()) s->TakeChestCard();
        });
      }
    }
}

// "Practice" (the combination board the map scene holds) and "Skip tutorial", in the top corners.
void BuildCornerButtons(Node& overlay, Node& canvas, ControllerGameMapDialog& script, const engine::ILocalization& loc) {
  const ui::ButtonStyle style{ui::TextStyle{34.f}, {}, {20.f, 10.f}, true};
  // The board is found by name and is optional. Without it the practice button still appears, but
  // its tap does nothing.
  TutorialSharperForDefaultCard* board = nullptr;
  if (Node* built = canvas.FindDeep("Sharper_TutorialForDefaultCard"))
    board = built->GetComponent<TutorialSharperForDefaultCard>();
  // Under the map's counters; while the backpack is open, in its title bar beside its close button.
  auto* practice = ui::MakeButton(overlay, "Btn_Practice", {-380.f, 700.f}, {300.f, 90.f}, "button",
                                  loc.Get("Tutorial/Practice"), style);
  practice->onClick.AddListener([board] {
    if (board) board->node()->SetActive(true);
  });
  auto* skip = ui::MakeButton(overlay, "Btn_SkipTutorial", {380.f, 700.f}, {300.f, 90.f}, "button_red",
                              loc.Get("Tutorial/Skip"), style);
  skip->onClick.AddListener([s = &script] { s->SkipTutorial(); });
  // Each entry holds a button, its normal place and its place while the backpack is open; the
  // normal place repeats the position given at creation, so change both together. In the title bar
  // the 300-wide buttons span -480 to -180 and -140 to 160, a gap of 40.
  script.asideInBackpack.push_back({practice->node(), {-380.f, 700.f}, {-330.f, 850.f}});
  script.asideInBackpack.push_back({skip->node(), {380.f, 700.f}, {10.f, 850.f}});
  // Raised among its siblings so that the opened board is drawn over what was added after it.
  if (board) board->node()->SetAsLastSibling();
}

void BuildTutorialScene(GameContext& ctx, engine::Runtime& rt) {
  // Must stay ahead of PrepareTutorialRun, which overwrites the choice this captures.
  std::function<void()> leave = LeaveTutorial(ctx);
  PrepareTutorialRun(ctx);
  BuildMapScene(ctx, rt);
  const engine::ILocalization& loc = ctx.services.localization;
  Node* canvasNode = nullptr;
  for (Node* root : rt.Roots())
    if (root->Name() == "Canvas") canvasNode = root;
  // The overlay and the wiring depend on both nodes, so the build stops with an exception here
  // rather than on a null pointer further down.
  if (!canvasNode || !canvasNode->Find("WinMainMenu")) throw std::runtime_error("the tutorial needs the map scene's canvas");
  Node* main = canvasNode->Find("WinMainMenu");
  // Created after the map scene's objects, so the overlay becomes the last child of the canvas at
  // this point and lies over the counters, battle window and room windows.
  Node* overlay = ui::Element(*canvasNode, "TutorialOverlay", {}, engine::Canvas::kReferenceSize);

  auto* firebase = overlay->AddComponent<TutorialEventFireBase>();
  // This may be null when the main window has no analytics manager, hence the test before
  // StartTutorial at the end.
  firebase->firebase = main->GetComponent<FirebaseAnalyticsManager>();
  auto* check = overlay->AddComponent<CheckTutorial>(ctx.services.files);

  Node* scriptNode = overlay->CreateChild("GameMapDialog");
  // The map script stays inactive while it is being wired and while the monologue plays. Its
  // click-catcher is a child of this node, so it cannot take taps meant for the monologue's
  // catcher.
  scriptNode->SetActive(false);
  auto* script = scriptNode->AddComponent<ControllerGameMapDialog>(ctx.records.dataHero, ctx.records.dataEnemy);
  auto* mapDialog = scriptNode->AddComponent<HalperDialog>(loc);
  for (const char* term : kMapLines) mapDialog->mainDialog_En.push_back(term);
  Node* monologueNode = overlay->CreateChild("StartDialog");
  auto* startDialog = monologueNode->AddComponent<HalperDialog>(loc);
  for (const char* term : kStartLines) startDialog->mainDialog_En.push_back(term);

  // The script and monologue nodes were created first, so their full-screen catchers lie beneath
  // the highlights, guide and windows added to the overlay from here on. BuildGroups must also
  // precede BuildClosingObjects, which raises group 16.
  BuildGroups(*overlay, *script);
  Node* mapButton = BuildDialogButton(*scriptNode, "Btn_Dialog");  // beneath the highlights that take taps
  mapButton->GetComponent<engine::Button>()->onClick.AddListener([script] { script->DialogController(); });
  // The monologue's catcher goes with the monologue when it ends.
  Node* startButton = BuildDialogButton(*monologueNode, "Btn_StartDialog");
  BuildGuide(*overlay, *script, *startDialog, *mapDialog, loc);
  TutorialInformationHeroes* info = BuildHeroInformation(*overlay, loc);
  // Needs the guide container that BuildGuide has just stored in the script, so it cannot be moved
  // above that call.
  BuildClosingObjects(*overlay, *script->guideContainer, *script, loc);
  // Closing the hero window counts as a step of the dialogue, just like a tap on the catcher.
  info->onClosed = [script] { script->DialogController(); };

  auto* controller = monologueNode->AddComponent<ControllerStartDialog>();
  startButton->GetComponent<engine::Button>()->onClick.AddListener([controller] { controller->OnBubbleClick(); });
  DynamicCamera* map = nullptr;
  // Takes the first camera found in root order; both the monologue's controller and the map script
  // get this same one, or null if no root holds it.
  for (Node* root : rt.Roots())
    if (!map) map = FindComponent<DynamicCamera>(*root);
  controller->halperDialog = startDialog;
  controller->camera = map;
  controller->firebase = firebase;
  // Handing over the inactive node links the two halves: the monologue's controller holds what the
  // lessons run on.
  controller->gameMapDialog = scriptNode;
  startDialog->btnClick = startButton->GetComponent<engine::CanvasGroup>();
  startDialog->firebase = firebase;
  mapDialog->btnClick = mapButton->GetComponent<engine::CanvasGroup>();
  mapDialog->firebase = firebase;

  script->halperDialog = mapDialog;
  script->camera = map;
  script->firebase = firebase;
  script->analytics = firebase->firebase;
  script->checkTutorial = check;
  script->heroInformation = info;
  script->dialogButton = mapButton;
  script->leave = std::move(leave);
  // The remaining wiring needs both sides finished: WireToMapScene reads the map scene's windows,
  // and AnchorToTutorialMap joins map objects to the frames and cursors from BuildGroups.
  WireToMapScene(ctx, *main, *script);
  AnchorToTutorialMap(rt, *script);
  BuildCornerButtons(*overlay, *canvasNode, *script, loc);
  if (firebase->firebase) firebase->firebase->StartTutorial();
  // The quick fade goes last, above the overlay and the practice board, so that it can cover the
  // whole screen. The canvas must have a child of this name, as the result is used without a test.
  canvasNode->Find("Fast_Blackout")->SetAsLastSibling();
}

}  // namespace

// Returns a pointer to the static array and writes its length to count. The caller must not free
// it, and the array has no terminating null, so count is the only bound.
const char* const* TutorialStartLines(int& count) {
  count = static_cast<int>(std::size(kStartLines));
  return kStartLines;
}
const char* const* TutorialMapLines(int& count) {
  count = static_cast<int>(std::size(kMapLines));
  return kMapLines;
}

// Nothing is built here; the builder runs when the runtime loads the scene. It keeps a pointer to
// the context, which must therefore outlive the registration.
void RegisterTutorialScene(GameContext& ctx) {
  GameContext* context = &ctx;
  ctx.runtime.RegisterScene(scenes::kTutorial, [context](engine::Runtime& rt) { BuildTutorialScene(*context, rt); });
}

}  // namespace game
