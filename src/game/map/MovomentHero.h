// The hero figure on the map and its walks: toward the tapped platform one platform per 0.25 s,
// choosing each step by the greedy rule, never through an enemy, ending walks that loop back
// (the visited list), and onto an enemy only with a damage card on the table (the Sharper
// excepted; otherwise a warning shows for 4 s). Its recorded position is what rooms react to.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Graphics.h"
#include "game/inventory/RunStartHooks.h"
#include "game/map/MapEnvironment.h"

namespace game {

class MovomentHero : public engine::Component, public IWalkingPictures {
 public:
  static constexpr double kStepSeconds = 0.25;
  static constexpr double kWarningSeconds = 4.0;
  static constexpr int kStepSounds = 9;

  explicit MovomentHero(MapEnv env);

  engine::Ref<engine::SpriteRenderer> rect;  // the figure's picture
  Vector2 heroPosition, movPosition, dynamicPositionForSprites;
  engine::Ref<engine::Node> startPlatform, gabPlatform, finishPlatform;
  std::vector<engine::Ref<engine::Node>> ListStartPlatform;
  bool isMov = false;
  engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 0.25f, 1.f);
  std::string NowSprite, Mov_Up_Right, Mov_Down_Right, Mov_Up_Left, Mov_Down_Left;
  float offsetX = 0.f, offsetY = 0.f;
  bool isWarning = false;
  engine::Ref<engine::Node> activWarnings;
  std::vector<engine::Ref<engine::Node>> oldPlatforms;

  void SetWalkingPictures(const WalkingPictures& pictures) override;
  std::vector<engine::Ref<engine::Node>> GetListPlatform(const engine::Node* platform) const;
  void ReturnPosHero();
  static float Distanse(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
  static float SearchMinValue(const std::vector<float>& values);
  void ChangeSprite();
  void PlaySound();
  bool CheckPlatform();
  bool CheckGabPlatform();
  // The hero has a card that deals damage among the six table places.
  bool HasDamageCard() const;
  // Puts the figure where the records say (after a battle moved it).
  void PlaceFigure(Vector2 p);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Pathfinding();
  engine::Routine MoveHero(Vector2 newPos);
  engine::Routine Warnings();
  Vector2 PositionOf(const engine::Node* platform) const;
  Vector2 FigurePosition() const;
  void RecordPlatforms();

  MapEnv env_;
};

}  // namespace game
