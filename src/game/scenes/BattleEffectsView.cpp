/*
 * Builds the hidden nodes for the hit visuals and the effect description, then hands them to the
 * manager and the effect controller. Activating a visual's node plays its animation, and the node
 * deactivates itself at the end, so nothing else has to time it. Name, tint and picture are all
 * picked by the same enum value, so both tables must keep the order of HitVisualEffectType.
 */
#include "game/scenes/BattleEffectsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/battle/HitVisualEffectManager.h"
#include "game/battle/ParametersEffects.h"
#include "game/scenes/BattleLayout.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Each visual's tint: strikes warm, defence cool, each effect its own hue.
constexpr Color kVisualTint[rules::kHitVisualEffectTypeCount] = {
    Color::Hex(0xffe08a), Color::Hex(0xc9f26b), Color::Hex(0xc79bff), Color::Hex(0xff6b5a),
    Color::Hex(0x8fc8ff), Color::Hex(0x9a8f7a), Color::Hex(0xff8a2a), Color::Hex(0x79d96b),
    Color::Hex(0x3b3b4a), Color::Hex(0xbfeaff), Color::Hex(0x6fbf5a), Color::Hex(0xf7f36b),
    Color::Hex(0xb0b0b8), Color::Hex(0xe6f0ff), Color::Hex(0x8a3bb0), Color::Hex(0x6bff9a)};

// Strikes show the striking weapon (the Knight's sword, the Sharper's knife, the Enchantress's
// fireball, the enemy's claw) and a heal its potion; an effect's visual shows its icon.
constexpr const char* kVisualPicture[rules::kHitVisualEffectTypeCount] = {
    "icon_sword", "icon_knife", "icon_fireball", "icon_claw", "effect_defense", "effect_weaken", "effect_fire", "effect_poison",
    "effect_blind", "effect_freeze", "effect_thorn", "effect_shock", "effect_lock", "effect_dodges", "effect_curse",
    "icon_potion"};

// A visual stays up briefly once shown, then hides itself, ready to be restarted.
class HitVisualLife : public engine::Component {
 public:
  static constexpr float kSeconds = 0.6f;
 protected:
  // Every activation restarts the countdown and takes the current position as the centre of the
  // shake, so a visual has to be placed before it is activated.
  void OnEnable() override {
    left_ = kSeconds;
    home_ = node()->transform.position;
  }
  void Update() override {
    left_ -= runtime().time.deltaTime;
    // Halfway, with 0.3 s left, k is 0.5: the image is half transparent and the scale is 1 + 0.35
    // * 0.25 = 1.0875. The clamp keeps a long last frame from making k negative.
    const float k = std::max(0.f, left_ / kSeconds);  // 1 when shown, 0 when it hides
    if (auto* image = node()->GetComponent<engine::Image>()) image->color.a = k;
    // It lands with a pop and a shake, then settles as it fades.
    const float pop = 1.f + 0.35f * k * k;
    node()->transform.scale = {pop, pop};
    // Offset from home_ rather than from the current position, so the shake cannot drift; it
    // swings at most 14 units and narrows as k falls.
    node()->transform.position = home_ + engine::Vec2{std::sin(k * 40.f) * 14.f * k, 0.f};
    node()->transform.rotation = std::sin(k * 25.f) * 10.f * k;
    // By now k is 0, so scale and rotation are back at rest before the node is hidden.
    if (left_ <= 0.f) {
      node()->transform.position = home_;
      node()->SetActive(false);
    }
  }
 private:
  float left_ = kSeconds;
  engine::Vec2 home_;
};

}  // namespace

// Both parts are built inactive and stay invisible until their nodes are activated. The window's
// node tree holds the nodes, while the manager and the controller are only given references to
// them.
HitVisualEffectManager* BuildBattleEffectsView(Node& window, ParametersEffects& effects) {
  Node* holder = window.CreateChild("HitVisualEffects");
  Node* player = holder->CreateChild("PlayerPosition");
  // 120 above the hero's health bar, which puts the anchor at (0, -548).
  player->transform.position = layout::kHeroHpBar + Vec2{0.f, 120.f};
  Node* enemy = holder->CreateChild("EnemyPosition");
  enemy->transform.position = layout::kEnemyPicture;
  for (int i = 0; i < rules::kHitVisualEffectTypeCount; ++i) {
    const auto type = static_cast<rules::HitVisualEffectType>(i);
    Node* visual = holder->CreateChild(std::string(rules::HitVisualEffectTypeName(type)));
    visual->transform.size = {220.f, 220.f};
    auto* image = visual->AddComponent<engine::Image>(kVisualPicture[i], kVisualTint[i]);
    // Visuals appear over the battle window, so they must not catch touches meant for the elements
    // beneath.
    image->raycastTarget = false;
    visual->AddComponent<HitVisualLife>();
    visual->SetActive(false);
  }
  auto* manager = holder->AddComponent<HitVisualEffectManager>();
  manager->PlayerPosition = player;
  manager->EnemyPosition = enemy;
  // Looks each node up by the name it was created with, so the type names must differ from one
  // another for every slot to get its own visual. The nodes are already inactive here, and the
  // lookup has to find them all the same.
  for (int i = 0; i < rules::kHitVisualEffectTypeCount; ++i)
    manager->visuals[static_cast<std::size_t>(i)] =
        holder->Find(std::string(rules::HitVisualEffectTypeName(static_cast<rules::HitVisualEffectType>(i))));

  Node* description = window.CreateChild("Descriptions_Effect");
  description->transform.position = {0.f, 300.f};
  description->transform.size = {760.f, 220.f};
  description->AddComponent<engine::Image>("panel", Color::White().WithAlpha(0.92f))->raycastTarget = false;
  Node* textNode = description->CreateChild("Text");
  textNode->transform.size = {700.f, 180.f};
  auto* text = textNode->AddComponent<engine::Text>("", 38.f, Color::Hex(0xf2ede4));
  text->outline = Color::Black();
  description->SetActive(false);
  // The controller gets the panel and its text separately: the panel's node is what shows or hides
  // the window, and the text starts empty.
  effects.descriptions_Effect_obj = description;
  effects.descriptions_Effect_text = text;
  return manager;
}

}  // namespace game
