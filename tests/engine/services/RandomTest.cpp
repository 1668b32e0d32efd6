/*
 * Checks a seeded generator's contract: integer ranges leave out the upper bound, real ranges may
 * touch both ends, and equal seeds give equal draws. Every test seeds its own generators with
 * fixed numbers, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/services/Random.h"

namespace engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachBothEnds) {
    Random random(7);
    struct Case { int min, max; };
    // Case{-3, 3} has six values, -3 to 2, and Case{10, 11} only 10. With 5000 draws a value left
    // unseen by chance is practically impossible.
    for (Case c : {Case{1, 7}, Case{0, 2}, Case{-3, 3}, Case{10, 11}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed integer range gives back min.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, more than an int can hold.
        int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, RealRangesStayWithinBothEnds) {
    Random random(11);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        float value = random.Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
        float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequenceOnEveryBuild) {
    Random a(42), b(1);
    b.Seed(42);
    std::vector<int> dice;
    for (int i = 0; i < 12; ++i) {
        int roll = a.Range(1, 7);
        EXPECT_EQ(roll, b.Range(1, 7));
        dice.push_back(roll);
        // Mixing in a real draw checks that both kinds of call advance the two generators alike.
        // The dice listed below depend on it too.
        EXPECT_EQ(a.Value(), b.Value());
    }
    // Written out, so a change of generator (which would break replays of saved seeds) is noticed.
    EXPECT_EQ(dice, (std::vector<int>{1, 6, 5, 5, 5, 2, 5, 2, 4, 4, 2, 4}));
    a.Seed(42);
    EXPECT_EQ(a.Range(1, 7), 1);
}

}  // namespace
}  // namespace engine
