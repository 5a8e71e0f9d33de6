/*
 * Checks the MT19937 generator and the table of keyed streams built on it. Raw outputs are held
 * against known values and std::mt19937; ranged draws and Shuffle are then held against the raw
 * stream, including how many outputs they use up. RandomUtil keeps its streams in static state:
 * InitRandoms fills the table from a base seed, a list of keys and a step, and Get hands out one
 * stream by key.
 */
#include "base/RandomUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Util::Random::ArgumentOutOfRangeException;
using DEZoveDaz::Util::Random::MT19937Random;
using DEZoveDaz::Util::Random::RandomStreamNotFoundException;
using DEZoveDaz::Util::Random::RandomUtil;
using Zanpo::Ingame::TestRandomType;

// Clears the static streams before and after each test, so neither an earlier test nor a failed
// one leaves streams behind for the next.
class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::ResetForTests(); }
    void TearDown() override { RandomUtil::ResetForTests(); }
};

TEST(MT19937RandomTest, RawOutputsMatchTheReferenceGenerator) {
    // init_genrand(5489): the reference generator's first outputs, and the 10000th output that the
    // C++ standard fixes for the same generator.
    MT19937Random r(5489);
    const std::uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (std::uint32_t expected : first)
        EXPECT_EQ(r.NextUInt32(), expected);
    MT19937Random r2(5489);
    std::uint32_t last = 0;
    for (int i = 0; i < 10000; ++i)
        last = r2.NextUInt32();
    EXPECT_EQ(last, 4123659995u);
}

// Runs each case with the vector loops (where the processor has them) and with the plain loops.
class BothLoops : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { MT19937Random::AllowVectorLoopsForTests(GetParam()); }
    // The switch is static and would otherwise stay off for later tests.
    void TearDown() override { MT19937Random::AllowVectorLoopsForTests(true); }
};
INSTANTIATE_TEST_SUITE_P(MT19937RandomTest, BothLoops, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& loops) {
                             return loops.param ? "VectorLoops" : "PlainLoops";
                         });

TEST_P(BothLoops, OutputsFollowTheStandardGeneratorAcrossManyBlocks) {
    // The outputs are made 624 at a time; across block ends they stay those of the standard library's
    // MT19937 with the same seed.
    for (const std::uint32_t seed : {0u, 1u, 5489u, 999999u, 0x80000000u, 0xffffffffu}) {
        MT19937Random r(static_cast<std::int32_t>(seed));
        std::mt19937 reference(seed);
        // 3127 outputs run through five whole blocks and seven outputs into a sixth, so each
        // refill is compared, not just the first.
        for (int i = 0; i < 5 * 624 + 7; ++i)
            ASSERT_EQ(r.NextUInt32(), reference()) << "seed " << seed << ", output " << i;
    }
}

// The passes drawn one Next at a time: the exchanges Shuffle must make.
std::vector<std::uint32_t> ShuffledOneByOne(MT19937Random& random, std::size_t size, int passes) {
    std::vector<std::uint32_t> items(size);
    std::iota(items.begin(), items.end(), 0u);
    // Each pass goes on from the order the last one left; the items are not reset.
    for (int pass = 0; pass < passes; ++pass) {
        // Stops at two items, since a range of one draws nothing. A pass over n items therefore
        // makes n - 1 draws of two outputs each, which is 98 outputs for 50 items.
        for (std::size_t n = size; n > 1; --n) {
            const auto k = static_cast<std::size_t>(random.Next(static_cast<int>(n)));
            // The chosen item goes to the end of the part still open, and the next round leaves it
            // alone. Here k may equal n - 1, which keeps the item in place.
            std::swap(items[k], items[n - 1]);
        }
    }
    return items;
}

TEST_P(BothLoops, ShuffleMakesTheExchangesOfOneNextAtATime) {
    struct Case {
        std::size_t size;
        int passes;
        int wordsDrawnBefore;  // an odd count puts every pair across the end of a block
    };
    // The sizes and offsets put block ends in different places. After 620 outputs two draws use up
    // the block of 624 and the third starts a new one; one pass over 1100 items takes 2198 outputs
    // and spans several blocks. No passes, or a single item, must leave both the order and the
    // stream untouched.
    const Case cases[] = {{50, 1000, 0}, {50, 1000, 1}, {50, 7, 620}, {2, 400, 0}, {3, 333, 3},
                          {7, 100, 0},   {255, 9, 5},   {1100, 2, 0}, {50, 0, 0},  {1, 5, 0}};
    for (const Case& c : cases) {
        for (const std::int32_t seed : {1, 42, 123456}) {
            MT19937Random expectedRandom(seed);
            MT19937Random random(seed);
            // Both generators skip the same outputs, so they enter the shuffle at the same place
            // in a block.
            for (int i = 0; i < c.wordsDrawnBefore; ++i) {
                expectedRandom.NextUInt32();
                random.NextUInt32();
            }
            const std::vector<std::uint32_t> expected = ShuffledOneByOne(expectedRandom, c.size, c.passes);
            std::vector<std::uint32_t> items(c.size);
            std::iota(items.begin(), items.end(), 0u);
            random.Shuffle(items, c.passes);
            EXPECT_EQ(items, expected) << "size " << c.size << ", passes " << c.passes << ", seed " << seed;
            EXPECT_EQ(random.NextUInt32(), expectedRandom.NextUInt32())
                << "the stream goes on where the draws one at a time leave it";
        }
    }
}

TEST(MT19937RandomTest, NextDoubleIsRes53OfTwoOutputs) {
    MT19937Random r(5489);
    // ((3499211612 >> 5) * 2^26 + (581869302 >> 6)) / 2^53
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.8147236863931789);
    // The first two outputs went into the real number, so the third of the sequence comes next.
    EXPECT_EQ(r.NextUInt32(), 3890346734u) << "a real draw takes exactly two outputs";
}

TEST(MT19937RandomTest, NextTruncatesTheRealDraw) {
    MT19937Random r(5489);
    EXPECT_EQ(r.Next(5), 4);  // trunc(0.8147... * 5)
    MT19937Random s(5489);
    // The same draw scaled to the width of 5 gives 4.07, cut to 4 and added to the minimum of 10.
    EXPECT_EQ(s.Next(10, 15), 14);
}

TEST(MT19937RandomTest, RangesOfZeroAndOneConsumeNothing) {
    MT19937Random a(77), b(77);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(1), 0);
    EXPECT_EQ(a.Next(1), 0);
    // The second generator made no calls before this loop, so equal draws prove that the three
    // calls above took nothing from the stream.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Next(5), b.Next(5));
}

TEST(MT19937RandomTest, BadRangesThrow) {
    MT19937Random r(1);
    EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
    // Only the form with two bounds refuses an empty range; Next(0) returns 0.
    EXPECT_THROW(r.Next(3, 3), ArgumentOutOfRangeException) << "an empty range is an error, not min";
    EXPECT_THROW(r.Next(4, 3), ArgumentOutOfRangeException);
    EXPECT_EQ(r.Next(3, 4), 3);
}

TEST(MT19937RandomTest, DrawsStayInRange) {
    MT19937Random r(123);
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Next(48);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 48);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST_F(RandomUtilTest, BaseSeedZeroSeedsTheShuffleStreamWithZero) {
    const TestRandomType all[] = {TestRandomType::CardShuffle};
    RandomUtil::InitRandoms(0, all, 1000);
    EXPECT_TRUE(RandomUtil::IsInit());
    EXPECT_EQ(RandomUtil::curBaseSeed(), 0);
    // The only key is at position 0, so its seed is 0 + 0 * 1000. Zero is used as a seed like any
    // other number and does not mean "unset".
    MT19937Random reference(0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RandomUtil::Get(TestRandomType::CardShuffle).Next(50), reference.Next(50));

    // A new initialisation with the same seed starts the same sequence again.
    RandomUtil::InitRandoms(0, all, 1000);
    MT19937Random again(0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RandomUtil::Get(TestRandomType::CardShuffle).Next(50), again.Next(50));
}

TEST_F(RandomUtilTest, RepeatedValueIsLoggedAndStillUsesItsPosition) {
    ZanpoTest::LogCapture log;
    const std::int32_t keys[] = {0, 0, 1};
    RandomUtil::InitRandoms(10, keys, 1000);
    EXPECT_EQ(log.Count("RandomEnumArray is wrong..!"), 1);
    // A stream's seed is the base plus its position times the step. Key 1 is at position 2 and
    // gets 10 + 2 * 1000 = 2010, while key 0 keeps the seed 10 of its first position.
    MT19937Random a(10), b(2010);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RandomUtil::Get(0).NextUInt32(), a.NextUInt32());
        EXPECT_EQ(RandomUtil::Get(1).NextUInt32(), b.NextUInt32());
    }
}

TEST_F(RandomUtilTest, SeedArithmeticWrapsOn32Bits) {
    const std::int32_t keys[] = {5, 6};
    RandomUtil::InitRandoms(INT32_MAX, keys, 1000);
    // The sum is made unsigned because signed overflow is undefined in C++. 2147483647 + 1000
    // wraps to -2147482649.
    MT19937Random wrapped(static_cast<std::int32_t>(static_cast<std::uint32_t>(INT32_MAX) + 1000u));
    EXPECT_EQ(RandomUtil::Get(6).NextUInt32(), wrapped.NextUInt32());
}

TEST_F(RandomUtilTest, InitReplacesEarlierStreamsAndAbsentStreamsThrow) {
    EXPECT_FALSE(RandomUtil::IsInit());
    EXPECT_THROW(RandomUtil::Get(0), RandomStreamNotFoundException);
    const std::int32_t first[] = {0, 1};
    RandomUtil::InitRandoms(3, first, 1000);
    EXPECT_TRUE(RandomUtil::Has(1));
    const std::int32_t second[] = {0};
    // The second list lacks key 1, so a table that was only added to would still hold it.
    RandomUtil::InitRandoms(3, second, 1000);
    EXPECT_FALSE(RandomUtil::Has(1));
    EXPECT_THROW(RandomUtil::Get(1), RandomStreamNotFoundException);
}

}  // namespace
