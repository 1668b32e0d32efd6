/*
 * Builds two branches under the persistent root: a "Shell" node with the settings, sound and
 * picture components, and a "PauseCanvas" with the pause window, the OK window and their keyboard
 * helpers. The settings object is made first because the pause panel and its play options both
 * keep a pointer to it. The panel builders then fill the fields of one Pause component, which the
 * buttons call back into. Pause::Instance is read only after the pause panel is built, so that
 * order has to stay.
 */
#include "game/scenes/MenuShell.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/Dropdown.h"
#include "game/core/GameContext.h"
#include "game/core/LanguageCodes.h"
#include "game/menus/AudioManager.h"
#include "game/menus/Pause.h"
#include "game/menus/PauseKeys.h"
#include "game/menus/PlayOptions.h"
#include "game/menus/KeyboardButtons.h"
#include "game/shell/HighContrastLook.h"
#include "game/menus/LocalizedTerm.h"
#include "game/presentation/ColorGradingSimple.h"
#include "game/presentation/HorizontalScreenSupporter.h"
#include "game/presentation/OkWindowManager.h"
#include "game/presentation/PostProcessActivator.h"
#include "game/save/PrivacyPolicyManager.h"
#include "game/save/XMLSettings.h"
#include "game/scenes/MenuWidgets.h"
#include "game/services/AdsManager.h"
#include "game/shell/Game.h"

namespace game {

const char* const kLanguageLabels[13] = {"English",  "Русский", "Deutsch",  "Español", "Français", "हिन्दी", "Türkçe",
                                         "Português", "Italiano", "한국어", "العربية", "中文",     "日本語"};
// Checks the count only, so swapping two labels still compiles and would put a name beside the
// wrong code. Another language also needs a new array size here and in the header, and a new 13 in
// the list height of BuildLanguages.
static_assert(std::size(kLanguageLabels) == LANGUAGE_CODES.size());

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

// A switch of the pause panel: child 0 the look while on, child 1 while off, then its label.
Node* Switch(Node* parent, const char* name, Vec2 pos, const char* onIcon, const char* offIcon,
             engine::ILocalization& localization, const char* term) {
  // Both icons share one spot and nothing here picks between them. The order of creation sets the
  // child order described above, so a new child belongs after the label.
  engine::Button* button = MakeButton(parent, name, pos, {330, 230}, "button");
  Node* n = button->node();
  Icon(n, "On", {0, 25}, 130, onIcon);
  Icon(n, "Off", {0, 25}, 130, offIcon, Color::White().WithAlpha(0.7f));
  Term(n, "Text", {0, -78}, {320, 60}, localization, term, 40.f, kCream, true);
  return n;
}

// The music and sound switches.
void BuildSwitches(GameContext& ctx, Node* panel, Pause* pause) {
  engine::ILocalization& loc = ctx.services.localization;
  Node* music = Switch(panel, "Btn_Music", {-190, 380}, "1F3B5", "1F507", loc, "Menu/Music");
  Node* sound = Switch(panel, "Btn_Sound", {190, 380}, "1F50A", "1F508", loc, "Menu/Sound");
  pause->btnMusic = music;
  pause->btnSound = sound;
  // The listeners hold a reference to the component instead of the raw pointer and test it on
  // every click, so a click with no Pause behind it does nothing.
  engine::Ref<Pause> self(pause);
  music->GetComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->UpdateValueMusic();
  });
  sound->GetComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->UpdateValueSound();
  });
}

// The language dropdown; its open list lies over everything in the window.
void BuildLanguages(GameContext& ctx, Node* window, Node* panel, Pause* pause) {
  Term(panel, "LanguageTitle", {0, 200}, {800, 60}, ctx.services.localization, "Menu/Language", 44.f, kMuted);
  Node* dropdownNode = Panel(panel, "Dropdown_Language", {0, 110}, {620, 110}, "button");
  Icon(dropdownNode, "Globe", {-250, 0}, 76, "1F310");
  auto* dropdown = dropdownNode->AddComponent<engine::Dropdown>();
  dropdown->captionText = Label(dropdownNode, "Label", {30, 0}, {500, 100}, "", 50.f, kCream, true);
  dropdown->options.assign(std::begin(kLanguageLabels), std::end(kLanguageLabels));
  dropdown->itemTextColor = kCream;
  pause->m_LanguageDropdown = dropdown;
  // The list is a child of the window, made after the panel, so it comes later in the tree than
  // whatever the later builders add to the panel. Its height is 13 times 84 plus 8, which gives
  // 1100; centred at -20 it spans -570 to 530 and stays inside the panel's -640 to 720.
  Node* list = Panel(window, "LanguageList", {0, -20}, {640, 13 * 84 + 8}, "panel_dark");
  list->SetActive(false);
  dropdown->list = list;
}

// The privacy policy and terms links, the accept button, and the close button it unlocks.
void BuildPrivacy(GameContext& ctx, Node* panel, Pause* pause) {
  engine::ILocalization& loc = ctx.services.localization;
  auto link = [&](const char* name, float y, const char* term) {
    engine::Button* b = MakeButton(panel, name, {0, y}, {720, 100}, "panel_dark");
    Term(b->node(), "Text", {0, 0}, {700, 90}, loc, term, 42.f, kGold);
    return b;
  };
  pause->_privacyPolicyButton = link("Btn_PrivacyPolicy", -70, "Menu/Privacy policy");
  pause->_termOfUseButton = link("Btn_TermsOfUse", -190, "Menu/Terms of use");
  engine::Ref<Pause> self(pause);
  // Accept and close share one position and size, so they are meant to be shown one at a time. The
  // accept text is a child of the accept button and therefore comes and goes with it; at 160 above
  // -540 it lies at -380, across the space that the play options use.
  engine::Button* accept = TermButton(panel, "Btn_Accept", {0, -540}, {540, 140}, "button_green", loc, "Menu/ACCEPT", 60.f);
  Term(accept->node(), "AcceptText", {0, 160}, {820, 150}, loc, "Text/Accept the privacy policy", 40.f);
  accept->onClick.AddListener([self] {
    if (self) self->AcceptPrivacyPolicy();
  });
  pause->_acceptButton = accept;
  engine::Button* close = TermButton(panel, "Btn_ClosePause", {0, -540}, {540, 140}, "button_red", loc, "Menu/CLOSE", 60.f);
  close->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  // This assignment replaces the whole list, so it must run before BuildPlayOptions, which appends
  // its own nodes; the other way round those would be lost from the lock.
  pause->_ppLockObjects = {close->node()};
}

// The animation speed, the high-contrast switch and the run's seed, shown once the privacy
// policy is accepted (the accept text stands there before).
void BuildPlayOptions(GameContext& ctx, Node* panel, Pause* pause, XMLSettings* xml) {
  engine::ILocalization& loc = ctx.services.localization;
  auto* options = panel->AddComponent<PlayOptions>(ctx.records.settings, ctx.records.dataMap);
  options->xmlSettings = xml;
  engine::Ref<PlayOptions> self(options);
  engine::Button* speed = MakeButton(panel, "Btn_Speed", {-205, -330}, {400, 110}, "button");
  options->speedCaption =
      Term(speed->node(), "Text", {0, 0}, {380, 100}, loc, "Menu/Speed", 42.f, kCream, true)->node()->GetComponent<LocalizedTerm>();
  speed->onClick.AddListener([self] {
    if (self) self->NextSpeed();
  });
  engine::Button* contrast = MakeButton(panel, "Btn_HighContrast", {205, -330}, {400, 110}, "button");
  options->contrastOn = Icon(contrast->node(), "On", {-150, 0}, 64, "2705")->node();
  options->contrastOff = Icon(contrast->node(), "Off", {-150, 0}, 64, "2B1C")->node();
  Term(contrast->node(), "Text", {40, 0}, {300, 100}, loc, "Menu/High contrast", 38.f, kCream, true);
  contrast->onClick.AddListener([self] {
    if (self) self->ToggleHighContrast();
  });
  Node* seed = Term(panel, "Text_RunSeed", {0, -430}, {800, 60}, loc, "Menu/Run seed", 40.f, kMuted)->node();
  options->seedCaption = seed->GetComponent<LocalizedTerm>();
  for (Node* shown : {speed->node(), contrast->node(), seed}) pause->_ppLockObjects.push_back(shown);
}

void BuildPausePanel(GameContext& ctx, Node* canvas, XMLSettings* xml) {
  Node* window = ui::Element(*canvas, "Win_Pause", {0, 0}, engine::Canvas::kReferenceSize);
  window->SetActive(false);
  auto* pause = window->AddComponent<Pause>(ctx.records.settings, ctx.services.localization, ctx.services.urls,
                                            ctx.services.audio.Mixer(), ctx.menus.addresses);
  auto* privacy = window->AddComponent<PrivacyPolicyManager>(ctx.services.files);
  privacy->_isPrivacyPolicyChecked = true;  // this one only writes the marker
  pause->privacy = privacy;
  pause->xmlSettings = xml;
  // The argument is not used; saving the language is left to the Game object, and without one
  // nothing is saved from here.
  pause->onLanguagePicked = [](const std::string&) {
    if (Game::Instance) Game::Instance->SaveLang();
  };
  // Made before the panel so that it lies behind it, and far larger than the panel's 900 by 1360
  // so that the dimming reaches well past its edges.
  Panel(window, "Shade", {0, 0}, {4000, 4000}, "", Color::Black().WithAlpha(0.65f));
  Node* panel = Panel(window, "Panel", {0, 40}, {900, 1360}, "panel");
  Term(panel, "Title", {0, 590}, {860, 110}, ctx.services.localization, "Menu/SETTINGS", 76.f, kGold, true);
  BuildSwitches(ctx, panel, pause);
  BuildLanguages(ctx, window, panel, pause);
  BuildPrivacy(ctx, panel, pause);
  BuildPlayOptions(ctx, panel, pause, xml);
  window->AddComponent<HighContrastLook>(ctx.records.settings);  // the switch shows its effect at once
}

void BuildOkWindow(GameContext& ctx, Node* canvas) {
  // The manager lives on the canvas, not in the window it controls, so it is not switched off
  // together with the hidden window.
  auto* manager = canvas->AddComponent<OkWindowManager>();
  Node* window = ui::Element(*canvas, "Win_Ok", {0, 0}, engine::Canvas::kReferenceSize);
  window->SetActive(false);
  Panel(window, "Shade", {0, 0}, {4000, 4000}, "", Color::Black().WithAlpha(0.6f));
  Node* panel = Panel(window, "Panel", {0, 0}, {820, 560}, "panel");
  manager->_message = Label(panel, "Message", {0, 70}, {740, 300}, "", 46.f);
  engine::Ref<OkWindowManager> self(manager);
  TermButton(panel, "Btn_Ok", {0, -170}, {360, 130}, "button", ctx.services.localization, "Menu/OK", 56.f)
      ->onClick.AddListener([self] {
        if (self) self->HideOkWindow();
      });
  manager->_window = window;
}

}  // namespace

// The episode doors' rewarded videos go through the advertising facade (when there is one).
void ConnectVideos(RewardedVideoHooks& video) {
  // Only empty hooks are filled, so a hook set before this call stays in place. The lambdas look
  // up AdsManager::Instance when called, not now, so the manager may be created later; until then
  // a video counts as not loaded.
  if (!video.isLoaded) video.isLoaded = [] { return AdsManager::Instance && AdsManager::Instance->IsVideoLoaded(); };
  if (!video.show)
    video.show = [](std::function<void()> watched) {
      // Without a manager the callback is dropped and never run, so the caller must not wait for
      // it.
      if (!AdsManager::Instance) {
        engine::Log::Warning("AdsManager.Instance is null");
        return;
      }
      AdsManager::Instance->ShowVideo(std::move(watched));
    };
}

void BuildMenuShell(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  ConnectVideos(ctx.menus.video);
  engine::Node& persistent = rt.PersistentRoot();

  Node* shell = persistent.CreateChild("Shell");
  shell->BeginBuilding();
  auto* xml = shell->AddComponent<XMLSettings>(ctx.records.settings, ctx.services.files);
  shell->AddComponent<AudioManager>(ctx.services.audio, &ctx.records.settings);
  // Authored grading: a little more contrast and colour, and a soft dark vignette.
  auto* grading = shell->AddComponent<ColorGradingSimple>();
  grading->Contrast = 0.08f;
  grading->Saturation = 0.12f;
  grading->VignetteColor = Color::Black().WithAlpha(0.45f);
  grading->VignetteAmount = 0.3f;
  grading->VignetteSoftness = 0.5f;
  grading->SetEnabled(false);  // the activator decides
  auto* activator = shell->AddComponent<PostProcessActivator>(ctx.services.prefs, ctx.services.device);
  activator->_postProcess = grading;
  // The device pointer may be null, in which case the screen size is reported as zero by zero. The
  // lambda asks the device on every call, so a changed size is picked up.
  engine::IDeviceInfo* device = ctx.services.device;
  shell->AddComponent<HorizontalScreenSupporter>([device] {
    return device ? Vec2{static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())} : Vec2{};
  });
  shell->EndBuilding();

  Node* canvas = persistent.CreateChild("PauseCanvas");
  canvas->BeginBuilding();
  canvas->transform.size = engine::Canvas::kReferenceSize;
  // A scene's canvas needs a sorting order below 100 to stay under the pause and OK windows.
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
  BuildPausePanel(ctx, canvas, xml);
  BuildOkWindow(ctx, canvas);
  auto* keys = canvas->AddComponent<PauseKeys>(ctx.menus.keyPressed);
  keys->pause = Pause::Instance;
  // The arrows and Enter reach every screen's buttons; the ring is drawn over everything.
  auto* buttons = canvas->AddComponent<KeyboardButtons>();
  engine::Image* ring = ui::Decoration(*canvas, "MenuFocusRing", {}, {100, 100}, "focus_ring", kGold);
  ring->node()->SetActive(false);
  buttons->ring = ring->node();
  if (Pause::Instance) buttons->overlay = Pause::Instance->node();
  canvas->EndBuilding();
}

}  // namespace game
