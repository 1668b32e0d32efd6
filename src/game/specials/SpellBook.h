// The Enchantress's spell book: six spells, one per die value (bag places 0 to 5, the first
// mirroring the first table place), four slots and a drop cell. A die cast into the book is spent
// for the spell of its value, which the player puts into a free slot as a live card played like
// any table card; an improved slot gives the spell's improved version. The slots' cards are
// remembered by name while the battle lasts and put back each time the book is laid, and spell 1
// fills the second slot when it is empty. The throw control throws a random die at the enemy.
// Without the throw control (the inventory's view) the book only shows the six spells.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/AssetSpecials.h"
#include "game/specials/SaveSystemForSpellBookCard.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class Battle;
class Cards;
class Dicey;
class DragDropForBattle;
class ScrollCards;
class SpellBookCell;
class UICounter;
class WinSetCardForSpellBookSlot;

class SpellBook : public engine::Component {
 public:
  static constexpr float kThrowLockSeconds = 2.5f;

  explicit SpellBook(BattleEnv env);

  std::array<const AssetItem*, kSpellValues> cards{};
  // Each slot holds one fixed child (its holder, where a faint copy of its last card rests); a
  // slot is empty when that is its only child, and the live card is its second child.
  std::array<engine::Ref<engine::Node>, kSpellSlots> rectSpellSlots;
  std::array<bool, kSpellSlots> improvedSpellSlot{};
  std::array<engine::Ref<engine::Image>, kSpellValues> imageSpells;
  std::array<engine::Ref<engine::Text>, kSpellValues> textSpells;
  std::array<engine::Ref<engine::Image>, kSpellSlots> imageSpellSlots;
  std::string upSpellSlot = "cell_high";  // an improved slot's background
  std::string emptySpell = "slot_all";    // the picture of a die value without a spell
  engine::Ref<engine::Button> btnThrowDice;  // absent in the inventory's view
  engine::Ref<engine::Node> SpesialTable;    // the book's panel laid on the card table
  engine::Ref<SpellBookCell> spellBookCell;
  engine::Ref<WinSetCardForSpellBookSlot> winSetCard;
  SaveSystemForSpellBookCard saveSystem;
  engine::Ref<Cards> scriptCard;
  engine::Ref<Dicey> scriptDice;
  engine::Ref<UICounter> uiCounterBattle;
  engine::Ref<ScrollCards> scrollCards;
  engine::Ref<Battle> battle;
  std::string throwSound = "spellbook_throw";

  const std::array<engine::Ref<engine::Node>, kSpellSlots>& SpellBookSlots() const { return rectSpellSlots; }
  const std::array<const AssetItem*, kSpellValues>& SpellBookCards() const { return cards; }
  const std::array<bool, kSpellSlots>& ImprovedSpellSlots() const { return improvedSpellSlot; }

  // A die cast into the book. False (the die stays in play) when no slot is free or its value
  // has no spell.
  bool ActivationSpell(DragDropForBattle& die);
  // Bound to the throw control.
  void ThrowDice();
  // A live copy of the card's battle template glides into the slot; every slot is saved.
  void RenderCard(const AssetItem& card, int slot);
  // First empty slot, or -1.
  int SearchCleanSpellSlot() const;
  // Spell 1 into the second slot when that slot is empty.
  void SpawnDefaultCard();
  bool SlotEmpty(int slot) const;
  // The definition of the live card in a slot, or null.
  const AssetItem* SlotCard(int slot) const;
  std::string SpellName(const AssetItem& card) const;
  bool HasSpell(int value) const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FindBattle();
  void ShowSpells();
  void ShowImprovements();
  SaveSystemForSpellBookCard::Slots LiveSlots() const;
  engine::Routine SetUpTable();
  engine::Routine Glide(engine::Ref<engine::Node> card);
  engine::Routine FaintCopyLater(const AssetItem* card, int slot);
  engine::Routine Pulse(int spell);
  engine::Routine Throw(engine::Ref<engine::Node> die, int damage);
  engine::Routine UnlockThrowLater(float seconds);

  BattleEnv env_;
  bool started_ = false;
  bool battleBook_ = false;  // laid on a battle's table (the throw control existed)
};

}  // namespace game
