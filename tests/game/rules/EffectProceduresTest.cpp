/*
 * Checks the rules that turn a side's stacked effects into marks on dice and cards, failed plays
 * and damage. Each test lays an effect on an EffectState, runs one procedure, then reads both the
 * marked dice or cards and what is left of the effect. Where the exact picks matter, a
 * ScriptedRandom feeds the procedure listed draws and records the ranges it was asked for, so
 * those scripts depend on the number and order of draws. A seeded engine::Random serves where only
 * the count of marks is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/services/Random.h"
#include "game/rules/EffectProcedures.h"
#include "ScriptedRandom.h"

namespace game::rules {
namespace {

using test_support::ScriptedRandom;

// The last field numbers the dice by their place. The empty braces leave the marks at their
// defaults, so a mark found afterwards came from the procedure under test.
std::vector<Die> DiceOf(std::vector<int> values) {
  std::vector<Die> dice;
  for (std::size_t i = 0; i < values.size(); ++i) dice.push_back(Die{values[i], {}, static_cast<int>(i)});
  return dice;
}

std::vector<int> ValuesOf(const std::vector<Die>& dice) {
  std::vector<int> values;
  for (const Die& die : dice) values.push_back(die.value);
  return values;
}

// FreezeOrder returns indexes, not values, so the lambda reads the values back through them. The
// order is not a plain descending sort: from 6 down to 1 it puts the 2 ahead of the 3. Replacing
// it with a library sort would change which die Freeze 4 takes.
TEST(RulesFreeze, OrdersTheDiceByItsExchangeProcedure) {
  const auto valuesInOrder = [](std::vector<int> values) {
    std::vector<int> ordered;
    for (std::size_t index : FreezeOrder(values)) ordered.push_back(values[index]);
    return ordered;
  };
  EXPECT_EQ(valuesInOrder({6, 5, 4, 3, 2, 1}), (std::vector<int>{6, 5, 4, 2, 3, 1}));
  EXPECT_EQ(valuesInOrder({1, 2, 3}), (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(FreezeOrder(std::vector<int>{}).empty());
}

TEST(RulesFreeze, TurnsTheFirstDiceOfThatOrderIntoOnesAndSpendsTheWholeValue) {
  struct Case {
    int freeze;
    std::vector<int> before, after;
  };
  const Case cases[] = {
      {2, {6, 5, 4, 3, 2, 1}, {1, 1, 4, 3, 2, 1}},
      {4, {6, 5, 4, 3, 2, 1}, {1, 1, 1, 3, 1, 1}},  // 6, 5, 4 and then the 2
      {5, {2, 6, 3}, {1, 1, 1}},                    // more Freeze than dice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeze);
    EffectState holder;
    holder.Lay(EffectKind::Freeze, c.freeze);
    std::vector<Die> dice = DiceOf(c.before);
    const DiceMarking marking = ApplyFreeze(holder, dice);
    EXPECT_EQ(ValuesOf(dice), c.after);
    EXPECT_EQ(marking.dice.size(), std::min<std::size_t>(static_cast<std::size_t>(c.freeze), dice.size()));
    for (std::size_t index : marking.dice) EXPECT_TRUE(dice[index].marks.freeze);
    EXPECT_FALSE(holder.Has(EffectKind::Freeze));
    // One change a frozen die, and the points beyond the dice in one more.
    const std::size_t frozen = std::min<std::size_t>(static_cast<std::size_t>(c.freeze), dice.size());
    // Freeze 2 on six dice reports 2 changes. Freeze 5 on three dice reports 3 + 1 = 4, the two
    // spare points going together.
    EXPECT_EQ(marking.changes.size(), frozen + (static_cast<std::size_t>(c.freeze) > frozen ? 1 : 0));
  }
  // The 1 that Freeze 4 skips keeps no mark, the frozen 2 carries one.
  EffectState holder;
  // Values alone cannot tell the skipped 1 at index 5 from a frozen die, since both read 1
  // afterwards. Only the marks show that index 4 was taken.
  holder.Lay(EffectKind::Freeze, 4);
  std::vector<Die> dice = DiceOf({6, 5, 4, 3, 2, 1});
  ApplyFreeze(holder, dice);
  EXPECT_TRUE(dice[4].marks.freeze);
  EXPECT_FALSE(dice[5].marks.freeze);
  EXPECT_FALSE(dice[3].marks.freeze);
}

// Fire 5 on three dice is cut to 3 because a die burns once at most. Without the cut, a fourth
// pick would find no unburnt die to settle on.
TEST(RulesFire, BurnsDistinctDiceAndIsCutToTheDiceCount) {
  EffectState holder;
  holder.Lay(EffectKind::Fire, 5);
  std::vector<Die> dice = DiceOf({3, 3, 3});
  // Picks 2, then 2 again (drawn anew), 0, then 0 and 2 again before 1.
  ScriptedRandom random({2, 2, 0, 0, 2, 1});
  const DiceMarking marking = ApplyFire(holder, dice, random);
  EXPECT_EQ(marking.dice, (std::vector<std::size_t>{2, 0, 1}));
  for (const Die& die : dice) EXPECT_TRUE(die.marks.fire);
  EXPECT_FALSE(holder.Has(EffectKind::Fire));
  // An empty script shows that all six draws were taken, the three repeats included.
  EXPECT_EQ(random.Left(), 0u);
  // The range runs from 0 to 3 with the upper end excluded, on redraws too. Burnt dice stay in the
  // pool and are drawn past, not removed from it.
  for (auto range : random.ranges) EXPECT_EQ(range, (std::pair<int, int>{0, 3}));

  EffectState partial;
  partial.Lay(EffectKind::Fire, 2);
  std::vector<Die> six = DiceOf({1, 2, 3, 4, 5, 6});
  engine::Random seeded(3);
  EXPECT_EQ(ApplyFire(partial, six, seeded).dice.size(), 2u);
  // Counting the marks as well as the returned indexes shows that the two picks were different
  // dice.
  EXPECT_EQ(std::count_if(six.begin(), six.end(), [](const Die& d) { return d.marks.fire; }), 2);

  Die burning{4, {.fire = true}, 0};
  // The first use reports the burn and the second does not, so one mark counts for one use.
  EXPECT_TRUE(BurnOnUse(burning));
  EXPECT_FALSE(BurnOnUse(burning));
}

// The cut has to come before the first point is taken. Without it Blind 5 would stand at 2 after
// three dice and would blind the fourth as well, which is why one die more than diceCount is
// spawned. Lock 2 is already below 3, so it only counts down.
TEST(RulesSpawnMarks, BlindAndLockAreCutToTheDiceCountThenFallPerDie) {
  EffectState hero;
  hero.Lay(EffectKind::Blind, 5);
  hero.Lay(EffectKind::Lock, 2);
  const int diceCount = 3;
  std::vector<int> blindAfter, lockAfter;
  std::vector<Die> spawned(4);
  for (Die& die : spawned) {
    ApplySpawnMarks(hero, diceCount, die);
    blindAfter.push_back(hero.Count(EffectKind::Blind));
    lockAfter.push_back(hero.Count(EffectKind::Lock));
  }
  EXPECT_EQ(blindAfter, (std::vector<int>{2, 1, 0, 0}));  // 5 cut to 3, then 1 per die
  EXPECT_EQ(lockAfter, (std::vector<int>{1, 0, 0, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(spawned[static_cast<std::size_t>(i)].marks.blind) << i;
  EXPECT_FALSE(spawned[3].marks.blind);  // a later die that turn
  EXPECT_TRUE(spawned[1].marks.lock);
  EXPECT_FALSE(spawned[2].marks.lock);
}

// Ten points on six cards make six passes, and the other four points go with the effect. A seventh
// pass would have no unused card left to draw.
TEST(RulesWeaken, TenOnSixCardsWeakensEveryCardToItsOwnValueAndEnds) {
  EffectState holder;
  holder.Lay(EffectKind::Weaken, 10);
  std::vector<TableCard> cards(6);
  // Each pass draws a card (again while it is used) and then the card's value.
  ScriptedRandom random({4, 0, 4, 1, 5, 1, 2, 2, 2, 0, 4, 0, 5, 1, 5, 4, 3, 0});
  const CardMarking marking = ApplyWeaken(holder, cards, random);
  EXPECT_EQ(random.Left(), 0u);
  ASSERT_EQ(marking.marks.size(), 6u);
  // By pass, the draws are 4 with 0; 4 again, then 1 with 5; 1 again, then 2 with 2; 2 again, then
  // 0 with 4; 0 again, then 5 with 1; 5 and 4 again, then 3 with 0. The card's value is the second
  // number plus one, so 0 gives 1 and 5 gives 6.
  const std::vector<std::pair<std::size_t, int>> expected = {{4, 1}, {1, 6}, {2, 3}, {0, 5}, {5, 2}, {3, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CardMark& mark = marking.marks[i];
    EXPECT_EQ(mark.card, expected[i].first);
    EXPECT_EQ(mark.value, expected[i].second);
    const TableCard& card = cards[mark.card];
    EXPECT_TRUE(card.weakened);
    // Equal bounds leave the card open to a single die value.
    EXPECT_EQ(card.minDicey, mark.value);
    EXPECT_EQ(card.maxDicey, mark.value);
  }
  EXPECT_FALSE(holder.Has(EffectKind::Weaken));
}

TEST(RulesWeaken, AnAlreadyWeakenedCardSpendsThePointAndNoCardsLeaveTheValue) {
  EffectState holder;
  holder.Lay(EffectKind::Weaken, 2);
  std::vector<TableCard> none;
  ScriptedRandom noDraws;
  // With no cards nothing is drawn and both points stay for later. That differs from having fewer
  // cards than points, where the surplus is lost.
  EXPECT_TRUE(ApplyWeaken(holder, none, noDraws).marks.empty());
  EXPECT_EQ(holder.Count(EffectKind::Weaken), 2);

  std::vector<TableCard> cards(3);
  cards[1].weakened = true;
  cards[1].minDicey = cards[1].maxDicey = 4;
  ScriptedRandom random({1, 2, 0});  // card 1 (no value drawn), card 2 and its value
  const CardMarking marking = ApplyWeaken(holder, cards, random);
  ASSERT_EQ(marking.marks.size(), 2u);
  // The card that was weakened before still gets an entry in marks, told apart by newlyMarked, and
  // keeps its 4. Code that reads the marks cannot take each entry for a fresh change.
  EXPECT_FALSE(marking.marks[0].newlyMarked);
  EXPECT_EQ(cards[1].minDicey, 4);
  EXPECT_EQ(cards[2].maxDicey, 1);
  EXPECT_FALSE(cards[0].weakened);
  EXPECT_FALSE(holder.Has(EffectKind::Weaken));
}

// Two cards take a point each and the third point is lost, so the result is the same whatever the
// seed draws.
TEST(RulesShock, MarksDistinctCardsAndDropsPointsBeyondThem) {
  EffectState holder;
  holder.Lay(EffectKind::Shock, 3);
  std::vector<TableCard> cards(2);
  engine::Random random(9);
  const CardMarking marking = ApplyShock(holder, cards, random);
  EXPECT_EQ(marking.marks.size(), 2u);
  EXPECT_TRUE(cards[0].shocked && cards[1].shocked);
  EXPECT_FALSE(holder.Has(EffectKind::Shock));
}

// A draw of 1 lets the play work and costs one point, 3 to 2. A draw of 0 fails the play and
// removes all the points at once, 3 to 0. The NotCursed rows have empty scripts because no draw
// may be made for them.
TEST(RulesCurse, EachPlayWorksAndLowersItOrFailsAndLiftsIt) {
  struct Case {
    int curse;
    bool isDefault;
    std::vector<int> draws;
    CurseOutcome outcome;
    int curseAfter;
  };
  const Case cases[] = {
      {3, false, {1}, CurseOutcome::Works, 2},
      {1, false, {1}, CurseOutcome::Works, 0},
      {3, false, {0}, CurseOutcome::Fails, 0},
      {3, true, {}, CurseOutcome::NotCursed, 3},  // the default card is never affected
      {0, false, {}, CurseOutcome::NotCursed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.curse << (c.isDefault ? " default" : ""));
    EffectState holder;
    holder.Lay(EffectKind::Curse, c.curse);
    ScriptedRandom random(c.draws);
    EXPECT_EQ(CheckCurse(holder, c.isDefault, random).outcome, c.outcome);
    EXPECT_EQ(holder.Count(EffectKind::Curse), c.curseAfter);
    EXPECT_EQ(random.Left(), 0u);
    for (auto range : random.ranges) EXPECT_EQ(range, (std::pair<int, int>{0, 2}));
  }
}

// The damage is the count before it falls: 2, 1, then 0, so health goes 10, 8, 7, 7. Dodges and
// Defense are laid to show that poison neither heeds them nor uses them up.
TEST(RulesPoison, TicksRawDamageThenFallsAndCanKill) {
  EffectState enemy;
  enemy.Lay(EffectKind::Poison, 2);
  enemy.Lay(EffectKind::Dodges, 1);
  enemy.Lay(EffectKind::Defense, 5);
  int hp = 10;
  std::vector<int> damage;
  for (int turn = 0; turn < 3; ++turn) {
    const PoisonTick tick = TickPoison(enemy, hp);
    damage.push_back(tick.damage);
    hp = tick.health.hpAfter;
  }
  EXPECT_EQ(damage, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(hp, 7);
  EXPECT_EQ(enemy.Count(EffectKind::Dodges), 1);
  EXPECT_EQ(enemy.Count(EffectKind::Defense), 5);
  EXPECT_FALSE(enemy.Has(EffectKind::Poison));

  EffectState hero;
  hero.Lay(EffectKind::Poison, 3);
  // Health 2 less 3 is held at 0, and the count still falls from 3 to 2 on a fatal tick.
  const PoisonTick fatal = TickPoison(hero, 2);
  EXPECT_TRUE(fatal.health.died);
  EXPECT_TRUE(fatal.health.endingStarts);
  EXPECT_EQ(fatal.health.hpAfter, 0);
  EXPECT_EQ(hero.Count(EffectKind::Poison), 2);
}

}  // namespace
}  // namespace game::rules
