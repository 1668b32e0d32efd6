// The spell chest: when the Enchantress gains a card, she assigns it to one of the six die values
// of her spell book (SET on an empty value, REPLACE on a taken one) or lets it go (skip).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/AssetSpecials.h"
#include "game/data/DataCards.h"
#include "game/data/DataInventory.h"

namespace engine {
class Animator;
class CanvasGroup;
class ILocalization;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class SpellBookChest : public engine::Component {
 public:
  static constexpr const char* kOpenReplace = "IconDiceSpell_OpenReplace";
  static constexpr const char* kCloseReplace = "IconDiceSpell_CloseReplace";
  static constexpr const char* kFadeState = "Fast_Blackout_Start";

  SpellBookChest(DataInventory& inventory, const DataCards& cards, const engine::ILocalization& localization)
      : dataInventory(inventory), dataCards(cards), localization_(localization) {}

  DataInventory& dataInventory;
  const DataCards& dataCards;
  const AssetItem* newCard = nullptr;
  int nowIdxSell = 0;  // the chosen die value - 1; kept from one opening to the next
  std::array<engine::Ref<engine::Image>, kSpellValues> allIconDice;
  std::array<engine::Ref<engine::Node>, kSpellValues> spellsForCard;  // the six spell entries
  std::array<engine::Ref<engine::Text>, kSpellValues> textSpells;
  std::array<engine::Ref<engine::Image>, kSpellValues> imageSpells;
  engine::Ref<engine::Node> folderNewCard, folderInventoryCard;
  engine::Ref<engine::Text> textBtnSet;
  engine::Ref<engine::Node> rectSpellBookCard;
  engine::Ref<engine::CanvasGroup> canvasReceivingNewSpell;
  engine::Ref<engine::Animator> mainAnim, blackout;
  engine::Ref<engine::Node> objWindow;

  // Set before the window opens (the map's new-card event, a chest).
  void SetNewCard(const AssetItem* card) { newCard = card; }
  // Shows the window for newCard.
  void Open();
  bool IsOpen() const;
  // Bound to the six die icons.
  void ActivationIconDice(int idxDice);
  void BtnSet();
  void BtnSkip();

 private:
  bool HasSpell(int idx) const;
  void ShowSpells();
  void ColourIcons();
  void ShowCard(engine::Node* folder, const AssetItem& card);
  engine::Routine SetSequence();
  engine::Routine Close();

  const engine::ILocalization& localization_;
  bool replaceShown_ = false;
  bool closing_ = false;
};

}  // namespace game
