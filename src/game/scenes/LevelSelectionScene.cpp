/*
 * Builds the episode selection screen under one canvas and wires its buttons. BuildLevelSelection
 * makes sure a hero is chosen, then calls the Build functions in turn; they share a DoorScreen, a
 * set of pointers that each step fills for the later ones. The order is part of the design: the
 * components come first, the door row before the doors, the rating notice before the doors that
 * point to it, and the doors before the mode panel that takes their buttons. Button listeners
 * mostly hold an engine::Ref and test it at the tap.
 */
#include "game/scenes/LevelSelectionScene.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/ActivationsRoom.h"
#include "game/menus/SetNewAudio.h"
#include "game/menus/CreateMapPack.h"
#include "game/menus/DoorScroller.h"
#include "game/menus/EnterRun.h"
#include "game/menus/LocalizedTerm.h"
#include "game/menus/RunSeedField.h"
#include "game/menus/DefinitionAction.h"
#include "game/menus/DefinitionBackground.h"
#include "game/menus/ModInformation.h"
#include "game/menus/OpenEpisodeViaReview.h"
#include "game/menus/OpenEpisodeViaVideo.h"
#include "game/menus/Pause.h"
#include "game/menus/QuickSearchDoor.h"
#include "game/menus/SetTextInLevelSelection.h"
#include "game/presentation/StandartAnimationGame.h"
#include "game/save/XMLBuyEpisode.h"
#include "game/save/XMLLoadEpisode.h"
#include "game/save/XMLSettings.h"
#include "game/scenes/MenuWidgets.h"
#include "game/services/AdsManager.h"
#include "game/shell/All_Button.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

constexpr float kDoorGap = 600.f;
constexpr Vec2 kDoorSize{500.f, 760.f};
constexpr float kPanelSeconds = 0.3f;

// Makes the opening or closing clip of the mode panel; both share the same three tracks with their
// ends swapped. The tracks find their target by the child name "Panel", so the animator has to sit
// on that panel's parent, and renaming the panel would leave the clips without a target.
std::shared_ptr<engine::AnimationClip> PanelClip(const char* name, bool opening) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::Alpha,
                          opening ? engine::AnimationCurve::EaseOut(0.f, 0.f, kPanelSeconds, 1.f)
                                  : engine::AnimationCurve::EaseOut(0.f, 1.f, kPanelSeconds, 0.f)});
  // The panel rises from -60 to 40 when opening and sinks back when closing. 40 is the height
  // BuildModeInformation gives the panel, so the two numbers have to change together.
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::PositionY,
                          opening ? engine::AnimationCurve::EaseOut(0.f, -60.f, kPanelSeconds, 40.f)
                                  : engine::AnimationCurve::EaseOut(0.f, 40.f, kPanelSeconds, -60.f)});
  // Shown from the start; a closing panel goes at the end of the clip.
  engine::AnimationCurve active = engine::AnimationCurve::Constant(0.f, kPanelSeconds * 0.99f, 1.f);
  // The constant part holds 1 up to 0.297 s and this key decides the state at 0.3 s. A closing
  // panel thus stays visible through its fade and is switched off on the last key.
  active.AddKey(kPanelSeconds, opening ? 1.f : 0.f);
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::Active, active});
  clip->length = kPanelSeconds;
  return clip;
}

// The screen's components and the elements several areas share.
struct DoorScreen {
  // These are plain pointers to components owned by the canvas tree; the struct lives only as long
  // as BuildLevelSelection runs. A field is null until its step has run.
  All_Button* buttons = nullptr;
  StandartAnimationGame* fades = nullptr;
  SetTextInLevelSelection* texts = nullptr;
  XMLLoadEpisode* loadEpisode = nullptr;
  QuickSearchDoor* search = nullptr;
  DoorScroller* scroller = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  Node* content = nullptr;
  // Has to be set before the first BuildRoutes call, which copies the pointer into the review
  // route.
  Node* noReview = nullptr;
  // Gathered door by door, episode 1 first, then handed to ModInformation.
  std::vector<engine::Ref<engine::Button>> doorButtons;
};

DoorScreen AddComponents(GameContext& ctx, Node* canvas) {
  GameRecords& records = ctx.records;
  Plot& plot = records.plot;
  // Fills just the component pointers. The scroller, the scroll rect, the content and the notice
  // stay null until their own steps.
  DoorScreen s;
  auto* xml = canvas->AddComponent<XMLSettings>(records.settings, ctx.services.files);
  s.buttons = canvas->AddComponent<All_Button>(records.settings, ctx.services.urls);
  s.buttons->xmlSettings = xml;
  s.fades = canvas->AddComponent<StandartAnimationGame>();
  canvas->AddComponent<CreateMapPack>(plot, records.dataMap);
  canvas->AddComponent<SetNewAudio>("music_menu");
  s.texts = canvas->AddComponent<SetTextInLevelSelection>(plot, ctx.services.localization);
  s.loadEpisode = canvas->AddComponent<XMLLoadEpisode>(plot, ctx.services.files);
  s.search = canvas->AddComponent<QuickSearchDoor>();
  return s;
}

// The hero's background and name, the centred episode's number and mode.
void BuildHeader(GameContext& ctx, Node* canvas, const DoorScreen& s) {
  Plot& plot = ctx.records.plot;
  auto* background = canvas->AddComponent<DefinitionBackground>(plot);
  // The list and the image go in after the component is added, so its constructor cannot rely on
  // them.
  background->spritesBg = {"panel_dark#c8d0ff", "panel_dark#f0c8ff", "panel_dark#ffe0b0"};
  background->mainBg = Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark")
                           ->GetComponent<engine::Image>();
  auto* action = canvas->AddComponent<DefinitionAction>(plot, ctx.services.localization);
  action->Door_Knight_Key = "Hero/Name_Knight";
  action->Door_Enchantress_Key = "Hero/Name_Enchantress";
  action->Door_Sharper_Key = "Hero/Name_Sharper";
  action->_textLabel = Label(canvas, "Title", {0, 830}, {760, 110}, "", 64.f, kMuted, true);
  // s is const, but the labels are stored through its texts pointer, so SetTextInLevelSelection
  // itself is changed here.
  s.texts->nameEpisode = Label(canvas, "NameEpisode", {0, 700}, {1000, 120}, "", 86.f, kCream, true);
  s.texts->modName = Label(canvas, "ModName", {0, 590}, {1000, 90}, "", 54.f, kGold);
}

// The door row: a viewport that takes drags, its content holding the six doors.
void BuildDoorRow(Node* canvas, DoorScreen& s) {
  Node* viewport = Panel(canvas, "Doors", {0, 40}, {1080, 860}, "", Color::Clear());
  // One CanvasGroup for the whole row, shared by the scroller and the quick search, so a change
  // either makes to it touches the doors together.
  auto* rowGroup = viewport->AddComponent<engine::CanvasGroup>();
  s.scrollRect = viewport->AddComponent<engine::ScrollRect>();
  s.scrollRect->horizontal = true;
  s.scrollRect->vertical = false;
  // The scroll rect itself does not hold the content within its edges; the limits of the row are
  // not enforced here.
  s.scrollRect->movementType = engine::MovementType::Unrestricted;
  // The row is 600 * 6 = 3600 wide. With the pivot at 300 / 3600 it reaches from -300 to 3300
  // around its origin, while the doors stand at 0 to 3000. Episode 1 is thus centred when the
  // content is at 0, and moving the content to -600 centres episode 2. The number of doors is
  // built into the width, the pivot and the loop in BuildLevelSelection.
  s.content = viewport->CreateChild("Content", {0, 0}, {kDoorGap * 6.f, 860});
  s.content->transform.pivot = {0.5f / 6.f, 0.5f};  // door 1 at the content's origin
  s.scrollRect->content = s.content;
  s.scroller = viewport->AddComponent<DoorScroller>();
  s.scroller->scrollRect = s.scrollRect;
  s.scroller->content = s.content;
  s.scroller->group = rowGroup;
  s.texts->scrollCards = s.scroller;
  s.search->contentRect = s.content;
  s.search->scroll = rowGroup;
}

// A locked door's two ways to open it now: videos (while one is loaded) and the review.
void BuildRoutes(GameContext& ctx, Node* door, Node* closed, ActivationsRoom* room, const DoorScreen& s, int episode) {
  engine::ILocalization& loc = ctx.services.localization;
  const std::string n = std::to_string(episode);
  auto* buy = door->AddComponent<XMLBuyEpisode>(ctx.services.files);
  // Without a chosen hero the name stays empty instead of reading through a null pointer.
  buy->buyForHero = ctx.records.plot.nowHero ? ctx.records.plot.nowHero->name_en : std::string();
  // The slots count from 0 and episodes from 1: episode 2 marks slot 1. An episode below 1 would
  // wrap round to a huge index.
  buy->buyEpisodes[static_cast<std::size_t>(episode - 1)] = true;
  auto* video = door->AddComponent<OpenEpisodeViaVideo>(loc, ctx.menus.video);
  engine::Button* videoButton = MakeButton(closed, "Btn_Video_" + n, {0, -90}, {440, 130}, "button");
  Icon(videoButton->node(), "Icon", {-170, 0}, 80, "1F3AC");
  video->textDoor = Term(videoButton->node(), "TextDoor", {45, 0}, {330, 120}, loc, "Text/Watch Ad 3 times to open", 30.f);
  video->videoButton = videoButton->node();
  // Starts hidden, unlike the review button below; the video route holds the node so that it can
  // be shown later.
  videoButton->node()->SetActive(false);
  auto* review = door->AddComponent<OpenEpisodeViaReview>(ctx.services.urls, ctx.menus.addresses.storePage);
  engine::Button* reviewButton = MakeButton(closed, "Btn_Review_" + n, {0, -250}, {440, 130}, "button");
  Icon(reviewButton->node(), "Icon", {-170, 0}, 80, "2B50");
  Term(reviewButton->node(), "Text", {45, 0}, {330, 120}, loc, "Text/Rate to open", 32.f);
  review->ownButton = reviewButton;
  review->noReview = s.noReview;
  // Both routes get the same five links, through their common base class. The casts give the list
  // a single element type, which the loop needs.
  for (OpenEpisodeVia* route : {static_cast<OpenEpisodeVia*>(video), static_cast<OpenEpisodeVia*>(review)}) {
    route->btnDoor = door->GetComponent<engine::Button>();
    route->closeDoor = closed;
    // The CanvasGroup is looked up here, so BuildDoor has to add it to the closed panel before it
    // calls BuildRoutes.
    route->alphaDoor = closed->GetComponent<engine::CanvasGroup>();
    route->activationsRoom = room;
    route->buyEpisode = buy;
  }
  engine::Ref<OpenEpisodeViaVideo> videoRef(video);
  videoButton->onClick.AddListener([videoRef] {
    if (videoRef) videoRef->StartWitchVideo();
  });
  engine::Ref<OpenEpisodeViaReview> reviewRef(review);
  reviewButton->onClick.AddListener([reviewRef] {
    if (reviewRef) reviewRef->LoadURL();
  });
}

// One door: its picture and number, its closed panel, and what its button and state do.
void BuildDoor(GameContext& ctx, DoorScreen& s, int episode) {
  // Doors stand 600 apart from the content's origin: episode 1 at 0, episode 3 at 1200. The
  // scroller gets the same x, so both must come from this one value.
  const float x = kDoorGap * static_cast<float>(episode - 1);
  s.scroller->doorX.push_back(x);
  engine::Button* doorButton = MakeButton(s.content, "Door_" + std::to_string(episode), {x, 0}, kDoorSize, "panel");
  Node* door = doorButton->node();
  Icon(door, "Picture", {0, 110}, 360, "1F6AA");
  Label(door, "Number", {0, -200}, {400, 160}, std::to_string(episode), 130.f, kGold, true);
  auto* room = door->AddComponent<ActivationsRoom>(ctx.records.plot, ctx.records.dataMap);
  room->idxRoom = episode;
  room->button = doorButton;
  GameContext* context = &ctx;
  // Captures the address of the context, so the context has to outlive the screen.
  room->openMap = [context] { EnterRun(*context); };
  room->midRoll = [] {
    // The instance is looked up at the moment of the call; with no ads manager the call simply
    // does nothing.
    if (AdsManager::Instance) AdsManager::Instance->ShowMidRollAd();
  };
  engine::Ref<ActivationsRoom> roomRef(room);
  doorButton->onClick.AddListener([roomRef] {
    if (roomRef) roomRef->LoadEpisode();
  });
  // This list, the search's doors, the scroller's positions and the callbacks below each grow by
  // one entry per door, in episode order. Entry i therefore belongs to episode i + 1 in all four,
  // and skipping one of them for a door would shift the rest.
  s.doorButtons.push_back(doorButton);
  s.search->allDoors.push_back(room);
  s.loadEpisode->allRoom.push_back([roomRef](bool open) {
    if (roomRef) roomRef->IsActivRoom(open);
  });
  // As large as the door and added after the picture and the number, so it covers them. Nothing in
  // this function hides it; ActivationsRoom receives it and is told through IsActivRoom whether
  // the door is open.
  Node* closed = Panel(door, "PanelClose", {0, 0}, kDoorSize, "panel_dark", Color::White().WithAlpha(0.92f));
  closed->AddComponent<engine::CanvasGroup>();
  Icon(closed, "Lock", {0, 170}, 220, "1F512");
  room->PanelClose = closed;
  // The first episode gets no unlock routes, so its closed panel carries just the lock.
  if (episode > 1) BuildRoutes(ctx, door, closed, room, s, episode);
}

// The mode-information button and the panel it opens.
void BuildModeInformation(GameContext& ctx, Node* canvas, const DoorScreen& s) {
  auto* modes = canvas->AddComponent<ModInformation>(ctx.services.localization);
  s.texts->modInformation = modes;
  modes->standartAnimation = s.fades;
  modes->scrollDoors = s.scrollRect;
  // The list is taken as it stands here, so a door built after this call would be missing from it.
  modes->allDoors = s.doorButtons;
  engine::Button* infoButton = MakeButton(canvas, "Btn_ModInformation", {0, -470}, {560, 130}, "button");
  modes->canvasBtnModInformation = infoButton->node()->AddComponent<engine::CanvasGroup>();
  modes->textBtnModInformation = Label(infoButton->node(), "Text", {0, 0}, {540, 120}, "", 48.f, kCream, true);
  engine::Ref<ModInformation> modesRef(modes);
  infoButton->onClick.AddListener([modesRef] {
    if (modesRef) modesRef->BtnModInformationStart();
  });
  // The holder stays active and carries the animator, while the panel inside is switched on and
  // off by the clips. An animator on the panel itself would be switched off along with it.
  Node* holder = ui::Element(*canvas, "ModInformation", {0, 0}, {10, 10});
  Node* panel = Panel(holder, "Panel", {0, 40}, {940, 820}, "panel");
  panel->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  panel->SetActive(false);
  Icon(panel, "Icon", {0, 250}, 160, "1F4DC");
  s.texts->modDiscription = Label(panel, "ModDescription", {0, -90}, {860, 460}, "", 44.f);
  auto* animator = holder->AddComponent<engine::Animator>();
  // Idle has no clip, so the panel keeps the hidden, fully transparent state set above until a
  // start or end state is entered.
  animator->AddState("Idle");
  // State and clip names come from ModInformation's own constants, which keeps them equal to the
  // names used there.
  animator->AddState(ModInformation::kStartState, PanelClip(ModInformation::kStartState, true));
  animator->AddState(ModInformation::kEndState, PanelClip(ModInformation::kEndState, false));
  modes->animatorModInformation = animator;
}

// Back to the heroes, and the settings.
// A seed typed here plays the next run from it (a seed a friend shared from their pause panel).
void BuildSeedField(GameContext& ctx, Node* canvas) {
  engine::ILocalization& loc = ctx.services.localization;
  auto* field = canvas->AddComponent<RunSeedField>(ctx.menus.keyPressed, ctx.records.dataMap, loc);
  engine::Button* button = MakeButton(canvas, "Btn_RunSeed", {190, -800}, {520, 120}, "panel_dark");
  // Term returns the text element; the LocalizedTerm is fetched from the same node, so that the
  // field can change the caption through its term.
  field->caption =
      Term(button->node(), "Text", {0, 0}, {500, 110}, loc, "Menu/Run seed", 42.f, kGold)->node()->GetComponent<LocalizedTerm>();
  engine::Ref<RunSeedField> self(field);
  button->onClick.AddListener([self] {
    if (self) self->Tap();
  });
}

void BuildFooter(Node* canvas, const DoorScreen& s, engine::ILocalization& loc) {
  engine::Ref<All_Button> buttons(s.buttons);
  TermButton(canvas, "Btn_Back", {-360, -800}, {300, 120}, "button", loc, "Menu/BACK", 46.f)->onClick.AddListener([buttons] {
    if (buttons) buttons->Load_Scene_CharacterSelection();
  });
  // Captures nothing: the pause window is looked up at each tap, and without one the tap is
  // ignored.
  IconButton(canvas, "Btn_Settings", {440, 860}, 130, "2699-FE0F")->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });
}

}  // namespace

// Entry point of the scene. The hero has to be settled before anything else, because the header
// components receive the plot and the unlock routes copy the hero's name while they are built.
void BuildLevelSelection(GameContext& ctx) {
  Plot& plot = ctx.records.plot;
  if (!plot.nowHero) {
    // Hero and story are set as a pair; a hero that is already chosen keeps its story untouched.
    plot.nowHero = plot.Knight;
    plot.nowStory = plot.HeroStory_Knight;
  }
  Node* canvas = ctx.runtime.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;
  DoorScreen s = AddComponents(ctx, canvas);
  BuildHeader(ctx, canvas, s);
  BuildDoorRow(canvas, s);
  s.noReview = Panel(canvas, "NoReview", {0, -650}, {940, 150}, "panel_dark");
  Term(s.noReview, "Text", {0, 0}, {900, 140}, ctx.services.localization, "Text/Come back after rating", 40.f, kGold);
  s.noReview->SetActive(false);
  for (int episode = 1; episode <= 6; ++episode) BuildDoor(ctx, s, episode);
  BuildModeInformation(ctx, canvas, s);
  BuildFooter(canvas, s, ctx.services.localization);
  BuildSeedField(ctx, canvas);
  // Moved to the end of the canvas's children, so the notice shows above the doors, panels and
  // buttons built after it.
  s.noReview->SetAsLastSibling();
}

}  // namespace game
