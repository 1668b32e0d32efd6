/*
 * Builds the hero selection screen in code, from the application object down to the hero buttons
 * and information windows. BuildCharactersSelection first puts the behaviour components on the
 * canvas and gets them back in a HeroScreen. The later builders create the visible widgets, store
 * them in fields of those components and wire clicks back to them, so AddComponents has to run
 * before them. Heroes are matched by index: 0, 1 and 2 mean the same hero in the name and picture
 * tables, in the lists given to the components and in LoadHero. Later children of the canvas lie
 * over earlier ones, so the order of the build calls is also the layering.
 */
#include "game/scenes/CharactersSelectionScene.h"

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "game/catalog/OurGamesManager.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/SetNewAudio.h"
#include "game/menus/CharacterSelectionScreen.h"
#include "game/menus/Cursor.h"
#include "game/menus/InformationHeroes.h"
#include "game/menus/LoadHeroMenu.h"
#include "game/menus/LoadStoryMenu.h"
#include "game/menus/Pause.h"
#include "game/presentation/StandartAnimationGame.h"
#include "game/save/PrivacyPolicyManager.h"
#include "game/save/XMLSettings.h"
#include "game/save/XmlFileSupport.h"
#include "game/scenes/ContinueWindow.h"
#include "game/scenes/MenuWidgets.h"
#include "game/shell/All_Button.h"
#include "game/shell/Game.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

// The names also form localization keys and node names: "Knight" gives "Hero/Name_Knight" and
// "Hero/Descr_Knight". Keep the order in step with kHeroPictures, since both are read with the
// same index.
constexpr const char* kHeroNames[3] = {"Knight", "Sharper", "Enchantress"};
constexpr const char* kHeroPictures[3] = {"hero_knight", "hero_sharper", "hero_enchantress"};
constexpr int kHeroButtons = 4;  // the three heroes and one coming soon
constexpr float kButtonY = -330.f;
constexpr float kButtonGap = 240.f;

// Centres the row on x = 0: the four buttons land at -360, -120, 120 and 360. The 1.5 is half of
// the three gaps between four buttons, so it has to change along with kHeroButtons.
Vec2 ButtonPosition(int index) { return {-kButtonGap * 1.5f + kButtonGap * static_cast<float>(index), kButtonY}; }

// Returns a template whose builder fills the root it is given. The picture name and the flag are
// captured by value, so the builder does not depend on this function's arguments still existing
// when it runs. The locked variant uses the same picture, tinted, with a lock icon on top.
engine::Prefab Figure(const std::string& name, const std::string& picture, bool locked) {
  return engine::Prefab(name, [picture, locked](Node& root) {
    root.transform.size = {560, 560};
    auto* image = ui::Picture(root, picture, locked ? LoadStoryMenu::kLockedIconTint : Color::White());
    image->preserveAspect = true;
    // The figure is decoration, so it must not catch clicks meant for something else.
    image->raycastTarget = false;
    if (locked) Icon(&root, "Lock", {0, -40}, 180, "1F512");
  });
}

// The information window of one hero: figure, name, description, health, dice and start cards.
Node* InformationWindow(GameContext& ctx, Node* canvas, InformationHeroes* info, const AssetHeroes& hero,
                        const std::string& picture) {
  engine::ILocalization& loc = ctx.services.localization;
  Node* window = canvas->CreateChild("Win_Information_" + hero.name_en, {0, 0}, engine::Canvas::kReferenceSize);
  // The window starts both transparent and inactive, so activating it is not enough to make it
  // visible: the alpha has to be raised as well.
  window->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  window->SetActive(false);
  // Far larger than the panel, so the dimming covers the area around it too. It is created before
  // the panel to lie behind it.
  Panel(window, "Shade", {0, 0}, {4000, 4000}, "", Color::Black().WithAlpha(0.7f));
  Node* panel = Panel(window, "Panel", {0, 0}, {940, 1500}, "panel");
  ui::Decoration(*panel, "Figure", {0, 480}, {360, 360}, picture)->preserveAspect = true;
  Term(panel, "Name", {0, 250}, {880, 100}, loc, "Hero/Name_" + hero.name_en, 70.f, kGold, true);
  Term(panel, "Description", {0, 110}, {860, 180}, loc, "Hero/Descr_" + hero.name_en, 38.f);
  // Places an icon and a text around x: for Health at -200 the icon sits at -350 and the label is
  // centred at -150. The label starts empty because LocalizedTerm supplies the translated word
  // with the suffix, such as ": 30" for a value of 30. The number is turned into text here, so a
  // later change to the hero's data does not reach a window already built.
  auto stat = [&](const char* name, float x, const char* icon, const char* term, int value) {
    Icon(panel, std::string(name) + "Icon", {x - 150, -40}, 64, icon);
    engine::Text* t = Label(panel, name, {x + 50, -40}, {300, 70}, "", 42.f);
    t->alignment = engine::TextAlign::MiddleLeft;
    t->node()->AddComponent<LocalizedTerm>(loc, term, ": " + std::to_string(value));
  };
  stat("Health", -200, "2764-FE0F", "Menu/Health", hero.Hp());
  stat("Dice", 250, "1F3B2", "Menu/Dice", hero.NumberDice());
  Term(panel, "StartCardsTitle", {0, -150}, {860, 70}, loc, "Menu/Start cards", 44.f, kMuted);
  float y = -230.f;
  for (const AssetItem* card : hero.StartCard()) {
    // Null entries are skipped without using up a row. Rows run from -230 down in steps of 62, so
    // the sixth is at -540 and the next would be at -602, below the limit. At most six cards are
    // therefore listed, and further ones are left out.
    if (!card || y < -560.f) continue;
    Term(panel, "Card_" + card->Name_En(), {0, y}, {860, 60}, loc, "Card/Name_" + card->Name_En(), 40.f);
    y -= 62.f;
  }
  // The click handler outlives this function, so it holds Refs and tests the owner at click time
  // instead of keeping the raw pointers.
  engine::Ref<InformationHeroes> owner(info);
  engine::Ref<Node> self(window);
  TermButton(panel, "Btn_CloseInformation", {0, -660}, {420, 120}, "button", loc, "Menu/BACK", 50.f)->onClick.AddListener([owner, self] {
    if (owner) owner->CloseWindow(self);
  });
  return window;
}

// The screen's components on its canvas, in the order they start: the cursor (which opens the
// Knight's story on a first start), the story side, then the hero shown.
struct HeroScreen {
  All_Button* buttons = nullptr;
  Cursor* cursor = nullptr;
  LoadStoryMenu* story = nullptr;
  LoadHeroMenu* heroMenu = nullptr;
  InformationHeroes* info = nullptr;
  CharacterSelectionScreen* screen = nullptr;
};

// Creates the components and returns plain pointers to them for the other builders. The widget
// fields are still unset at this point and are filled in by BuildShownHero, BuildHeroButtons,
// BuildMainButtons, BuildTopBar and BuildCharactersSelection.
HeroScreen AddComponents(GameContext& ctx, Node* canvas) {
  GameRecords& records = ctx.records;
  HeroScreen s;
  auto* xml = canvas->AddComponent<XMLSettings>(records.settings, ctx.services.files);
  s.buttons = canvas->AddComponent<All_Button>(records.settings, ctx.services.urls);
  s.buttons->xmlSettings = xml;
  auto* fades = canvas->AddComponent<StandartAnimationGame>();
  s.cursor = canvas->AddComponent<Cursor>(ctx.services.files);
  s.story = canvas->AddComponent<LoadStoryMenu>(records.plot, records.dataHero, ctx.services.files);
  s.heroMenu = canvas->AddComponent<LoadHeroMenu>(records.plot, ctx.services.prefs, ctx.services.localization, ctx.services.files);
  s.info = canvas->AddComponent<InformationHeroes>(records.dataHero, ctx.services.files);
  s.screen = canvas->AddComponent<CharacterSelectionScreen>(ctx.menus.catalog);
  canvas->AddComponent<SetNewAudio>("music_menu");
  // Until the privacy policy is accepted, the settings panel comes up on the first frame.
  auto* privacy = canvas->AddComponent<PrivacyPolicyManager>(ctx.services.files);
  // Without a Pause instance the settings window is simply left unset.
  if (Pause::Instance) privacy->_settingsWindow = Pause::Instance->node();
  // The links are set once the components exist, because Cursor and LoadHeroMenu point at each
  // other and neither could be given the other when it was created.
  s.cursor->loadStoryMenu = s.story;
  s.cursor->loadHeroMenu = s.heroMenu;
  s.heroMenu->loadStoryMenu = s.story;
  s.heroMenu->cursor = s.cursor;
  s.info->standartAnimation = fades;
  return s;
}

// The shown hero: name, figure, description, and the figure templates per hero index.
void BuildShownHero(Node* canvas, LoadHeroMenu* heroMenu) {
  heroMenu->NameHero = Label(canvas, "NameHero", {0, 730}, {1000, 130}, "", 96.f, kGold, true);
  // Has the same 560 by 560 size as the roots of the figure and coming-soon templates.
  heroMenu->floderHero = canvas->CreateChild("FloderHero", {0, 330}, {560, 560});
  heroMenu->DescriptionHero = Label(canvas, "DescriptionHero", {0, -40}, {960, 230}, "", 42.f);
  heroMenu->commingSoon = engine::Prefab("CommingSoon", [](Node& root) {
    root.transform.size = {560, 560};
    Icon(&root, "Mark", {0, 0}, 380, "2753");
  });
  // The four lists grow together, so one index picks matching entries: 1 gives the "Sharper" and
  // "Sharper_Locked" figures, "Hero/Name_Sharper" and "Hero/Descr_Sharper". The last two are
  // localization keys, not display text. The lists end at index 2, while the fourth button passes
  // 3 to LoadHero.
  for (int i = 0; i < 3; ++i) {
    heroMenu->objHeroes.push_back(Figure(kHeroNames[i], kHeroPictures[i], false));
    heroMenu->nullObjHeroes.push_back(Figure(std::string(kHeroNames[i]) + "_Locked", kHeroPictures[i], true));
    heroMenu->NameHeroes.push_back("Hero/Name_" + std::string(kHeroNames[i]));
    heroMenu->descriptionHeroes.push_back("Hero/Descr_" + std::string(kHeroNames[i]));
  }
}

// The hero buttons (three heroes and one coming soon), with the cursor behind them.
void BuildHeroButtons(Node* canvas, const HeroScreen& s) {
  // Created before the buttons so that it lies behind them. At 236 against their 200 it shows as a
  // rim 18 units wide around the button it is under, starting with the first.
  Node* cursorNode = Panel(canvas, "Cursor", ButtonPosition(0), {236, 236}, "panel", kGold);
  cursorNode->GetComponent<engine::Image>()->raycastTarget = false;
  s.cursor->cursor = cursorNode;
  engine::Ref<LoadHeroMenu> heroRef(s.heroMenu);
  // Sized up front because the loop assigns icons by index instead of appending. The coming-soon
  // button gets no entry here.
  s.story->iconsHeroes.resize(3);
  for (int i = 0; i < kHeroButtons; ++i) {
    engine::Button* b = MakeButton(canvas, "Hero_" + std::to_string(i), ButtonPosition(i), {200, 200}, "panel");
    // Despite its name this list holds positions, not buttons. It is filled in step with
    // allImageButton, so an index means the same button in both.
    s.cursor->allButtonHeroes.push_back(ButtonPosition(i));
    s.cursor->allImageButton.push_back(b->node()->GetComponent<engine::Image>());
    if (i < 3) {
      engine::Image* icon = ui::Decoration(*b->node(), "Icon", {0, 0}, {170, 170}, kHeroPictures[i]);
      icon->preserveAspect = true;
      s.story->iconsHeroes[static_cast<std::size_t>(i)] = icon;
    } else {
      Icon(b->node(), "Icon", {0, 0}, 120, "2753", Color::White().WithAlpha(0.6f));
    }
    // The index is captured by value, so each button keeps its own number after the loop moves on.
    b->onClick.AddListener([heroRef, i] {
      if (heroRef) heroRef->LoadHero(i);
    });
  }
}

// The main button into the story, and information, practice and quit under it.
void BuildMainButtons(GameContext& ctx, Node* canvas, const HeroScreen& s) {
  engine::ILocalization& loc = ctx.services.localization;
  engine::Button* main = TermButton(canvas, "Btn_Main", {0, -565}, {620, 160}, "button_red", loc, "Menu/PLAY", 72.f);
  // Shared by the main button and the quit button below, which each keep a copy in their handler.
  engine::Ref<All_Button> buttons(s.buttons);
  main->onClick.AddListener([buttons] {
    if (buttons) buttons->Load_Scene_LevelSelection();
  });
  s.cursor->mainButton = main;
  // Relies on TermButton making a child named "Text" that carries a Text component. The result of
  // Find is used unchecked, so renaming that child breaks this line.
  s.cursor->textMainButton = main->node()->Find("Text")->GetComponent<engine::Text>();
  engine::Button* information =
      TermButton(canvas, "Btn_Information", {-345, -755}, {320, 120}, "button", loc, "Menu/INFORMATION", 36.f);
  engine::Ref<InformationHeroes> info(s.info);
  information->onClick.AddListener([info] {
    if (info) info->OpenWindow();
  });
  s.cursor->informationButton = information;
  s.cursor->textInformationButton = information->node()->Find("Text")->GetComponent<engine::Text>();
  // The practice handler keeps this pointer, so the context has to outlive the button. Going
  // through it lets the handler read the hero shown at the time of the click, not at build time.
  GameContext* context = &ctx;
  TermButton(canvas, "Btn_Practice", {0, -755}, {320, 120}, "button", loc, "Menu/PRACTICE", 40.f)
      ->onClick.AddListener([context] {
        // The practice battle starts with the hero shown when it is open, else the Knight.
        const Plot& plot = context->records.plot;
        // A hero counts as open when its story file exists. The null test comes first, so with no
        // hero shown the name is not read and the Knight is used. With Sharper shown but no story
        // file for it, the Knight is used as well.
        const bool open = plot.nowHero && context->services.files.Exists(StoryFileName(plot.nowHero->name_en));
        // Set before the scene is loaded, so the choice is already in the options when the
        // practice scene is built.
        context->options.battleHero = open ? plot.nowHero->name_en : "Knight";
        context->runtime.LoadScene(kPracticeSceneName);
      });
  TermButton(canvas, "Btn_Exit", {345, -755}, {320, 120}, "button", loc, "Menu/QUIT", 40.f)->onClick.AddListener([buttons] {
    if (buttons) buttons->ExitGame();
  });
}

// The top bar: the catalog of other games (shown once it is ready) and the settings.
void BuildTopBar(GameContext& ctx, Node* canvas, CharacterSelectionScreen* screen) {
  engine::Button* ourGames =
      TermButton(canvas, "Btn_OurGames", {-360, 860}, {320, 110}, "button", ctx.services.localization, "Menu/OUR GAMES", 40.f);
  engine::Ref<CharacterSelectionScreen> screenRef(screen);
  ourGames->onClick.AddListener([screenRef] {
    if (screenRef) screenRef->OpenOurGames();
  });
  // Hands over the button's node, not the button, so the screen component can show or hide the
  // whole widget.
  screen->_ourGamesButton = ourGames->node();
  // Pause::Instance is looked up on each click and not captured, so the button follows whichever
  // instance exists then and does nothing when there is none.
  IconButton(canvas, "Btn_Settings", {440, 860}, 130, "2699-FE0F")->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });
}

}  // namespace

// Expects the records in the context to be loaded already, since hero data is read while the
// windows are built.
void BuildCharactersSelection(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  // The application object lives for the whole run; a copy made when this scene loads again
  // removes itself.
  Node* gameRoot = rt.CreateRoot("Game");
  auto* game = gameRoot->AddComponent<Game>(ctx.services.files, ctx.services.localization, ctx.services.bridge);
  // The catalog client lives on the application object's node, for the whole run.
  if (ctx.ourGames) game->_ourGamesManager = gameRoot->AddComponent<catalog::OurGamesManager>(*ctx.ourGames);

  Node* canvas = rt.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;
  const HeroScreen s = AddComponents(ctx, canvas);
  // The first child of the canvas, so it stays behind the widgets that follow.
  Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark");
  BuildShownHero(canvas, s.heroMenu);
  BuildHeroButtons(canvas, s);
  BuildMainButtons(ctx, canvas, s);
  BuildTopBar(ctx, canvas, s.screen);
  // The hero information windows, over everything else.
  const Plot& plot = ctx.records.plot;
  // A hero without a record gets no window and its field is left unset. The field names differ
  // from the hero names: Sharper goes to winInformationTrickter and Enchantress to
  // winInformationWizard.
  if (plot.Knight) s.info->winInformationKnight = InformationWindow(ctx, canvas, s.info, *plot.Knight, kHeroPictures[0]);
  if (plot.Sharper) s.info->winInformationTrickter = InformationWindow(ctx, canvas, s.info, *plot.Sharper, kHeroPictures[1]);
  if (plot.Enchantress)
    s.info->winInformationWizard = InformationWindow(ctx, canvas, s.info, *plot.Enchantress, kHeroPictures[2]);
  // Above them: the saved run's continue window.
  BuildContinueWindow(*canvas, ctx);
}

}  // namespace game
