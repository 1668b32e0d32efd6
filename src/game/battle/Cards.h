// The card table's layout: lays the hero's cards (and the default card) and the enemy's cards,
// each made from its battle template, plays their fly-in, and lays the side's Weaken and Shock
// on freshly laid cards. Card copies are named "Card_" + their list index.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/AssetEffect.h"

namespace game {

class AssetItem;
class ParametersEffects;
class ScrollCards;

class Cards : public engine::Component {
 public:
  static constexpr float kRowStartX = -840.f;
  static constexpr float kFlyDistance = 2200.f;
  static constexpr float kEnemyRestOffset = 3170.f;
  static constexpr float kDefaultCardFewX = 1100.f;
  static constexpr float kDefaultCardManyX = 1640.f;
  static constexpr float kTableCentreX = 840.f;  // row x of the screen's middle at the rest position

  explicit Cards(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<engine::Node> _container;
  std::vector<engine::Prefab> heroPatterns;   // by IdxPatternCard; empty where no card uses the index
  std::vector<engine::Prefab> enemyPatterns;
  engine::Prefab templateDefaultCard;
  engine::AnimationCurve StartSpeedCards = engine::AnimationCurve::EaseOut(0.f, 0.f, 1.f, 1.f);
  std::vector<engine::Vec2> startPosCardsEnemy;
  std::vector<engine::Ref<engine::Node>> HeroCards, EnemyCards;
  engine::Ref<ScrollCards> scrollCards;
  engine::Ref<ParametersEffects> parametersEffects;
  engine::Ref<engine::Node> objDefaultCards;
  std::vector<bool> isCards;

  void TemplateDefaultCards(engine::Prefab pattern) { templateDefaultCard = std::move(pattern); }
  const std::vector<engine::Ref<engine::Node>>& AllHeroCards() const { return HeroCards; }
  const std::vector<engine::Ref<engine::Node>>& AllEnemyCards() const { return EnemyCards; }
  engine::Node* ObjDefaultCards() const { return objDefaultCards.Get(); }

  std::vector<engine::Ref<engine::Node>> Render(std::span<const AssetItem* const> items, engine::Node* container,
                                                std::span<const engine::Vec2> positions, bool isHero);
  void LoadCardsHero();
  // After 1 s, lays the enemy's cards at their real places.
  void LoadCardsEnemy();
  // Cards among the six table places.
  int GetNumberCards() const;
  engine::Node* SpawnDefaultCard();
  void EffectWeaken(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero);
  void EffectShock(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero);
  // Brings every card of the table lying under `folder` to the front in the table's order: the
  // hero's cards, the default card, the enemy's cards (after a card comes back from its flight).
  void BringTableToFront(engine::Node* folder);
  // How far the enemy's cards move sideways so the columns they take stand centred.
  float EnemyCentring(std::span<const AssetItem* const> items, std::span<const engine::Vec2> positions) const;

 protected:
  void OnEnable() override;

 private:
  void MarkCards(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero, EffectKind kind);
  void StartFlyIn(engine::Node* card, bool isHero);
  engine::Routine LoadEnemyLater();
  BattleEnv env_;
};

}  // namespace game
