#include "game/scenes/LevelSelectionScene.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/ActivationsRoom.h"
#include "game/menus/AudioManager.h"
#include "game/menus/CreateMapPack.h"
#include "game/menus/DoorScroller.h"
#include "game/menus/EnterRun.h"
#include "game/menus/LevelSelectionDecor.h"
#include "game/menus/ModInformation.h"
#include "game/menus/OpenEpisodeVia.h"
#include "game/menus/Pause.h"
#include "game/menus/QuickSearchDoor.h"
#include "game/menus/SetTextInLevelSelection.h"
#include "game/presentation/StandartAnimationGame.h"
#include "game/save/XMLBuyEpisode.h"
#include "game/save/XMLLoadEpisode.h"
#include "game/save/XMLSettings.h"
#include "game/scenes/MenuWidgets.h"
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

std::shared_ptr<engine::AnimationClip> PanelClip(const char* name, bool opening) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::Alpha,
                          opening ? engine::AnimationCurve::EaseOut(0.f, 0.f, kPanelSeconds, 1.f)
                                  : engine::AnimationCurve::EaseOut(0.f, 1.f, kPanelSeconds, 0.f)});
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::PositionY,
                          opening ? engine::AnimationCurve::EaseOut(0.f, -60.f, kPanelSeconds, 40.f)
                                  : engine::AnimationCurve::EaseOut(0.f, 40.f, kPanelSeconds, -60.f)});
  // Shown from the start; a closing panel goes at the end of the clip.
  engine::AnimationCurve active = engine::AnimationCurve::Constant(0.f, kPanelSeconds * 0.99f, 1.f);
  active.AddKey(kPanelSeconds, opening ? 1.f : 0.f);
  clip->tracks.push_back({"Panel", engine::AnimatedProperty::Active, active});
  clip->length = kPanelSeconds;
  return clip;
}

}  // namespace

void BuildLevelSelection(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  engine::ILocalization& loc = ctx.services.localization;
  GameRecords& records = ctx.records;
  Plot& plot = records.plot;
  if (!plot.nowHero) {
    plot.nowHero = plot.Knight;
    plot.nowStory = plot.HeroStory_Knight;
  }
  const std::string hero = plot.nowHero ? plot.nowHero->name_en : std::string();

  Node* canvas = rt.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;

  auto* xml = canvas->AddComponent<XMLSettings>(records.settings, ctx.services.files);
  auto* buttons = canvas->AddComponent<All_Button>(records.settings, ctx.services.urls);
  buttons->xmlSettings = xml;
  auto* fades = canvas->AddComponent<StandartAnimationGame>();
  canvas->AddComponent<CreateMapPack>(plot, records.dataMap);
  auto* background = canvas->AddComponent<DefinitionBackground>(plot);
  background->spritesBg = {"panel_dark#c8d0ff", "panel_dark#f0c8ff", "panel_dark#ffe0b0"};
  auto* action = canvas->AddComponent<DefinitionAction>(plot, loc);
  action->Door_Knight_Key = "Hero/Name_Knight";
  action->Door_Enchantress_Key = "Hero/Name_Enchantress";
  action->Door_Sharper_Key = "Hero/Name_Sharper";
  canvas->AddComponent<SetNewAudio>("music_menu");

  background->mainBg = Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark")
                           ->GetComponent<engine::Image>();
  action->_textLabel = Label(canvas, "Title", {0, 830}, {760, 110}, "", 64.f, kMuted);
  action->_textLabel->bold = true;

  // The door row: a viewport that takes drags, its content with the six doors.
  Node* viewport = Panel(canvas, "Doors", {0, 40}, {1080, 860}, "", Color::Clear());
  auto* rowGroup = viewport->AddComponent<engine::CanvasGroup>();
  auto* scrollRect = viewport->AddComponent<engine::ScrollRect>();
  scrollRect->horizontal = true;
  scrollRect->vertical = false;
  scrollRect->movementType = engine::MovementType::Unrestricted;
  Node* content = viewport->CreateChild("Content", {0, 0}, {kDoorGap * 6.f, 860});
  content->transform.pivot = {0.5f / 6.f, 0.5f};  // door 1 at the content's origin
  scrollRect->content = content;
  auto* scroller = viewport->AddComponent<DoorScroller>();
  scroller->scrollRect = scrollRect;
  scroller->content = content;
  scroller->group = rowGroup;

  auto* texts = canvas->AddComponent<SetTextInLevelSelection>(plot, loc);
  texts->scrollCards = scroller;
  texts->nameEpisode = Label(canvas, "NameEpisode", {0, 700}, {1000, 120}, "", 86.f, kCream);
  texts->nameEpisode->bold = true;
  texts->modName = Label(canvas, "ModName", {0, 590}, {1000, 90}, "", 54.f, kGold);

  auto* loadEpisode = canvas->AddComponent<XMLLoadEpisode>(plot, ctx.services.files);
  auto* search = canvas->AddComponent<QuickSearchDoor>();
  search->contentRect = content;
  search->scroll = rowGroup;

  Node* noReview = Panel(canvas, "NoReview", {0, -650}, {940, 150}, "panel_dark");
  Term(noReview, "Text", {0, 0}, {900, 140}, loc, "Text/Come back after rating", 40.f, kGold);
  noReview->SetActive(false);

  GameContext* context = &ctx;
  std::vector<engine::Ref<engine::Button>> doorButtons;
  for (int episode = 1; episode <= 6; ++episode) {
    const std::string n = std::to_string(episode);
    const float x = kDoorGap * static_cast<float>(episode - 1);
    scroller->doorX.push_back(x);
    engine::Button* doorButton = MakeButton(content, "Door_" + n, {x, 0}, kDoorSize, "panel");
    Node* door = doorButton->node();
    Icon(door, "Picture", {0, 110}, 360, "1F6AA");
    Label(door, "Number", {0, -200}, {400, 160}, n, 130.f, kGold)->bold = true;
    auto* room = door->AddComponent<ActivationsRoom>(plot, records.dataMap);
    room->idxRoom = episode;
    room->button = doorButton;
    room->openMap = [context] { EnterRun(*context); };
    engine::Ref<ActivationsRoom> roomRef(room);
    doorButton->onClick.AddListener([roomRef] {
      if (roomRef) roomRef->LoadEpisode();
    });
    doorButtons.push_back(doorButton);
    search->allDoors.push_back(room);
    loadEpisode->allRoom.push_back([roomRef](bool open) {
      if (roomRef) roomRef->IsActivRoom(open);
    });

    // The closed panel: dark, a lock, and for episodes 2 to 6 the two ways to open it now.
    Node* closed = Panel(door, "PanelClose", {0, 0}, kDoorSize, "panel_dark", Color::White().WithAlpha(0.92f));
    auto* lockGroup = closed->AddComponent<engine::CanvasGroup>();
    Icon(closed, "Lock", {0, 170}, 220, "1F512");
    room->PanelClose = closed;
    if (episode == 1) continue;

    auto* buy = door->AddComponent<XMLBuyEpisode>(ctx.services.files);
    buy->buyForHero = hero;
    buy->buyEpisodes[static_cast<std::size_t>(episode - 1)] = true;

    auto* video = door->AddComponent<OpenEpisodeViaVideo>(loc, ctx.menus.video);
    engine::Button* videoButton = MakeButton(closed, "Btn_Video_" + n, {0, -90}, {440, 130}, "button");
    Icon(videoButton->node(), "Icon", {-170, 0}, 80, "1F3AC");
    video->textDoor = Term(videoButton->node(), "TextDoor", {45, 0}, {330, 120}, loc, "Text/Watch Ad 3 times to open", 30.f);
    video->videoButton = videoButton->node();
    videoButton->node()->SetActive(false);
    auto* review = door->AddComponent<OpenEpisodeViaReview>(ctx.services.urls, ctx.menus.addresses.storePage);
    engine::Button* reviewButton = MakeButton(closed, "Btn_Review_" + n, {0, -250}, {440, 130}, "button");
    Icon(reviewButton->node(), "Icon", {-170, 0}, 80, "2B50");
    Term(reviewButton->node(), "Text", {45, 0}, {330, 120}, loc, "Text/Rate to open", 32.f);
    review->ownButton = reviewButton;
    review->noReview = noReview;
    for (OpenEpisodeVia* route : {static_cast<OpenEpisodeVia*>(video), static_cast<OpenEpisodeVia*>(review)}) {
      route->btnDoor = doorButton;
      route->closeDoor = closed;
      route->alphaDoor = lockGroup;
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

  // The mode-information button and its panel.
  auto* modes = canvas->AddComponent<ModInformation>(loc);
  texts->modInformation = modes;
  modes->standartAnimation = fades;
  modes->scrollDoors = scrollRect;
  modes->allDoors = doorButtons;
  engine::Button* infoButton = MakeButton(canvas, "Btn_ModInformation", {0, -470}, {560, 130}, "button");
  modes->canvasBtnModInformation = infoButton->node()->AddComponent<engine::CanvasGroup>();
  modes->textBtnModInformation = Label(infoButton->node(), "Text", {0, 0}, {540, 120}, "", 48.f);
  modes->textBtnModInformation->bold = true;
  engine::Ref<ModInformation> modesRef(modes);
  infoButton->onClick.AddListener([modesRef] {
    if (modesRef) modesRef->BtnModInformationStart();
  });
  Node* modePanelHolder = canvas->CreateChild("ModInformation", {0, 0}, {10, 10});
  Node* modePanel = Panel(modePanelHolder, "Panel", {0, 40}, {940, 820}, "panel");
  modePanel->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  modePanel->SetActive(false);
  Icon(modePanel, "Icon", {0, 250}, 160, "1F4DC");
  texts->modDiscription = Label(modePanel, "ModDescription", {0, -90}, {860, 460}, "", 44.f);
  auto* animator = modePanelHolder->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState(ModInformation::kStartState, PanelClip(ModInformation::kStartState, true));
  animator->AddState(ModInformation::kEndState, PanelClip(ModInformation::kEndState, false));
  modes->animatorModInformation = animator;

  // Back to the heroes, and the settings.
  engine::Ref<All_Button> buttonsRef(buttons);
  TermButton(canvas, "Btn_Back", {-360, -800}, {300, 120}, "button", loc, "Menu/BACK", 46.f)->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->Load_Scene_CharacterSelection();
  });
  engine::Button* settings = MakeButton(canvas, "Btn_Settings", {440, 860}, {130, 130}, "button");
  Icon(settings->node(), "Gear", {0, 0}, 90, "2699-FE0F");
  settings->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });
  noReview->SetAsLastSibling();
}

}  // namespace game
