#include "game/scenes/PracticeScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/menus/AudioManager.h"
#include "game/menus/LoadStoryMenu.h"
#include "game/menus/Pause.h"
#include "game/save/XMLSettings.h"
#include "game/save/XmlFileSupport.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/shell/All_Button.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace menu_ui;

// The chooser: a hero (open ones only) and an enemy, then "Fight!".
class PracticeMenu : public engine::Component {
 public:
  explicit PracticeMenu(GameContext& ctx) : ctx_(ctx) {}

  std::vector<engine::Ref<engine::Image>> heroFrames;
  engine::Ref<engine::Text> enemyName;
  engine::Ref<engine::Text> enemyInfo;
  engine::Ref<engine::Image> enemyPicture;

  std::vector<const AssetHeroes*> Heroes() const {
    std::vector<const AssetHeroes*> out;
    for (const char* name : {"Knight", "Sharper", "Enchantress"})
      if (auto* h = ctx_.content.FindHero(name)) out.push_back(h);
    return out;
  }
  // A hero whose story is open (its story file exists); the Knight always is.
  bool Open(const AssetHeroes& hero) const {
    return hero.name_en == "Knight" || ctx_.services.files.Exists(StoryFileName(hero.name_en));
  }
  // Chooses the hero at the index if it is open; returns whether it did.
  bool SelectHero(std::size_t index) {
    const auto heroes = Heroes();
    if (index >= heroes.size() || !Open(*heroes[index])) return false;
    hero_ = index;
    for (std::size_t i = 0; i < heroFrames.size(); ++i)
      if (heroFrames[i]) heroFrames[i]->color = i == hero_ ? kGold : Color::Hex(0x6b5a45);
    ctx_.options.battleHero = heroes[hero_]->name_en;
    return true;
  }
  void NextEnemy(int step) {
    auto enemies = ctx_.content.Enemies();
    if (enemies.empty()) return;
    const int n = static_cast<int>(enemies.size());
    enemy_ = static_cast<std::size_t>(((static_cast<int>(enemy_) + step) % n + n) % n);
    ShowEnemy();
  }

 protected:
  void Awake() override {
    listener_ = ctx_.services.localization.AddLanguageListener([this](const std::string&) { ShowEnemy(); });
  }
  void OnDestroy() override { ctx_.services.localization.RemoveLanguageListener(listener_); }
  void Start() override {
    auto enemies = ctx_.content.Enemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
      if (enemies[i]->Name_En() == ctx_.options.battleEnemy) enemy_ = i;
    auto heroes = Heroes();
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < heroes.size(); ++i)
      if (heroes[i]->name_en == ctx_.options.battleHero) chosen = i;
    if (!SelectHero(chosen)) SelectHero(0);
    ShowEnemy();
  }

 private:
  void ShowEnemy() {
    auto enemies = ctx_.content.Enemies();
    if (enemies.empty()) return;
    const AssetEnemy* e = enemies[enemy_];
    ctx_.options.battleEnemy = e->Name_En();
    const std::string term = "Enemy/Name_" + e->Name_En();
    if (enemyName) enemyName->text = ctx_.services.localization.HasTerm(term) ? ctx_.services.localization.Get(term) : e->Name_En();
    // Health and dice by their icons, so the line reads the same in every language.
    if (enemyInfo)
      enemyInfo->text = "\u2764 " + std::to_string(e->Hp()) + "    \U0001F3B2 " + std::to_string(e->NumberDicey()) +
                        (e->isBoss() ? "    \U0001F451" : "");
    if (enemyPicture) enemyPicture->sprite = e->Sprite();
  }

  GameContext& ctx_;
  std::size_t hero_ = 0;
  std::size_t enemy_ = 0;
  engine::ILocalization::ListenerId listener_ = 0;
};

}  // namespace

void BuildPracticeScene(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  engine::ILocalization& loc = ctx.services.localization;

  Node* canvas = rt.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->transform.size = engine::Canvas::kReferenceSize;

  auto* xml = canvas->AddComponent<XMLSettings>(ctx.records.settings, ctx.services.files);
  auto* buttons = canvas->AddComponent<All_Button>(ctx.records.settings, ctx.services.urls);
  buttons->xmlSettings = xml;
  auto* menu = canvas->AddComponent<PracticeMenu>(ctx);
  canvas->AddComponent<SetNewAudio>("music_menu");

  Panel(canvas, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark");
  Term(canvas, "Title", {0, 760}, {1000, 180}, loc, "Menu/PRACTICE", 110.f, kGold)->bold = true;

  const auto heroes = menu->Heroes();
  const char* figures[] = {"hero_knight", "hero_sharper", "hero_enchantress"};
  engine::Ref<PracticeMenu> menuRef(menu);
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const float x = -340.f + 340.f * static_cast<float>(i);
    Node* frame = Panel(canvas, "Hero_" + std::to_string(i), {x, 360}, {300, 420}, "panel");
    menu->heroFrames.push_back(frame->GetComponent<engine::Image>());
    const bool open = menu->Open(*heroes[i]);
    auto* figure = frame->CreateChild("Figure", {0, 40}, {240, 260})
                       ->AddComponent<engine::Image>(figures[std::min<std::size_t>(i, 2)],
                                                     open ? Color::White() : LoadStoryMenu::kLockedIconTint);
    figure->raycastTarget = false;
    if (open) {
      Term(frame, "Name", {0, -150}, {280, 70}, loc, "Hero/Name_" + heroes[i]->name_en, 44.f);
    } else {
      Icon(frame, "Lock", {0, 20}, 120, "1F512");
      Term(frame, "Name", {0, -150}, {280, 70}, loc, "Menu/Unknown", 44.f, kMuted);
    }
    frame->AddComponent<engine::Button>()->onClick.AddListener([menuRef, i] {
      if (menuRef) menuRef->SelectHero(i);
    });
  }

  Term(canvas, "EnemyTitle", {0, 60}, {1000, 80}, loc, "Menu/Choose your foe", 52.f);
  Node* enemyPanel = Panel(canvas, "EnemyPanel", {0, -200}, {620, 400}, "panel");
  Node* picture = Panel(enemyPanel, "Picture", {0, 50}, {240, 240}, "panel");
  menu->enemyPicture = picture->GetComponent<engine::Image>();
  menu->enemyName = Label(enemyPanel, "Name", {0, -115}, {600, 70}, "", 50.f);
  menu->enemyInfo = Label(enemyPanel, "Info", {0, -170}, {600, 50}, "", 36.f, kMuted);
  Label(MakeButton(canvas, "Btn_PrevEnemy", {-420, -200}, {150, 150}, "button")->node(), "Text", {0, 0}, {150, 150}, "<", 80.f)
      ->bold = true;
  canvas->Find("Btn_PrevEnemy")->GetComponent<engine::Button>()->onClick.AddListener([menuRef] {
    if (menuRef) menuRef->NextEnemy(-1);
  });
  Label(MakeButton(canvas, "Btn_NextEnemy", {420, -200}, {150, 150}, "button")->node(), "Text", {0, 0}, {150, 150}, ">", 80.f)
      ->bold = true;
  canvas->Find("Btn_NextEnemy")->GetComponent<engine::Button>()->onClick.AddListener([menuRef] {
    if (menuRef) menuRef->NextEnemy(1);
  });

  engine::Ref<All_Button> buttonsRef(buttons);
  TermButton(canvas, "Btn_Fight", {0, -540}, {560, 150}, "button_red", loc, "Menu/FIGHT", 70.f)->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->Load_Scene_Battle();
  });
  engine::Runtime* runtime = &rt;
  TermButton(canvas, "Btn_Inventory", {-150, -730}, {260, 110}, "button", loc, "Menu/BACKPACK", 44.f)
      ->onClick.AddListener([runtime] { runtime->LoadScene(kInventorySceneName); });
  TermButton(canvas, "Btn_Back", {150, -730}, {260, 110}, "button", loc, "Menu/BACK", 44.f)->onClick.AddListener([runtime] {
    runtime->LoadScene(scenes::kCharactersSelection);
  });
  engine::Button* settings = MakeButton(canvas, "Btn_Settings", {440, 860}, {130, 130}, "button");
  Icon(settings->node(), "Gear", {0, 0}, 90, "2699-FE0F");
  settings->onClick.AddListener([] {
    if (Pause::Instance) Pause::Instance->Show();
  });
}

}  // namespace game
