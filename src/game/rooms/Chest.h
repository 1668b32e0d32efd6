// The chest window: one card rises out of an open chest and the take button hands it to the
// hero (into the inventory, or the Enchantress's spell chest). The chest room and the mimic's
// delivery open it. The take button waits 1 s before it accepts a tap; a card that will find no
// free place says so before it is taken (it is lost then, as the window warns).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetItem.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class Chest : public engine::Component {
 public:
  static constexpr double kTakeGuardSeconds = 1.0;
  static constexpr double kCloseSeconds = 0.25;
  static constexpr double kRiseSeconds = 0.6;
  enum class Giver { Chest, Mimic };

  explicit Chest(RoomsEnv rooms) : rooms_(std::move(rooms)) {}

  engine::Ref<engine::Node> folderCard;
  engine::Ref<engine::Button> Btn_Take;
  engine::Ref<engine::Node> noRoomNotice;  // the card fits nowhere: it will be lost
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Node> glow;  // the light behind the card, turning slowly
  std::string titleChest = "A chest!", titleMimic = "The mimic's treasure";

  const AssetItem* card() const { return Card; }
  void card(const AssetItem* value) { Card = value; }

  // Shows the window with `card`; the chest room and the mimic's delivery call this.
  void Open(const AssetItem& newCard, Giver giver);
  // Shows Card in folderCard (and the no-room notice when it fits nowhere).
  void RenderCard();
  // The take button accepts taps after 1 s.
  void StartChest();
  // Bound to the take button: hands the card over and closes the window.
  void EndChest();
  bool TakeAccepted() const { return Btn_Take && Btn_Take->interactable; }
  bool Taking() const { return taking_; }
  bool WarnsNoRoom() const { return noRoomNotice && noRoomNotice->ActiveSelf(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine AtivationButton();
  engine::Routine DelayEnd(const AssetItem* given, bool toSpellBook);
  engine::Routine RiseCard(engine::Ref<engine::Node> view);
  void SetTakeAccepted(bool on);

  RoomsEnv rooms_;
  const AssetItem* Card = nullptr;
  bool taking_ = false;
  engine::RoutineHandle guard_;
};

}  // namespace game
