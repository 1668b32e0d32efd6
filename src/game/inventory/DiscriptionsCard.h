// The card description window: a large view of one card flies into a panel (from above into
// "Panel_Top", from below into any other), rocks gently until closed, then flies out and the
// panel hides. The inventory, the spell book and the shop hand it a card and a panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"
#include "game/data/AssetItem.h"
#include "game/data/DataCards.h"

namespace engine {
class ILocalization;
}

namespace game {

class DiscriptionsCard : public engine::Component {
 public:
  static constexpr const char* kTopPanelName = "Panel_Top";
  static constexpr float kOutsideY = 1900.f;  // where a view comes from and goes to
  static constexpr float kRestY = 500.f;      // where it rests
  static constexpr float kTallCardScale = 0.8f;
  static constexpr float kRockDegrees = 4.f;
  static constexpr float kCloseSeconds = 0.6f;

  DiscriptionsCard(const DataCards& cards, const engine::ILocalization& localization)
      : dataCards(cards), localization_(localization) {}

  const DataCards& dataCards;
  // Movement and rocking easing over one second.
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::Node> panel;
  const AssetItem* itemCard = nullptr;
  engine::Ref<engine::Node> nowCard;  // the view shown now

  engine::Node* Panel() const { return panel.Get(); }
  void Panel(engine::Node* value) { panel = value; }
  const AssetItem* Item() const { return itemCard; }
  void Item(const AssetItem* value) { itemCard = value; }

  // Shows itemCard in panel (which the caller has made visible).
  void StartDiscriptions();
  // Sends the view away; 0.6 s later the panel is emptied and hidden.
  void EndDiscriptions();

 private:
  engine::Routine Move(engine::Ref<engine::Node> view, float targetY);
  engine::Routine Rock(engine::Ref<engine::Node> view);
  engine::Routine Close(engine::Ref<engine::Node> closingPanel);
  bool IsTop(const engine::Node* onPanel) const;
  static void RemoveViews(engine::Node& fromPanel);

  const engine::ILocalization& localization_;
  engine::RoutineHandle move_;
  engine::RoutineHandle rock_;
  engine::RoutineHandle close_;
};

}  // namespace game
