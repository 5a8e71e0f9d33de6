/*
 * Checks that seeded draws can be repeated and stay in range, and that the global EngineRandom can
 * be redirected. EngineRandom forwards to one shared source, which ScopedRandomSource swaps for
 * the length of a scope.
 */
#include "base/EngineRandom.h"

#include <gtest/gtest.h>

namespace {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::RandomSource;
using DEZoveDaz::Util::ScopedRandomSource;
using DEZoveDaz::Util::SeededRandomSource;

TEST(SeededRandomSourceTest, SameSeedSameSequenceAndRangesHold) {
    SeededRandomSource a(42), b(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        const int v = a.Range(-3, 4);
        // Both generators must make the same calls in the same order; a draw missing on one side
        // would shift all later comparisons.
        ASSERT_EQ(v, b.Range(-3, 4));
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawMin |= v == -3;
        sawMaxMinusOne |= v == 3;
        const float f = a.Range(0.5f, 0.75f);
        ASSERT_EQ(f, b.Range(0.5f, 0.75f));
        ASSERT_GE(f, 0.5f);
        // The float range includes its maximum, unlike the integer range, which ends at 3 here.
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(7, 7), 7) << "an empty range gives its minimum";
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(SeededRandomSourceTest, ValueCoversTheUnitInterval) {
    SeededRandomSource r(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 20000 uniform draws strays by about 0.002, so 0.02 leaves wide room.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

// Gives fixed answers that depend only on the arguments, so a test can tell its draws from
// generated ones.
class Scripted final : public RandomSource {
public:
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
    float Value() override { return 0.25f; }
};

TEST(EngineRandomTest, ScopedSourceReplacesAndRestores) {
    EngineRandom::Seed(5);
    const int before = EngineRandom::Range(0, 1000000);
    {
        Scripted scripted;
        ScopedRandomSource scope(scripted);
        EXPECT_EQ(EngineRandom::Range(10, 20), 10);
        EXPECT_EQ(EngineRandom::Value(), 0.25f);
    }
    // Seeding again restarts the sequence, so an equal first draw shows that the generated source
    // is back.
    EngineRandom::Seed(5);
    EXPECT_EQ(EngineRandom::Range(0, 1000000), before);
}

}  // namespace
