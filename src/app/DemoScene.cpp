/*
 * Assembles a showcase scene in code: a small map in world units seen by its own camera, and a
 * canvas of panels, cards, dice, effect icons and bars. RegisterDemoScene hands BuildDemo to the
 * runtime, and BuildDemo creates the two root nodes and fills them through small helpers that
 * forward to game::ui. The motion comes from one component on the canvas node, which moves a die
 * and a bar fill through pointers that BuildDemo stores in it. Texts and bar levels are literals,
 * so a number and the bar beside it agree only because both were typed to match.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/Synth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/scenes/UiKit.h"

namespace app {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const Color kGold = Color::Hex(0xf0c870);
const Color kParchment = Color::Hex(0xf3e7cf);
const Color kInk = Color::Hex(0x140e0a, 0.9f);

// Returns the new node so that callers can nest further boxes in it or fetch its engine::Image, as
// the bars do.
Node* Box(Node* parent, const char* name, Vec2 position, Vec2 size, const std::string& sprite) {
  return game::ui::Panel(*parent, name, position, size, sprite);
}

// The style is filled by position, so the order inside the braces must follow the style struct's
// fields. kInk goes into every label.
void Label(Node* parent, const char* name, Vec2 position, Vec2 size, const std::string& s, float fontSize, Color color,
           bool bold = false, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
  game::ui::Label(*parent, name, position, size, s, {fontSize, color, bold, kInk, align});
}

// Gentle motion so screenshots and the window show rotation and changing fills.
class DemoMotion : public engine::Component {
 public:
  // Both pointers are borrowed and stay null until BuildDemo sets them; Update skips a null one.
  // Their targets sit under the same canvas node as this component.
  Node* spinningDie = nullptr;
  engine::Image* abilityFill = nullptr;

 protected:
  void Update() override {
    const auto t = static_cast<float>(runtime().time.time);
    // Swings 12 either side of 8, so the angle runs from -4 to 20.
    if (spinningDie) spinningDie->transform.rotation = 12.f * std::sin(t * 2.f) + 8.f;
    // Stays between 0.2 and 0.9, so the bar is never quite empty or full.
    if (abilityFill) abilityFill->fillAmount = 0.55f + 0.35f * std::sin(t * 0.8f);
  }
};

// The die is a child of the slot, and the slot a child of the card. An empty die name leaves the
// slot bare, as on Card_1.
void BuildCard(Node* parent, const char* name, Vec2 position, const std::string& frame, const std::string& title,
               const std::string& slot, const std::string& die, const std::string& description) {
  Node* card = Box(parent, name, position, {320, 440}, frame);
  Label(card, "Title", {0, 170}, {280, 60}, title, 40, kParchment, true);
  Node* s = Box(card, "Slot", {0, 20}, {150, 150}, slot);
  if (!die.empty()) Box(s, "Dicey", {0, 4}, {128, 128}, die);
  Label(card, "Description", {0, -140}, {270, 120}, description, 30, kParchment.WithAlpha(0.92f));
}

void BuildDemo(engine::Runtime& runtime) {
  // The map beneath the UI: platforms, rooms and the hero in world units.
  Node* world = runtime.CreateRoot("Map");
  Node* cameraNode = world->CreateChild("Main Camera");
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = 10.f;
  camera->background = Color::Hex(0x1c1a24);
  struct Spot {
    Vec2 at;
    const char* room;
  };
  // A null room gives a platform without a Room child. The order of entries matters, because it
  // numbers the platforms and the hero is placed by that number.
  const Spot spots[] = {{{-3.6f, 4.6f}, "room_chest"}, {{-1.2f, 5.6f}, nullptr}, {{1.2f, 4.8f}, "room_enemy"}, {{3.6f, 5.8f}, "room_shop"}};
  int order = 0;
  for (const Spot& s : spots) {
    Node* p = world->CreateChild("Platform_" + std::to_string(order));
    p->transform.position = s.at;
    p->transform.size = {2.4f, 1.5f};
    p->AddComponent<engine::SpriteRenderer>()->sprite = "platform";
    if (s.room) {
      Node* r = p->CreateChild("Room");
      r->transform.position = {0.f, 0.7f};
      r->transform.size = {1.3f, 1.3f};
      auto* sr = r->AddComponent<engine::SpriteRenderer>();
      sr->sprite = s.room;
      sr->sortingOrder = 1;
    }
    ++order;
  }
  // Platform_1 is the second spot, the one without a room, so the hero does not share a platform
  // with a room picture. The lookup needs at least two spots.
  Node* hero = world->FindDeep("Platform_1")->CreateChild("Hero");
  hero->transform.position = {0.f, 1.1f};
  hero->transform.size = {2.2f, 2.2f};
  auto* heroSprite = hero->AddComponent<engine::SpriteRenderer>();
  heroSprite->sprite = "hero_knight";
  heroSprite->sortingOrder = 2;

  Node* ui = runtime.CreateRoot("Canvas");
  ui->AddComponent<engine::Canvas>();
  // Created before the dice and the ability bar exist; its pointers are filled further down as
  // those are built.
  auto* motion = ui->AddComponent<DemoMotion>();

  Box(ui, "TitleBand", {0, 830}, {1000, 200}, "panel_dark");
  Label(ui, "Title", {0, 852}, {980, 110}, "Pips & Perils", 92, kGold, true);
  Label(ui, "Subtitle", {0, 772}, {980, 50}, "What the renderer draws: every kind of picture", 32, kParchment.WithAlpha(0.85f));

  // Enemy strip across the map's lower edge.
  Node* enemy = Box(ui, "EnemyPanel", {0, 270}, {1000, 170}, "panel");
  Box(enemy, "Figure", {-400, 0}, {150, 150}, "enemy_cave_troll");
  Label(enemy, "Name", {-160, 40}, {300, 50}, "Cave Troll", 40, kParchment, true, engine::TextAlign::MiddleLeft);
  Node* bar = Box(enemy, "Bar", {-30, -30}, {540, 44}, "bar_back");
  // The fill has the full size of its bar, and fillAmount sets the share shown: 13 / 21 is about
  // 0.62.
  auto* hp = Box(bar, "Fill", {0, 0}, {540, 44}, "bar_fill_hp")->GetComponent<engine::Image>();
  hp->type = engine::ImageType::Filled;
  hp->fillAmount = 0.62f;
  Label(bar, "Value", {0, 0}, {540, 44}, "13 / 21", 30, Color::White(), true);
  Box(enemy, "Die_A", {330, 0}, {110, 110}, "dice_enemy_4");
  Box(enemy, "Die_B", {430, 0}, {110, 110}, "dice_enemy_6");

  BuildCard(ui, "Card_0", {-190, -10}, "card_attack", "Sword", "slot_odd", "dice_5", "Deal the die's value as damage");
  BuildCard(ui, "Card_1", {190, -10}, "card_heal", "Herbs 🌿", "slot_even", "", "Лечит на значение кубика");

  // The dice pool: one frozen, one burning, one slowly turning.
  Node* pool = Box(ui, "DicePool", {0, -340}, {1000, 190}, "panel_dark");
  for (int v = 1; v <= 6; ++v) {
    // Node names count from 0 but sprites from 1: v = 1 gives Dicey_0 with dice_1 at x = -400, and
    // v = 6 gives Dicey_5 with dice_6 at x = 400.
    Node* d = Box(pool, ("Dicey_" + std::to_string(v - 1)).c_str(), {-400.f + 160.f * static_cast<float>(v - 1), 0}, {132, 132},
                  "dice_" + std::to_string(v));
    if (v == 2) Box(d, "Mark", {0, 0}, {132, 132}, "mark_freeze");
    if (v == 4) Box(d, "Mark", {0, 0}, {132, 132}, "mark_fire");
    if (v == 6) Box(d, "Mark", {0, 0}, {132, 132}, "mark_lock");
    if (v == 3) motion->spinningDie = d;
  }

  // Effects on the hero, in two rows of six.
  const char* effects[] = {"effect_defense", "effect_weaken", "effect_fire",  "effect_poison", "effect_blind", "effect_freeze",
                           "effect_thorn",   "effect_shock",  "effect_lock",  "effect_dodges", "effect_curse", "effect_fixed_dice"};
  // The bound must match the length of effects. The remainder picks the column and the quotient
  // the row: i = 7 lands at x = -225, y = -605 with the count 4.
  for (int i = 0; i < 12; ++i) {
    const float x = -375.f + 150.f * static_cast<float>(i % 6);
    const float y = -500.f - 105.f * static_cast<float>(i / 6);
    Node* e = Box(ui, effects[i], {x, y}, {92, 92}, effects[i]);
    Label(e, "Count", {34, -30}, {60, 40}, std::to_string(1 + i % 4), 30, Color::White(), true);
  }

  // The hero's bars and the end-of-turn button.
  Node* heroBar = Box(ui, "HeroHP", {-100, -745}, {520, 52}, "bar_back");
  auto* heroHp = Box(heroBar, "Fill", {0, 0}, {520, 52}, "bar_fill_hp")->GetComponent<engine::Image>();
  heroHp->type = engine::ImageType::Filled;
  heroHp->fillAmount = 0.8f;
  Label(heroBar, "Value", {0, 0}, {520, 52}, "HP 16 / 20", 32, Color::White(), true);
  Node* ability = Box(ui, "Ability", {-100, -808}, {520, 36}, "bar_back");
  // No fillAmount is set here, since DemoMotion writes it on each Update.
  motion->abilityFill = Box(ability, "Fill", {0, 0}, {520, 36}, "bar_fill_ability")->GetComponent<engine::Image>();
  motion->abilityFill->type = engine::ImageType::Filled;
  Box(ui, "HeroFace", {-450, -776}, {140, 140}, "hero_knight");
  Node* button = Box(ui, "Btn_EndOfTurn", {330, -776}, {300, 130}, "button_green");
  Label(button, "Text", {0, 6}, {280, 100}, "End turn", 44, Color::White(), true);
  Label(ui, "Footer", {0, -900}, {1000, 40}, "Coins 120 🪙   XP 35   Level 3 ⭐", 30, kGold);
}

}  // namespace

void RegisterDemoScene(AppContext& context) {
  context.runtime.RegisterScene("Demo", BuildDemo);
}

}  // namespace app
