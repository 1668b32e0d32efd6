#include "game/scenes/StartScene.h"
#include "game/scenes/TutorialScene.h"

#include "game/scenes/BattleScene.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/MapScene.h"
#include "game/map/RunStart.h"
#include "engine/services/Log.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/save/XMLSettings.h"
#include "game/shell/All_Button.h"
#include "game/shell/Game.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

using ui::Panel;

// The start screen's words: plain parchment labels, bold button captions.
const ui::TextStyle kText{48.f, Color::Hex(0xf3e9d2)};
const ui::ButtonStyle kButton{{56.f, Color::Hex(0xf3e9d2), true}};

engine::Text* Label(Node* parent, const char* name, Vec2 pos, Vec2 size, std::string text, float fontSize,
                    Color color = kText.color) {
  return ui::Label(*parent, name, pos, size, std::move(text), kText.Sized(fontSize).Coloured(color));
}

engine::Button* MakeButton(Node* parent, const char* name, Vec2 pos, Vec2 size, const char* picture, std::string text,
                           float fontSize) {
  ui::ButtonStyle style = kButton;
  style.caption.size = fontSize;
  return ui::MakeButton(*parent, name, pos, size, picture, std::move(text), style);
}

// The quick-battle chooser of the start screen: a hero and an enemy, then "Fight".
class StartMenu : public engine::Component {
 public:
  explicit StartMenu(GameContext& ctx) : ctx_(ctx) {}

  std::vector<engine::Ref<engine::Image>> heroFrames;
  engine::Ref<engine::Text> enemyName;
  engine::Ref<engine::Text> enemyInfo;
  engine::Ref<engine::Image> enemyPicture;

  void SelectHero(std::size_t index) {
    hero_ = index;
    for (std::size_t i = 0; i < heroFrames.size(); ++i)
      if (heroFrames[i]) heroFrames[i]->color = i == hero_ ? Color::Hex(0xffd36b) : Color::Hex(0x6b5a45);
    ctx_.options.battleHero = Heroes()[hero_]->name_en;
  }
  void NextEnemy(int step) {
    auto enemies = ctx_.content.Enemies();
    if (enemies.empty()) return;
    const int n = static_cast<int>(enemies.size());
    enemy_ = static_cast<std::size_t>(((static_cast<int>(enemy_) + step) % n + n) % n);
    ShowEnemy();
  }
  std::vector<const AssetHeroes*> Heroes() const {
    std::vector<const AssetHeroes*> out;
    for (const char* name : {"Knight", "Sharper", "Enchantress"})
      if (auto* h = ctx_.content.FindHero(name)) out.push_back(h);
    return out;
  }

 protected:
  void Start() override {
    auto enemies = ctx_.content.Enemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
      if (enemies[i]->Name_En() == ctx_.options.battleEnemy) enemy_ = i;
    auto heroes = Heroes();
    for (std::size_t i = 0; i < heroes.size(); ++i)
      if (heroes[i]->name_en == ctx_.options.battleHero) hero_ = i;
    if (!heroes.empty()) SelectHero(hero_);
    ShowEnemy();
  }

 private:
  void ShowEnemy() {
    auto enemies = ctx_.content.Enemies();
    if (enemies.empty()) return;
    const AssetEnemy* e = enemies[enemy_];
    ctx_.options.battleEnemy = e->Name_En();
    if (enemyName) enemyName->text = ctx_.services.localization.Get("Enemy/Name_" + e->Name_En()) == "Enemy/Name_" + e->Name_En()
                                         ? e->Name_En()
                                         : ctx_.services.localization.Get("Enemy/Name_" + e->Name_En());
    if (enemyInfo)
      enemyInfo->text = "HP " + std::to_string(e->Hp()) + "   dice " + std::to_string(e->NumberDicey()) +
                        (e->isBoss() ? "   boss" : "");
    // The foe looks as it will in battle: its figure when it has one, kept in proportion.
    if (enemyPicture) {
      enemyPicture->sprite = e->Figure() ? *e->Figure() : e->Sprite();
      enemyPicture->preserveAspect = true;
    }
  }

  GameContext& ctx_;
  std::size_t hero_ = 0;
  std::size_t enemy_ = 0;
};

// The calm map loop while the start screen is up.
class MenuMusic : public engine::Component {
 public:
  explicit MenuMusic(engine::AudioSystem& audio) : audio_(audio) {}

 protected:
  void OnEnable() override { voice_ = audio_.PlayNamed("music_map", "Music", 0.3f, true); }
  void OnDisable() override {
    if (voice_) audio_.Stop(voice_);
    voice_ = 0;
  }

 private:
  engine::AudioSystem& audio_;
  engine::VoiceId voice_ = 0;
};

void BuildStartScene(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;

  // The application object lives for the whole run; a copy made when this scene loads again
  // removes itself.
  Node* gameRoot = rt.CreateRoot("Game");
  gameRoot->AddComponent<Game>(ctx.services.files, ctx.services.localization, ctx.services.bridge);

  Node* canvasNode = rt.CreateRoot("Canvas");
  canvasNode->SetTag("MainCanvas");
  canvasNode->AddComponent<engine::Canvas>();
  canvasNode->transform.size = engine::Canvas::kReferenceSize;

  auto* xml = canvasNode->AddComponent<XMLSettings>(ctx.records.settings, ctx.services.files);
  auto* buttons = canvasNode->AddComponent<All_Button>(ctx.records.settings, ctx.services.urls);
  buttons->xmlSettings = xml;
  auto* menu = canvasNode->AddComponent<StartMenu>(ctx);
  canvasNode->AddComponent<MenuMusic>(ctx.services.audio);

  Panel(*canvasNode, "Background", {0, 0}, engine::Canvas::kReferenceSize, "panel_dark");
  auto* title = Label(canvasNode, "Title", {0, 760}, {1000, 180}, "Pips & Perils", 110.f, Color::Hex(0xffd36b));
  title->bold = true;
  Label(canvasNode, "Subtitle", {0, 640}, {1000, 80}, "Choose your hero", 52.f);

  const auto heroes = menu->Heroes();
  const char* figures[] = {"hero_knight", "hero_sharper", "hero_enchantress"};
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const float x = -340.f + 340.f * static_cast<float>(i);
    Node* frame = Panel(*canvasNode, ("Hero_" + std::to_string(i)).c_str(), {x, 360}, {300, 420}, "panel");
    menu->heroFrames.push_back(frame->GetComponent<engine::Image>());
    Panel(*frame, "Figure", {0, 40}, {240, 260}, figures[std::min<std::size_t>(i, 2)]);
    const std::string heroName = ctx.services.localization.Get("Hero/Name_" + heroes[i]->name_en);
    Label(frame, "Name", {0, -150}, {280, 70}, heroName.rfind("Hero/", 0) == 0 ? heroes[i]->name_en : heroName, 44.f);
    auto* button = frame->AddComponent<engine::Button>();
    button->onClick.AddListener([menu, i] { menu->SelectHero(i); });
  }

  Label(canvasNode, "EnemyTitle", {0, 60}, {1000, 80}, "Choose your foe", 52.f);
  Node* enemyPanel = Panel(*canvasNode, "EnemyPanel", {0, -200}, {620, 400}, "panel");
  Node* picture = Panel(*enemyPanel, "Picture", {0, 50}, {240, 240}, "panel");
  menu->enemyPicture = picture->GetComponent<engine::Image>();
  menu->enemyName = Label(enemyPanel, "Name", {0, -115}, {600, 70}, "", 50.f);
  menu->enemyInfo = Label(enemyPanel, "Info", {0, -170}, {600, 50}, "", 36.f, Color::Hex(0xc9b99a));
  MakeButton(canvasNode, "Btn_PrevEnemy", {-420, -200}, {150, 150}, "button", "<", 80.f)
      ->onClick.AddListener([menu] { menu->NextEnemy(-1); });
  MakeButton(canvasNode, "Btn_NextEnemy", {420, -200}, {150, 150}, "button", ">", 80.f)
      ->onClick.AddListener([menu] { menu->NextEnemy(1); });

  MakeButton(canvasNode, "Btn_Fight", {-290, -540}, {520, 150}, "button_red", "Fight!", 70.f)
      ->onClick.AddListener([buttons] { buttons->Load_Scene_Battle(); });
  // A run of the chosen hero's first episode (the hero and episode menus replace this later).
  GameContext* context = &ctx;
  MakeButton(canvasNode, "Btn_Adventure", {290, -540}, {520, 150}, "button_green", "Adventure", 64.f)
      ->onClick.AddListener([context] {
        if (std::string problem = StartRun(*context, context->options.battleHero, 1); !problem.empty())
          engine::Log::Warning("Adventure: " + problem);
      });
  engine::Runtime* runtime = &rt;
  MakeButton(canvasNode, "Btn_Inventory", {-150, -730}, {260, 110}, "button", "Inventory", 44.f)
      ->onClick.AddListener([runtime] { runtime->LoadScene("Inventory"); });
  MakeButton(canvasNode, "Btn_Exit", {150, -730}, {260, 110}, "button", "Quit", 44.f)
      ->onClick.AddListener([buttons] { buttons->ExitGame(); });
}

}  // namespace

void RegisterStartScene(GameContext& ctx) {
  ctx.runtime.RegisterScene(scenes::kCharactersSelection, [&ctx](engine::Runtime&) { BuildStartScene(ctx); });
}

void RegisterGameScenes(GameContext& ctx) {
  RegisterBattleScene(ctx);
  RegisterInventoryScene(ctx);
  RegisterMapScene(ctx);
  RegisterTutorialScene(ctx);
}

}  // namespace game
