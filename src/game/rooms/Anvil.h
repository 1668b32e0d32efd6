// The anvil window: the six places of the hero's battle table as buttons; choosing one that
// holds a card shows the card on the left and its improved version on the right, both trembling
// faster and faster; the up button forges it: the old card slides away, the new one rises, is
// hammered, settles into the table place, and the anvil leaves the map. Without an improved
// version the up button does nothing; nothing takes input while the forge runs (8.3 s).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Curve.h"
#include "game/data/AssetItem.h"
#include "game/data/DataInventory.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class AnvilPlatform;

class Anvil : public engine::Component {
 public:
  static constexpr float kCardScale = 0.8f;
  static constexpr float kIconScale = 0.5f;
  static constexpr double kTrembleDelaySeconds = 0.2;
  static constexpr double kHammerSeconds = 1.5;
  static constexpr double kEndSeconds = 0.8;
  static constexpr double kCloseSeconds = 0.25;
  static constexpr engine::Vec2 kRiseTarget{0.f, 560.f};

  explicit Anvil(RoomsEnv rooms) : rooms_(std::move(rooms)) {}

  std::array<engine::Ref<engine::Node>, kTablePlaces> allCards;    // the icons in the place buttons
  std::array<engine::Ref<engine::Node>, kTablePlaces> allBtnCell;  // the place buttons, in table order
  engine::Prefab Card_Size1, Card_Size2;
  engine::Ref<engine::Node> containerForCard;
  engine::Ref<engine::Button> btn_Up, btn_Back;
  engine::Ref<engine::Animator> animBtn;
  engine::AnimationCurve curveImpulses = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  bool isImpulse = false;
  engine::Ref<engine::Node> nowCard, nowNextCard, NewIconCard;
  engine::Ref<engine::Node> noUpgradeNotice;  // shown on the right when the card has no improved version
  engine::Ref<engine::Node> hammer, sparks;   // the strikes of the forge
  float speedImpulse = 1.f;
  int nowIdx = -1;
  bool isActivationAnvil = false;

  AnvilPlatform* ObjAnvil() const;
  void ObjAnvil(AnvilPlatform* room);
  void RenderInventoryCards();
  // Bound to place button `idxBtn` (0 to 5).
  void Btn_Cell(int idxBtn);
  // Bound to the up button: forges the chosen card.
  void Btn_UpCard();
  // Bound to the back button.
  void Btn_Back();
  engine::Node* SpawnCard(const AssetItem& card, bool isPastCard);
  engine::Node* RenderNextCard();
  static void DicableComponentCard(engine::Node& card);
  void ActivImpulses(bool isStart, engine::Ref<engine::Node> card);
  // The card of the chosen place and its improved version; null when none.
  const AssetItem* ChosenCard() const;
  const AssetItem* ChosenNextCard() const;
  bool Forging() const { return forging_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Node* MakeIcon(const AssetItem& card, engine::Node& place);
  engine::Routine Ecerpt(engine::Ref<engine::Node> card);
  engine::Routine Impulses(engine::Ref<engine::Node> card, float x, float y);
  engine::Routine DestroyMainCard(engine::Ref<engine::Node> card);
  engine::Routine UpdateCard(engine::Ref<engine::Node> card);
  engine::Routine Strike();
  engine::Routine DelayEnd();
  engine::Routine Close();
  void SetInputs(bool on);
  void ClearIcons();

  RoomsEnv rooms_;
  engine::Ref<AnvilPlatform> objAnvil;
  bool forging_ = false;
  bool closing_ = false;
};

}  // namespace game
