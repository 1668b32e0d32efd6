/*
 * Builds a small scene for trying out the inventory window with a chosen hero and a fixed set of
 * found cards. Loading it creates the canvas, the component that starts the run, the card filler,
 * the inactive opener, two buttons and the fade. When the components start, the run start goes
 * first, then the cards are placed and the opener is activated, which brings up the window. The
 * order in which components and children are added is therefore part of how the scene works.
 */
#include "game/scenes/InventoryScene.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/inventory/InventoryOpener.h"
#include "game/inventory/PathfindingForInventory.h"
#include "game/inventory/UnloadingHeroes.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/scenes/InventoryWindow.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Cards found on the way, so that there is something to arrange (two of them two cells tall).
constexpr const char* kFoundCards[] = {"Iron Shield", "Healing Potion", "Dagger", "War Hammer",
                                       "Fire Sword",  "Mirror",         "Venom Flask", "Lucky Coin"};

// Runs after the run start (components start in the order they were added): adds the found
// cards and opens the backpack.
class InventoryScene : public engine::Component {
 public:
  // Both references are kept for the component's whole life, so the content and the inventory must
  // outlive the scene.
  InventoryScene(const Content& content, DataInventory& inventory) : content_(content), inventory_(inventory) {}
  engine::Ref<Node> opener;

 protected:
  void Start() override {
    // One placement object serves all the cards: each is set first and then placed, so later cards
    // are fitted around those already in the inventory.
    PathfindingForInventory placement(inventory_);
    for (const char* name : kFoundCards) {
      placement.card(content_.FindCard(name));
      placement.Pathfinding();
    }
    // Activated only after the loop, so the window opens on an inventory that already holds the
    // cards.
    if (opener) opener->SetActive(true);
  }

 private:
  const Content& content_;
  DataInventory& inventory_;
};

// The quick fade: black fades in over 0.25 s and out over the next 0.25 s.
engine::Animator* BuildQuickFade(Node& canvas) {
  Node* fade = canvas.CreateChild("Fast_Blackout");
  fade->transform.size = engine::Canvas::kReferenceSize;
  auto* group = fade->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  // The fade covers the canvas and lies on top, so it must not catch taps meant for the window.
  group->blocksRaycasts = false;
  fade->AddComponent<engine::Image>("", Color::Black())->raycastTarget = false;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = InventoryOpener::kFadeState;
  engine::AnimationCurve alpha;
  alpha.AddKey(0.f, 0.f);
  // Black is full exactly at the opener's own constant, so changing that constant moves the peak
  // and the end of the clip together.
  alpha.AddKey(InventoryOpener::kFadeSeconds, 1.f);
  alpha.AddKey(2.f * InventoryOpener::kFadeSeconds, 0.f);
  clip->tracks.push_back({"", engine::AnimatedProperty::Alpha, alpha});
  auto* animator = fade->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState(InventoryOpener::kFadeState, clip);
  // Leads back to Idle after the fade, so the animator does not remain in the finished state.
  animator->AddTransition({InventoryOpener::kFadeState, "Idle", "", true, 1.f});
  return animator;
}

engine::Button* MenuButton(Node& parent, const char* name, Vec2 position, const char* label) {
  Node* n = parent.CreateChild(name, position, {360.f, 130.f});
  n->AddComponent<engine::Image>("button");
  Node* textNode = n->CreateChild("Text");
  textNode->transform.size = n->transform.size;
  textNode->AddComponent<engine::Text>(label, 50.f, Color::Hex(0xfff4dc))->bold = true;
  return n->AddComponent<engine::Button>();
}

void BuildInventoryScene(GameContext& ctx) {
  engine::Runtime& rt = ctx.runtime;
  GameRecords& records = ctx.records;
  // With no hero in the options the Knight is used without a warning; an unknown name logs one and
  // falls back to him too. The content must therefore contain a Knight.
  const std::string heroName = ctx.options.battleHero.empty() ? "Knight" : ctx.options.battleHero;
  const AssetHeroes* hero = ctx.content.FindHero(heroName);
  if (!hero) {
    engine::Log::Warning("Inventory scene: unknown hero \"" + heroName + "\"; the Knight is used");
    hero = ctx.content.FindHero("Knight");
  }

  Node* canvasNode = rt.CreateRoot("Canvas");
  canvasNode->SetTag("MainCanvas");
  canvasNode->transform.size = engine::Canvas::kReferenceSize;
  canvasNode->AddComponent<engine::Canvas>();

  auto* start = canvasNode->AddComponent<UnloadingHeroes>(records.plot, records.dataHero, records.dataInventory,
                                                         ctx.content.NullItem());
  start->fixsedHero = hero;
  auto* scene = canvasNode->AddComponent<InventoryScene>(ctx.content, records.dataInventory);

  Node* background = canvasNode->CreateChild("Background");
  background->transform.size = engine::Canvas::kReferenceSize;
  background->AddComponent<engine::Image>("panel_dark");

  Node* openerNode = canvasNode->CreateChild("InventoryOpener");
  openerNode->transform.size = engine::Canvas::kReferenceSize;
  // Switched off before the opener component is added, so its templates, audio and blackout can be
  // set before it first becomes active.
  openerNode->SetActive(false);
  auto* opener = openerNode->AddComponent<InventoryOpener>(records.plot);
  opener->audio = &ctx.services.audio;
  opener->template_Backpack = MakeBackpackTemplate(
      {records.dataInventory, records.dataCards, ctx.content.NullItem(), ctx.services.localization, &ctx.services.audio});
  // The template captures this shared environment, which keeps it alive for as long as copies can
  // be made.
  opener->template_SpellBook = MakeSpellBookViewTemplate(std::make_shared<const BattleEnvironment>(BattleEnvironment{
      records, ctx.content, ctx.services.random, ctx.services.prefs, ctx.services.localization, ctx.services.audio,
      ctx.services.files}));
  // Set after the component was added, since the opener node did not exist then; Start reads it
  // later.
  scene->opener = openerNode;

  // Shown under the window: open it again, or go back to the first scene.
  engine::Ref<Node> openerRef(openerNode);
  MenuButton(*canvasNode, "Btn_Inventory", {0.f, 120.f}, "Backpack")->onClick.AddListener([openerRef] {
    // The check leaves an already open inventory alone.
    if (openerRef && !openerRef->ActiveSelf()) openerRef->SetActive(true);
  });
  engine::Runtime* runtime = &rt;
  MenuButton(*canvasNode, "Btn_Back", {0.f, -80.f}, "Back")->onClick.AddListener([runtime] {
    runtime->LoadScene(scenes::kCharactersSelection);
  });
  // The window copy is a child of the opener, which is drawn after the buttons.
  openerNode->SetSiblingIndex(static_cast<int>(canvasNode->ChildCount()) - 1);

  // Built after the opener was moved to the end, so the fade becomes the last child and covers the
  // window as well. Built earlier, it would end up below it.
  opener->blackout = BuildQuickFade(*canvasNode);
}

}  // namespace

// Only the builder is registered here; nodes are made when the scene loads. The lambda refers to
// the context, which must live as long as the scene can be loaded.
void RegisterInventoryScene(GameContext& ctx) {
  ctx.runtime.RegisterScene(kInventorySceneName, [&ctx](engine::Runtime&) { BuildInventoryScene(ctx); });
}

}  // namespace game
