/*
 * Checks how the enemy picks a card and a die, whether its turn goes on, and how the view scrolls
 * to the chosen card. A move starts with one random draw weighted by card worth and tries that
 * card with the highest die. If they do not fit, LongCheck goes through the cards by worth and
 * takes the smallest fitting die. The tests take these parts one by one, then together in
 * ChooseEnemyMove, with scripted draws fixing which card comes up first.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/services/Random.h"
#include "game/rules/EnemySearch.h"
#include "ScriptedRandom.h"

namespace game::rules {
namespace {

using test_support::ScriptedRandom;

// By default any die from 1 to 6 fits, so a test names only the limits it is about.
TableCard Card(int worth, int minDicey = 1, int maxDicey = 6, TypeCell type = TypeCell::All) {
  TableCard card;
  card.MinWorthCard = worth;
  card.minDicey = minDicey;
  card.maxDicey = maxDicey;
  card.typeCell = type;
  return card;
}

std::vector<Die> DiceOf(std::vector<int> values) {
  std::vector<Die> dice;
  for (std::size_t i = 0; i < values.size(); ++i) dice.push_back(Die{values[i], {}, static_cast<int>(i)});
  return dice;
}

// The expected factors equal count modulo maxValue, plus one. Count 2 of 5 gives 3, so worth 3
// becomes 9; count 5 of 5 gives 1; count 7 of 3 gives 2, so worth 2 becomes 4. A maxValue of 0
// needs its own case, as the modulo would divide by zero.
TEST(RulesCardWorth, ACountdownMultipliesTheBaseWorth) {
  struct Case {
    int worth;
    bool counter;
    int count, maxValue;
    float expected;
  };
  const Case cases[] = {
      {3, false, 7, 2, 3.0f}, {3, true, 2, 5, 9.0f}, {3, true, 5, 5, 3.0f},
      {2, true, 7, 3, 4.0f},  {2, true, 4, 0, 10.0f},  // no start value: count + 1
  };
  for (const Case& c : cases) {
    TableCard card = Card(c.worth);
    card.isCardCounter = c.counter;
    card.counter = {c.count, c.maxValue};
    EXPECT_EQ(CardWorth(card), c.expected) << c.worth << " " << c.count << "/" << c.maxValue;
  }
}

// The draw is compared with running shares in percent, and a draw equal to a share still belongs
// to that card: 25 takes card 0 and 26 takes card 1.
TEST(RulesCardSelection, DrawsEachCardByItsRunningShare) {
  const std::array<TableCard, 3> cards = {Card(1), Card(1), Card(2)};  // shares 25, 50, 100
  const SearchCard search(cards);
  EXPECT_EQ(search.sumScoresCards(), 4.0f);
  struct Case {
    int draw;
    std::size_t card;
  };
  for (Case c : {Case{0, 0}, Case{25, 0}, Case{26, 1}, Case{50, 1}, Case{51, 2}, Case{99, 2}}) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(search.CardSelection(random), c.card) << c.draw;
    EXPECT_EQ(random.ranges.front(), (std::pair<int, int>{0, 100}));
  }

  engine::Random seeded(42);
  std::array<int, 3> counts{};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[*search.CardSelection(seeded)];
  // Of the 100 possible draws, 0 to 25 are 26, 26 to 50 are 25 and 51 to 99 are 49. Hence 0.26,
  // 0.25 and 0.49 instead of an exact quarter, quarter and half.
  EXPECT_NEAR(counts[0] / double{draws}, 0.26, 0.015);
  EXPECT_NEAR(counts[1] / double{draws}, 0.25, 0.015);
  EXPECT_NEAR(counts[2] / double{draws}, 0.49, 0.015);
}

TEST(RulesCardSelection, NoCardsFailsAndZeroWorthsDrawTheFirstCard) {
  ScriptedRandom oneDraw({40});
  // One draw is used up even when there is no card to pick. Leaving it out would shift every later
  // draw of the same sequence.
  EXPECT_EQ(SearchCard(std::vector<TableCard>{}).CardSelection(oneDraw), std::nullopt);
  EXPECT_EQ(oneDraw.Left(), 0u);

  const std::array<TableCard, 2> worthless = {Card(0), Card(0)};
  ScriptedRandom random({0});
  EXPECT_EQ(SearchCard(worthless).CardSelection(random), 0u);
}

// MaxDicey gives a place, not a value: of the sixes at 2 and 4 it returns 2. The sort fits a
// scheme that swaps each place with any smaller later value at once: 4 2 4 1 becomes 2 4 4 1, then
// 1 4 4 2, then 1 2 4 4, which carries the first 4 to the end.
TEST(RulesSearchDice, HighestIsTheFirstOfTheHighestAndTheSortIsTheExchangeSort) {
  const std::vector<Die> dice = DiceOf({4, 2, 6, 4, 6, 1});
  const SearchDice search(dice);
  EXPECT_EQ(search.MaxDicey(), 2u);
  EXPECT_EQ(search.SizeDicey(), 6);
  // Equal values need not keep their order: (4a, 2, 4b, 1) sorts to (1, 2, 4b, 4a).
  EXPECT_EQ(SearchDice(DiceOf({4, 2, 4, 1})).SortDice(), (std::vector<std::size_t>{3, 1, 2, 0}));

  const SearchDice empty(std::vector<Die>{});
  EXPECT_EQ(empty.MaxDicey(), std::nullopt);
  EXPECT_EQ(empty.SizeDicey(), 0);
}

// A die must pass both tests: a 3 lies within 1 to 6 yet fails an even card. The type cast from 3
// refuses a 2 that is in range, so such a type does not act like All.
TEST(RulesFitRule, RangeAndValueClass) {
  struct Case {
    TableCard card;
    int value;
    bool fits;
  };
  const Case cases[] = {
      {Card(1, 1, 6, TypeCell::All), 6, true},  {Card(1, 1, 6, TypeCell::Even), 3, false},
      {Card(1, 4, 6, TypeCell::All), 3, false}, {Card(1, 1, 6, TypeCell::Odd), 5, true},
      {Card(1, 1, 3, TypeCell::All), 4, false}, {Card(1, 1, 6, static_cast<TypeCell>(3)), 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FastCheck(c.card, Die{c.value, {}, 0}), c.fits) << c.value;
}

// The result holds places in the lists passed in, not in the sorted order. In the first row card 0
// needs a 6 and fails, card 2 comes next by worth, and its smallest die is the 2 at index 0.
TEST(RulesLongCheck, TriesCardsFromTheHighestWorthWithTheirSmallestFittingDie) {
  struct Case {
    const char* name;
    std::vector<TableCard> cards;
    std::vector<int> dice;
    std::optional<std::pair<std::size_t, std::size_t>> chosen;  // card, die
  };
  const Case cases[] = {
      {"worths 3, 1, 2 are tried as 3, 2, 1", {Card(3, 6, 6), Card(1), Card(2)}, {2, 5}, {{2, 0}}},
      {"the highest worth wins when it fits", {Card(3), Card(1), Card(2)}, {2, 5}, {{0, 0}}},
      {"even 3..6 takes the first sorted 4", {Card(1, 3, 6, TypeCell::Even)}, {2, 4, 4, 5}, {{0, 1}}},
      {"among equal values the sort's first", {Card(1, 3, 6, TypeCell::Even)}, {4, 2, 4, 1}, {{0, 2}}},
      {"nothing fits", {Card(1, 1, 2)}, {5, 6}, std::nullopt},
      {"no dice", {Card(1)}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Die> dice = DiceOf(c.dice);
    const std::optional<CardAndDie> found = LongCheck(c.cards, dice);
    // This has to stop on a mismatch, because chosen is dereferenced below whenever a move was
    // found.
    ASSERT_EQ(found.has_value(), c.chosen.has_value());
    if (found) {
      EXPECT_EQ(found->card, c.chosen->first);
      EXPECT_EQ(found->die, c.chosen->second);
    }
  }
}

TEST(RulesEnemyMove, QuickTryWithTheHighestDieElseTheFullSearch) {
  // Drawn card takes 1..3, the highest die is a 6: the full search picks the other card.
  const std::vector<TableCard> cards = {Card(1, 1, 3), Card(1, 4, 6)};
  const std::vector<Die> dice = DiceOf({2, 6, 5});
  // Two equal worths give shares 50 and 100, so 10 draws card 0, which cannot take the 6. Card 0
  // could take the 2, yet card 1 is expected: between these equal worths the full search tries the
  // later card first.
  ScriptedRandom drawFirst({10});
  const EnemyMove full = ChooseEnemyMove(cards, dice, drawFirst);
  EXPECT_EQ(full.choice, EnemyChoice::Play);
  EXPECT_FALSE(full.quick);
  EXPECT_EQ(full.card, 1u);
  EXPECT_EQ(full.die, 2u);  // the smallest fitting die: the 5
  EXPECT_EQ(full.value, 5);

  // 80 lies above the first share of 50 and draws card 1. The 6 fits it, so the quick try plays
  // the highest die where the full search would have played the 5.
  ScriptedRandom drawSecond({80});
  const EnemyMove quick = ChooseEnemyMove(cards, dice, drawSecond);
  EXPECT_TRUE(quick.quick);
  EXPECT_EQ(quick.card, 1u);
  EXPECT_EQ(quick.die, 1u);
  EXPECT_EQ(quick.value, 6);

  // The even card from 3 to 6 against dice 2, 4, 4, 5: the 5 fails, a 4 is played.
  const std::vector<TableCard> even = {Card(1, 3, 6, TypeCell::Even)};
  // With a single card any draw picks it. The card that failed the quick try stays in the full
  // search, otherwise no 4 could be played.
  ScriptedRandom any({0});
  const EnemyMove four = ChooseEnemyMove(even, DiceOf({2, 4, 4, 5}), any);
  EXPECT_FALSE(four.quick);
  EXPECT_EQ(four.value, 4);

  ScriptedRandom noCards({0}), noDice({0});
  EXPECT_EQ(ChooseEnemyMove({}, dice, noCards).choice, EnemyChoice::NoCards);
  EXPECT_EQ(ChooseEnemyMove(cards, {}, noDice).choice, EnemyChoice::NoFit);
}

// No dice ends the turn whatever cards remain. With dice but no cards, only a life above 0 keeps
// it going, so 0 and the negative value both end it.
TEST(RulesEnemyTurn, ContinuesWhileDiceAndCardsRemainOrTheLastCardComesBack) {
  struct Case {
    int dice, cards, life;
    AfterPlay expected;
  };
  const Case cases[] = {
      {0, 3, 2, AfterPlay::EndTurn},  {2, 1, 0, AfterPlay::NextStep},
      {2, 0, 1, AfterPlay::NextStep},  // the last card has a use left and will be back
      {2, 0, 0, AfterPlay::EndTurn},  {2, 0, -1, AfterPlay::EndTurn},  // unlimited: ends
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContinueOrEnd(c.dice, c.cards, c.life), c.expected) << c.dice << c.cards << c.life;
  EXPECT_TRUE(EnemyTurnStops(0, 5));
  EXPECT_TRUE(EnemyTurnStops(5, -1));
  EXPECT_FALSE(EnemyTurnStops(1, 1));
}

// A positive scroll adds 520, the spacing of neighbours in these lists, and a negative one takes
// it away. The limit of two matters for 1250: it goes to 730 and back to 1250, and would swing to
// and fro without it.
TEST(RulesEnemyTurn, ScrollsByOneCardWidthAtMostTwice) {
  struct Case {
    std::vector<float> xs;
    std::size_t chosen;
    std::vector<float> scrolls;
  };
  const Case cases[] = {
      {{300, 820, 1340, 1860}, 0, {520, 520}},  // 300 -> 820 still out -> 1340
      {{1600, 300, 820, 1340}, 0, {-520}},      // 1600 -> 1080 in view
      {{560, 1080, 1600}, 0, {}},               // already in view
      {{1250, 1770, 2290}, 0, {-520, 520}},     // 730 is out and left of 845
      {{300, 820}, 0, {}},                      // two cards never scroll
  };
  for (const Case& c : cases) EXPECT_EQ(PlanScrolls(c.xs, c.chosen), c.scrolls) << c.xs[c.chosen];
  // Both limits are themselves refused: 540 fails where 541 passes, and 1115 fails.
  EXPECT_FALSE(CheckPosCard(540));
  EXPECT_TRUE(CheckPosCard(541));
  EXPECT_FALSE(CheckPosCard(1115));
}

}  // namespace
}  // namespace game::rules
