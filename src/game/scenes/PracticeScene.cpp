/*
 * Builds the practice scene: one tagged canvas that carries the scene's components, then the hero
 * frames, the foe panel and the action buttons on it. The canvas and its components come first,
 * because the three helpers below store widgets in the PracticeMenu or bind their buttons to it
 * and to All_Button. Taps on heroes and arrows go to the menu and "Fight" goes to All_Button,
 * while the backpack and back buttons load their scenes through the runtime.
 */
#include "game/scenes/PracticeScene.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/SetNewAudio.h"
#include "game/menus/LoadStoryMenu.h"
#include "game/menus/Pause.h"
#include "game/save/XMLSettings.h"
#include "game/menus/PracticeMenu.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/shell/All_Button.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

// The heroes to practise with: the open ones chosen by tap, the locked ones dark.
void BuildHeroChoice(GameContext& ctx, Node* canvas, PracticeMenu* menu) {
  engine::ILocalization& loc = ctx.services.localization;
  const auto heroes = menu->Heroes();
  // Matched to the heroes by position, not by name, so the order must follow that of Heroes(). An
  // index past the end takes the last figure: i = 3 gives figures[2].
  const char* figures[] = {"hero_knight", "hero_sharper", "hero_enchantress"};
  engine::Ref<PracticeMenu> menuRef(menu);
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    // Three heroes stand at -340, 0 and 340. A fourth would go to 680, outside the row the layout
    // is centred on.
    const float x = -340.f + 340.f * static_cast<float>(i);
    Node* frame = Panel(canvas, "Hero_" + std::to_string(i), {x, 360}, {300, 420}, "panel");
    // Pushed in the order of Heroes(), so heroFrames[i] is the frame of the hero that
    // SelectHero(i) names.
    menu->heroFrames.push_back(frame->GetComponent<engine::Image>());
    // Read once while the scene is built: the tint, the name and the lock keep this state until
    // the scene is built again.
    const bool open = menu->Open(*heroes[i]);
    ui::Decoration(*frame, "Figure", {0, 40}, {240, 260}, figures[std::min<std::size_t>(i, 2)],
                   open ? Color::White() : LoadStoryMenu::kLockedIconTint);
    if (open) {
      Term(frame, "Name", {0, -150}, {280, 70}, loc, "Hero/Name_" + heroes[i]->name_en, 44.f);
    } else {
      Icon(frame, "Lock", {0, 20}, 120, "1F512");
      Term(frame, "Name", {0, -150}, {280, 70}, loc, "Menu/Unknown", 44.f, kMuted);
    }
    // Locked frames get the button too, so SelectHero can be called with the index of a hero that
    // is not open. The index is captured by value because the loop variable is gone by the time of
    // the tap.
    frame->AddComponent<engine::Button>()->onClick.AddListener([menuRef, i] {
      if (menuRef) menuRef->SelectHero(i);
    });
  }
}

// The foe, with the arrows that change it.
void BuildFoeChoice(GameContext& ctx, Node* canvas, PracticeMenu* menu) {
  Term(canvas, "EnemyTitle", {0, 60}, {1000, 80}, ctx.services.localization, "Menu/Choose your foe", 52.f);
  Node* enemyPanel = Panel(canvas, "EnemyPanel", {0, -200}, {620, 400}, "panel");
  // The picture, name and info are handed to the menu as empty widgets; no foe is chosen here.
  menu->enemyPicture = Panel(enemyPanel, "Picture", {0, 50}, {240, 240}, "panel")->GetComponent<engine::Image>();
  menu->enemyName = Label(enemyPanel, "Name", {0, -115}, {600, 70}, "", 50.f);
  menu->enemyInfo = Label(enemyPanel, "Info", {0, -170}, {600, 50}, "", 36.f, kMuted);
  engine::Ref<PracticeMenu> menuRef(menu);
  // Each entry is the button's name, its x, the step it passes to NextEnemy and the sign on it:
  // the left arrow steps by -1, the right one by 1.
  for (auto [name, x, step, arrow] : {std::tuple{"Btn_PrevEnemy", -420.f, -1, "<"}, std::tuple{"Btn_NextEnemy", 420.f, 1, ">"}}) {
    engine::Button* b = MakeButton(canvas, name, {x, -200}, {150, 150}, "button");
    Label(b->node(), "Text", {0, 0}, {150, 150}, arrow, 80.f, kCream, true);
    // The step is copied into a capture of its own, since C++17 does not let a lambda capture a
    // structured binding by its plain name.
    b->onClick.AddListener([menuRef, step = step] {
      if (menuRef) menuRef->NextEnemy(step);
    });
  }
}

// "Fight!", the backpack, the way back, and the settings.
void BuildActions(GameContext& ctx, Node* canvas, All_Button* buttons) {
  engine::ILocalization& loc = ctx.services.localization;
  engine::Ref<All_Button> buttonsRef(buttons);
  TermButton(canvas, "Btn_Fight", {0, -540}, {560, 150}, "button_red", loc, "Menu/FIGHT", 70.f)->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->Load_Scene_Battle();
  });
  // The listeners below copy this pointer, so they do not hold on to the ctx parameter itself.
  engine::Runtime* runtime = &ctx.runtime;
  TermButton(canvas, "Btn_Inventory", {-150, -730}, {260, 110}, "button", loc, "Menu/BACKPACK", 44.f)
      ->onClick.AddListener([runtime] { runtime->LoadScene(kInventorySceneName); });
  TermButton(canvas, "Btn_Back", {150, -730}, {260, 110}, "button", loc, "Menu/BACK", 44.f)->onClick.AddListener([runtime] {
    runtime->LoadScene(scenes::kCharactersSelection);
  });
  // The instance is looked up at the moment of the tap, not now, so the pause window may be
  // created after this button. Without one the tap does nothing.
  IconButton(canvas, "Btn_Settings", {440, 860}, 130, "2699-FE0F")->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });
}

}  // namespace

void BuildPracticeScene(GameContext& ctx) {
  Node* canvas = ctx.runtime.CreateRoot("Canvas");
  // OpenOurGamesWindow looks for the active canvas by this tag.
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;
  // Made before the buttons, which are given a pointer to it. Both components work on the same
  // settings record.
  auto* xml = canvas->AddComponent<XMLSettings>(ctx.records.settings, ctx.services.files);
  auto* buttons = canvas->AddComponent<All_Button>(ctx.records.settings, ctx.services.urls);
  buttons->xmlSettings = xml;
  auto* menu = canvas->AddComponent<PracticeMenu>(ctx);
  canvas->AddComponent<SetNewAudio>("music_menu");
  // Added before the other widgets so that they are drawn over it.
  Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark");
  Term(canvas, "Title", {0, 760}, {1000, 180}, ctx.services.localization, "Menu/PRACTICE", 110.f, kGold, true);
  BuildHeroChoice(ctx, canvas, menu);
  BuildFoeChoice(ctx, canvas, menu);
  BuildActions(ctx, canvas, buttons);
}

}  // namespace game
