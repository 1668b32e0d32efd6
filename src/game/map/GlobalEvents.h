// The level-up events over the map: a new die, a new spell slot (the Enchantress), the choice
// between two new cards, a new hero. Camera input is off from the moment an event shows until
// its closing starts; the events' object is shown only while one runs.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "game/map/MapEnvironment.h"

namespace game {

class GlobalEvents : public engine::Component {
 public:
  static constexpr int kSpellSlots = 4;

  explicit GlobalEvents(MapEnv env) : env_(std::move(env)) {}

  engine::Ref<engine::Node> eventNewDice, eventNewHero, eventNewCard, eventNewSpellSlot;
  engine::Ref<engine::Animator> Event_NewDice, Event_NewHero, Event_NewCard, Event_NewSpellSlot;
  engine::Ref<engine::Node> ForCard_1, ForCard_2, BtnTakeNewCard;
  engine::Ref<engine::Node> spriteHero;  // the new hero's picture
  std::vector<std::string> spriteHeroes;
  const AssetItem* card_1 = nullptr;
  const AssetItem* card_2 = nullptr;
  // The Enchantress's chosen card goes into her spell book through this window, when there is
  // one; without it the card is placed like any other.
  std::function<void(const AssetItem&)> openEnchantressChest;
  // Episode rules may dress a card shown in the new-card event (the Sharper's hidden descriptions).
  std::function<void(engine::Node& cardView)> dressCard;

  // Shows the events' object (this component's node).
  void Show();
  bool Running() const;
  void EventNewDice();
  void EventNewSpellSlot();
  void EventNewCard(const AssetItem* first, const AssetItem* second);
  void EventNewHero(int idxHero);
  void EndEventNewDice();
  void EndEventNewHero();
  void EndEventNewSpellSlot();
  void EndEventNewCard();
  // Moves the take button under one of the two cards (0 or 1): that card is the one taken.
  void ChooseCard(int which);
  engine::Node* RenderCard(const AssetItem& card, engine::Node& folder);

 private:
  void ShowEvent(const engine::Ref<engine::Node>& window);
  engine::Routine EndEvent(engine::Ref<engine::Node> window, double seconds);
  engine::Routine OpenChestEnchantress(const AssetItem* card);
  MapEnv env_;
};

}  // namespace game
