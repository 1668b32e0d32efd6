// What the status effects do at their moments: to a fresh roll (Freeze, Fire), to each spawned
// die (Blind, Lock), to a fresh deal (Weaken, Shock), to a card play (Curse), at the start of a
// turn (Poison) and to a card's hit (Thorn). Each returns what it marked and every effect change.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/services/Random.h"
#include "game/rules/BattlePieces.h"
#include "game/rules/EffectState.h"
#include "game/rules/Health.h"

namespace game::rules {

// Using a burning die costs its owner a hit of this size (through dodge and defence).
inline constexpr int kBurnDamage = 2;

struct DiceMarking {
  std::vector<std::size_t> dice;       // indices into the given dice that got the mark
  std::vector<EffectChange> changes;   // in order, for icons, sounds and visuals
};

// The order in which Freeze takes the dice: position -> index into `values` (child order).
// For each position i the die d standing there is compared, by its own value, with the die at
// every position j; a lower one changes places with whatever now stands at i.
std::vector<std::size_t> FreezeOrder(std::span<const int> values);
// After a random roll: the first Freeze-value dice in FreezeOrder become 1s with the freeze
// mark; the whole value is spent even when there are fewer dice.
DiceMarking ApplyFreeze(EffectState& holder, std::span<Die> dice);
// Right after Freeze: Fire-value distinct random dice burn (the value is first cut to the
// number of dice); one draw in [0, n) per pick, drawn again while it hits a chosen die.
DiceMarking ApplyFire(EffectState& holder, std::span<Die> dice, engine::IRandom& random);

struct SpawnMarking {
  bool blind = false;
  bool locked = false;  // the die cannot be dragged
  std::vector<EffectChange> changes;
};
// A die spawned for the holder begins moving into its slot: Blind and then Lock mark it while
// they last; each is first cut to the holder's dice count, then falls by 1.
SpawnMarking ApplySpawnMarks(EffectState& holder, int diceCount, Die& die);

// Taking a burning die into play: true when it burned; the mark is gone at once.
bool BurnOnUse(Die& die);

struct CardMark {
  std::size_t card = 0;      // index into the given cards
  bool newlyMarked = false;  // false when the card already carried the mark (the point is spent)
  int value = 0;             // Weaken: the one value the card now accepts
};
struct CardMarking {
  std::vector<CardMark> marks;
  std::vector<EffectChange> changes;
};
// After a deal: Weaken-value distinct random cards accept only one random value each; points
// beyond the number of cards are dropped. No cards: nothing happens and the value stays.
CardMarking ApplyWeaken(EffectState& holder, std::span<TableCard> cards, engine::IRandom& random);
// The same for Shock, whose mark only shows the card's shock overlay.
CardMarking ApplyShock(EffectState& holder, std::span<TableCard> cards, engine::IRandom& random);

enum class CurseOutcome { NotCursed, Works, Fails };
struct CurseCheck {
  CurseOutcome outcome = CurseOutcome::NotCursed;
  EffectChange change;
};
// A card of the holder is about to activate: with a curse, a draw in [0, 2) either lets it
// work (1, curse - 1) or makes it fail and lifts the whole curse (0). The default card is exempt.
CurseCheck CheckCurse(EffectState& holder, bool isDefaultCard, engine::IRandom& random);

struct PoisonTick {
  bool ticked = false;
  int damage = 0;
  HealthChange health;
  EffectChange change;
};
// Start of the holder's turn: raw damage equal to Poison, then Poison - 1.
PoisonTick TickPoison(EffectState& holder, int hp);

// The attacker's whole Thorn, removed; 0 without one. `change` receives the removal.
int TakeThorn(EffectState& attacker, EffectChange* change = nullptr);

struct CardHit {
  int value = 0;  // the hit after the attacker's Thorn
  EffectChange thornChange;
  HealthChange health;
  int abilityGain = 0;  // for the hero's ability bar, also when dodged or soaked
};
// A card's hit of `n`: the attacker's Thorn is added and removed, then the target's dodge,
// defence and HP; the hero as target charges the ability bar by the raised value.
CardHit ResolveCardHit(int n, EffectState& attacker, EffectState& target, int targetHp,
                       bool targetIsHero);

// The holder's spawn this turn: the pending fixed value, which is used up; none without one.
std::optional<int> TakeFixedSpawn(EffectState& holder);

}  // namespace game::rules
