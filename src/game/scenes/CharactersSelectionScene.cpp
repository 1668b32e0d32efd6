#include "game/scenes/CharactersSelectionScene.h"

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/AudioManager.h"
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
#include "game/scenes/MenuWidgets.h"
#include "game/shell/All_Button.h"
#include "game/shell/Game.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

constexpr const char* kHeroNames[3] = {"Knight", "Sharper", "Enchantress"};
constexpr const char* kHeroPictures[3] = {"hero_knight", "hero_sharper", "hero_enchantress"};
constexpr int kHeroButtons = 4;  // the three heroes and one coming soon
constexpr float kButtonY = -330.f;
constexpr float kButtonGap = 240.f;

Vec2 ButtonPosition(int index) { return {-kButtonGap * 1.5f + kButtonGap * static_cast<float>(index), kButtonY}; }

engine::Prefab Figure(const std::string& name, const std::string& picture, bool locked) {
  return engine::Prefab(name, [picture, locked](Node& root) {
    root.transform.size = {560, 560};
    auto* image = root.AddComponent<engine::Image>(picture, locked ? LoadStoryMenu::kLockedIconTint : Color::White());
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (locked) Icon(&root, "Lock", {0, -40}, 180, "1F512");
  });
}

// The information window of one hero: figure, name, description, health, dice and start cards.
Node* InformationWindow(GameContext& ctx, Node* canvas, InformationHeroes* info, const AssetHeroes& hero,
                        const std::string& picture) {
  engine::ILocalization& loc = ctx.services.localization;
  Node* window = canvas->CreateChild("Win_Information_" + hero.name_en, {0, 0}, engine::Canvas::kReferenceSize);
  window->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  window->SetActive(false);
  Panel(window, "Shade", {0, 0}, {4000, 4000}, "", Color::Black().WithAlpha(0.7f));
  Node* panel = Panel(window, "Panel", {0, 0}, {940, 1500}, "panel");
  auto* figure = panel->CreateChild("Figure", {0, 480}, {360, 360})->AddComponent<engine::Image>(picture);
  figure->preserveAspect = true;
  figure->raycastTarget = false;
  Term(panel, "Name", {0, 250}, {880, 100}, loc, "Hero/Name_" + hero.name_en, 70.f, kGold)->bold = true;
  Term(panel, "Description", {0, 110}, {860, 180}, loc, "Hero/Descr_" + hero.name_en, 38.f);
  auto stat = [&](const char* name, float x, const char* icon, const char* term, int value) {
    Icon(panel, std::string(name) + "Icon", {x - 150, -40}, 64, icon);
    engine::Text* t = Label(panel, name, {x + 50, -40}, {300, 70}, "", 42.f);
    t->alignment = engine::TextAlign::MiddleLeft;
    t->node()->AddComponent<LocalizedText>(loc, term, ": " + std::to_string(value));
  };
  stat("Health", -200, "2764-FE0F", "Menu/Health", hero.Hp());
  stat("Dice", 250, "1F3B2", "Menu/Dice", hero.NumberDice());
  Term(panel, "StartCardsTitle", {0, -150}, {860, 70}, loc, "Menu/Start cards", 44.f, kMuted);
  float y = -230.f;
  for (const AssetItem* card : hero.StartCard()) {
    if (!card || y < -560.f) continue;
    Term(panel, "Card_" + card->Name_En(), {0, y}, {860, 60}, loc, "Card/Name_" + card->Name_En(), 40.f);
    y -= 62.f;
  }
  engine::Ref<InformationHeroes> owner(info);
  engine::Ref<Node> self(window);
  TermButton(panel, "Btn_CloseInformation", {0, -660}, {420, 120}, "button", loc, "Menu/BACK", 50.f)->onClick.AddListener([owner, self] {
    if (owner) owner->CloseWindow(self);
  });
  return window;
}

}  // namespace

void BuildCharactersSelection(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  engine::ILocalization& loc = ctx.services.localization;
  GameRecords& records = ctx.records;

  // The application object lives for the whole run; a copy made when this scene loads again
  // removes itself.
  Node* gameRoot = rt.CreateRoot("Game");
  gameRoot->AddComponent<Game>(ctx.services.files, loc, ctx.services.bridge);

  Node* canvas = rt.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;

  auto* xml = canvas->AddComponent<XMLSettings>(records.settings, ctx.services.files);
  auto* buttons = canvas->AddComponent<All_Button>(records.settings, ctx.services.urls);
  buttons->xmlSettings = xml;
  auto* fades = canvas->AddComponent<StandartAnimationGame>();
  // Components start in the order they are added: the cursor (and the Knight's file) first, then
  // the story side, then the hero shown.
  auto* cursor = canvas->AddComponent<Cursor>(ctx.services.files);
  auto* story = canvas->AddComponent<LoadStoryMenu>(records.plot, records.dataHero, ctx.services.files);
  auto* heroMenu = canvas->AddComponent<LoadHeroMenu>(records.plot, ctx.services.prefs, loc, ctx.services.files);
  auto* info = canvas->AddComponent<InformationHeroes>(records.dataHero, ctx.services.files);
  auto* screen = canvas->AddComponent<CharacterSelectionScreen>(ctx.menus.catalog);
  canvas->AddComponent<SetNewAudio>("music_menu");
  // Until the privacy policy is accepted, the settings panel comes up on the first frame.
  auto* privacy = canvas->AddComponent<PrivacyPolicyManager>(ctx.services.files);
  if (Pause::Instance) privacy->_settingsWindow = Pause::Instance->node();

  cursor->loadStoryMenu = story;
  cursor->loadHeroMenu = heroMenu;
  heroMenu->loadStoryMenu = story;
  heroMenu->cursor = cursor;
  info->standartAnimation = fades;

  Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark");

  // The shown hero.
  heroMenu->NameHero = Label(canvas, "NameHero", {0, 730}, {1000, 130}, "", 96.f, kGold);
  heroMenu->NameHero->bold = true;
  heroMenu->floderHero = canvas->CreateChild("FloderHero", {0, 330}, {560, 560});
  heroMenu->DescriptionHero = Label(canvas, "DescriptionHero", {0, -40}, {960, 230}, "", 42.f);
  heroMenu->commingSoon = engine::Prefab("CommingSoon", [](Node& root) {
    root.transform.size = {560, 560};
    Icon(&root, "Mark", {0, 0}, 380, "2753");
  });
  for (int i = 0; i < 3; ++i) {
    heroMenu->objHeroes.push_back(Figure(kHeroNames[i], kHeroPictures[i], false));
    heroMenu->nullObjHeroes.push_back(Figure(std::string(kHeroNames[i]) + "_Locked", kHeroPictures[i], true));
    heroMenu->NameHeroes.push_back("Hero/Name_" + std::string(kHeroNames[i]));
    heroMenu->descriptionHeroes.push_back("Hero/Descr_" + std::string(kHeroNames[i]));
  }

  // The hero buttons, with the cursor behind them.
  Node* cursorNode = Panel(canvas, "Cursor", ButtonPosition(0), {236, 236}, "panel", kGold);
  cursorNode->GetComponent<engine::Image>()->raycastTarget = false;
  cursor->cursor = cursorNode;
  engine::Ref<LoadHeroMenu> heroRef(heroMenu);
  story->iconsHeroes.resize(3);
  for (int i = 0; i < kHeroButtons; ++i) {
    engine::Button* b = MakeButton(canvas, "Hero_" + std::to_string(i), ButtonPosition(i), {200, 200}, "panel");
    cursor->allButtonHeroes.push_back(ButtonPosition(i));
    cursor->allImageButton.push_back(b->node()->GetComponent<engine::Image>());
    engine::Image* icon = nullptr;
    if (i < 3) {
      icon = b->node()->CreateChild("Icon", {0, 0}, {170, 170})->AddComponent<engine::Image>(kHeroPictures[i]);
      icon->preserveAspect = true;
      icon->raycastTarget = false;
      story->iconsHeroes[static_cast<std::size_t>(i)] = icon;
    } else {
      Icon(b->node(), "Icon", {0, 0}, 120, "2753", Color::White().WithAlpha(0.6f));
    }
    b->onClick.AddListener([heroRef, i] {
      if (heroRef) heroRef->LoadHero(i);
    });
  }

  // The main button into the story, and the smaller ones under it.
  engine::Button* main = TermButton(canvas, "Btn_Main", {0, -565}, {620, 160}, "button_red", loc, "Menu/PLAY", 72.f);
  engine::Ref<All_Button> buttonsRef(buttons);
  main->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->Load_Scene_LevelSelection();
  });
  cursor->mainButton = main;
  cursor->textMainButton = main->node()->Find("Text")->GetComponent<engine::Text>();
  engine::Button* information =
      TermButton(canvas, "Btn_Information", {-345, -755}, {320, 120}, "button", loc, "Menu/INFORMATION", 36.f);
  engine::Ref<InformationHeroes> infoRef(info);
  information->onClick.AddListener([infoRef] {
    if (infoRef) infoRef->OpenWindow();
  });
  cursor->informationButton = information;
  cursor->textInformationButton = information->node()->Find("Text")->GetComponent<engine::Text>();

  GameContext* context = &ctx;
  TermButton(canvas, "Btn_Practice", {0, -755}, {320, 120}, "button", loc, "Menu/PRACTICE", 40.f)
      ->onClick.AddListener([context] {
        // The practice battle starts with the hero shown when it is open, else the Knight.
        const Plot& plot = context->records.plot;
        const bool open = plot.nowHero && context->services.files.Exists(StoryFileName(plot.nowHero->name_en));
        context->options.battleHero = open ? plot.nowHero->name_en : "Knight";
        context->runtime.LoadScene(kPracticeSceneName);
      });
  TermButton(canvas, "Btn_Exit", {345, -755}, {320, 120}, "button", loc, "Menu/QUIT", 40.f)
      ->onClick.AddListener([buttonsRef] {
        if (buttonsRef) buttonsRef->ExitGame();
      });

  // The top bar: the catalog (shown once ready) and the settings.
  engine::Button* ourGames = TermButton(canvas, "Btn_OurGames", {-360, 860}, {320, 110}, "button", loc, "Menu/OUR GAMES", 40.f);
  engine::Ref<CharacterSelectionScreen> screenRef(screen);
  ourGames->onClick.AddListener([screenRef] {
    if (screenRef) screenRef->OpenOurGames();
  });
  screen->_ourGamesButton = ourGames->node();
  engine::Button* settings = MakeButton(canvas, "Btn_Settings", {440, 860}, {130, 130}, "button");
  Icon(settings->node(), "Gear", {0, 0}, 90, "2699-FE0F");
  settings->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });

  // The hero information windows, over everything else.
  const Plot& plot = records.plot;
  if (plot.Knight) info->winInformationKnight = InformationWindow(ctx, canvas, info, *plot.Knight, kHeroPictures[0]);
  if (plot.Sharper) info->winInformationTrickter = InformationWindow(ctx, canvas, info, *plot.Sharper, kHeroPictures[1]);
  if (plot.Enchantress)
    info->winInformationWizard = InformationWindow(ctx, canvas, info, *plot.Enchantress, kHeroPictures[2]);
}

}  // namespace game
