/*
 * Spends effect points on dice, cards and health. Points are taken through EffectState::Lay, and
 * the changes it returns are collected in order for the caller to show. The dice and card
 * procedures write marks straight into the caller's spans and return indices into them, so those
 * indices hold only while the caller keeps its order. Random picks go through DrawUnused, which
 * keeps them distinct, and ResolveCardHit joins TakeThorn to the health rules.
 */
#include "game/rules/EffectProcedures.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "game/rules/Amounts.h"

namespace game::rules {
namespace {

void LowerIfPresent(EffectState& holder, EffectKind kind, int by, std::vector<EffectChange>& changes) {
  // The test keeps an effect that is already spent from being laid again with a negative amount
  // and from adding an empty change.
  if (holder.Has(kind)) changes.push_back(holder.Lay(kind, by));
}

// Needs at least one unused entry, or the loop would never end; callers therefore hold their picks
// to the number of entries. Drawing again leaves each unused entry the same chance.
std::size_t DrawUnused(const std::vector<bool>& used, engine::IRandom& random) {
  const int count = static_cast<int>(used.size());
  int pick = random.Range(0, count);
  while (used[static_cast<std::size_t>(pick)]) pick = random.Range(0, count);
  return static_cast<std::size_t>(pick);
}

template <typename MarkCard>
CardMarking MarkCards(EffectState& holder, EffectKind kind, std::span<TableCard> cards,
                      engine::IRandom& random, MarkCard&& mark) {
  CardMarking result;
  const int count = static_cast<int>(cards.size());
  if (!holder.Has(kind) || count < 1) return result;
  std::vector<bool> used(cards.size(), false);
  // Weaken 5 on three cards: the first pass lays -2, which cuts both the count and the passes to
  // 3, and then each pass lays -1 on a different card. The cut also keeps DrawUnused from being
  // called once all cards are used.
  int passes = holder.Count(kind);
  for (int pass = 0; pass < passes; ++pass) {
    const std::size_t pick = DrawUnused(used, random);
    // Points beyond the number of cards are dropped, and the passes with them (in one change:
    // the count may be large).
    if (const int excess = holder.Count(kind) - count; excess > 0) {
      result.changes.push_back(holder.Lay(kind, -excess));
      passes -= excess;
    }
    result.marks.push_back(mark(pick));
    LowerIfPresent(holder, kind, -1, result.changes);
    used[pick] = true;
    if (count == 1 || !holder.Has(kind)) break;
  }
  return result;
}

}  // namespace

std::vector<std::size_t> FreezeOrder(std::span<const int> values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The result depends on these exact exchanges. For values 3, 1, 2 the order is 2, 0, 1 after the
  // first i, 0, 1, 2 after the second and 0, 2, 1 after the third, so the dice are taken as 3, 2,
  // 1.
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int remembered = values[order[i]];  // not re-read after an exchange
    for (std::size_t j = 0; j < order.size(); ++j)
      if (values[order[j]] < remembered) std::swap(order[i], order[j]);
  }
  return order;
}

DiceMarking ApplyFreeze(EffectState& holder, std::span<Die> dice) {
  DiceMarking result;
  if (!holder.Has(EffectKind::Freeze)) return result;
  // The order is settled from the rolled values before any die is turned into a 1.
  std::vector<int> values;
  values.reserve(dice.size());
  for (const Die& die : dice) values.push_back(die.value);
  const std::vector<std::size_t> order = FreezeOrder(values);
  const int passes = holder.Count(EffectKind::Freeze);
  // Freeze 5 on three dice gives three changes of -1 and then one of 3 - 5 = -2. With no dice the
  // single change takes everything.
  const int frozen = std::min<int>(passes, static_cast<int>(order.size()));
  for (int k = 0; k < frozen; ++k) {
    Die& die = dice[order[static_cast<std::size_t>(k)]];
    die.value = 1;
    die.marks.freeze = true;
    result.dice.push_back(order[static_cast<std::size_t>(k)]);
    LowerIfPresent(holder, EffectKind::Freeze, -1, result.changes);
  }
  // The points beyond the dice are spent too, in one change: one change a point would grow
  // with the value (a huge Freeze took gigabytes).
  if (passes > frozen) LowerIfPresent(holder, EffectKind::Freeze, frozen - passes, result.changes);
  return result;
}

DiceMarking ApplyFire(EffectState& holder, std::span<Die> dice, engine::IRandom& random) {
  DiceMarking result;
  if (!holder.Has(EffectKind::Fire)) return result;
  const int count = static_cast<int>(dice.size());
  if (count < holder.Count(EffectKind::Fire))
    result.changes.push_back(holder.Lay(EffectKind::Fire, count - holder.Count(EffectKind::Fire)));
  // Read after the cut and then held, because each pick lowers the count. Fire 4 on two dice is
  // first cut by 2, which leaves two picks; with no dice the cut takes it all and nothing is
  // drawn.
  const int picks = holder.Count(EffectKind::Fire);
  std::vector<bool> chosen(dice.size(), false);
  for (int p = 0; p < picks && p < count; ++p) {
    const std::size_t pick = DrawUnused(chosen, random);
    chosen[pick] = true;
    dice[pick].marks.fire = true;
    result.dice.push_back(pick);
    LowerIfPresent(holder, EffectKind::Fire, -1, result.changes);
  }
  return result;
}

SpawnMarking ApplySpawnMarks(EffectState& holder, int diceCount, Die& die) {
  SpawnMarking result;
  for (EffectKind kind : {EffectKind::Blind, EffectKind::Lock}) {
    if (!holder.Has(kind)) continue;
    (kind == EffectKind::Blind ? die.marks.blind : die.marks.lock) = true;
    (kind == EffectKind::Blind ? result.blind : result.locked) = true;
    const int count = holder.Count(kind);
    // Blind 5 with three dice is cut by 2 and then lowered by 1, leaving 2. With a dice count of 0
    // the cut removes the whole effect, yet the die keeps the mark it has just been given.
    if (diceCount < count) result.changes.push_back(holder.Lay(kind, diceCount - count));
    LowerIfPresent(holder, kind, -1, result.changes);
  }
  return result;
}

// Reading and clearing the mark together means a second call returns false, so one burn is
// reported once.
bool BurnOnUse(Die& die) {
  const bool burning = die.marks.fire;
  die.marks.fire = false;
  return burning;
}

CardMarking ApplyWeaken(EffectState& holder, std::span<TableCard> cards, engine::IRandom& random) {
  return MarkCards(holder, EffectKind::Weaken, cards, random, [&](std::size_t index) {
    TableCard& card = cards[index];
    CardMark mark{index, false, 0};
    // A card already weakened keeps its value and uses no further draw, though MarkCards still
    // spends the point.
    if (card.weakened) return mark;
    const int value = random.Range(0, 6) + 1;
    card.weakened = true;
    card.minDicey = value;
    card.maxDicey = value;
    mark.newlyMarked = true;
    mark.value = value;
    return mark;
  });
}

CardMarking ApplyShock(EffectState& holder, std::span<TableCard> cards, engine::IRandom& random) {
  return MarkCards(holder, EffectKind::Shock, cards, random, [&](std::size_t index) {
    TableCard& card = cards[index];
    // newlyMarked has to be read before the overlay flag is raised on the next line.
    CardMark mark{index, !card.shocked, 0};
    card.shocked = true;
    return mark;
  });
}

CurseCheck CheckCurse(EffectState& holder, bool isDefaultCard, engine::IRandom& random) {
  CurseCheck result;
  // No draw is made in these cases, so the random sequence stays where it was.
  if (isDefaultCard || !holder.Has(EffectKind::Curse)) return result;
  if (random.Range(0, 2) == 1) {
    result.outcome = CurseOutcome::Works;
    result.change = holder.Lay(EffectKind::Curse, -1);
  } else {
    result.outcome = CurseOutcome::Fails;
    result.change = holder.Lay(EffectKind::Curse, -holder.Count(EffectKind::Curse));
  }
  return result;
}

PoisonTick TickPoison(EffectState& holder, int hp) {
  PoisonTick tick;
  tick.health.hpBefore = hp;
  tick.health.hpAfter = hp;
  if (!holder.Has(EffectKind::Poison)) return tick;
  tick.ticked = true;
  // The damage is taken before the count falls: Poison 3 costs 3 and leaves 2. ResolveRawDamage is
  // not given the holder's effects, so dodge and defence have no part in it.
  tick.damage = holder.Count(EffectKind::Poison);
  tick.health = ResolveRawDamage(hp, tick.damage);
  tick.change = holder.Lay(EffectKind::Poison, -1);
  return tick;
}

// Without Thorn, `change` is left untouched, so the caller's own starting value remains.
int TakeThorn(EffectState& attacker, EffectChange* change) {
  if (!attacker.Has(EffectKind::Thorn)) return 0;
  const int thorn = attacker.Count(EffectKind::Thorn);
  const EffectChange removed = attacker.Lay(EffectKind::Thorn, -thorn);
  if (change != nullptr) *change = removed;
  return thorn;
}

CardHit ResolveCardHit(int n, EffectState& attacker, EffectState& target, int targetHp,
                       bool targetIsHero) {
  CardHit hit;
  // Thorn is spent before the target is looked at, so a dodged hit uses it up too. A hit of 3 with
  // Thorn 4 becomes 7, and AddAmounts holds the sum at kAmountLimit.
  hit.value = AddAmounts(n, TakeThorn(attacker, &hit.thornChange));
  hit.health = ResolveHit(targetHp, target, hit.value);
  if (targetIsHero) hit.abilityGain = hit.value;
  return hit;
}

std::optional<int> TakeFixedSpawn(EffectState& holder) {
  if (!holder.Has(EffectKind::FixedSpawnDice)) return std::nullopt;
  // The value must be read before Lay takes it away. Unlike TakeThorn, this does not hand the
  // removal's change to the caller.
  const int value = holder.Count(EffectKind::FixedSpawnDice);
  holder.Lay(EffectKind::FixedSpawnDice, -value);  // a second laying cancels the pending one
  return value;
}

}  // namespace game::rules
