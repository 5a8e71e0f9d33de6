// The outcome simulator runs several times per real turn on the main thread: once its storage has held a
// game's amounts, a call allocates nothing.

#include <gtest/gtest.h>

#include "base/RandomUtil.h"
#include "gostop/simulator/SimulatorTestSupport.h"
#include "support/CountingNew.h"

namespace {

using ZanpoTest::CountingNew::allocations;
using ZanpoTest::CountingNew::counting;

TEST(SimulatorNoAllocationTest, ACallAfterWarmUpAllocatesNothing) {
    GostopTest::LiveGame g;
    g.match.nagariCount = 1;
    Zanpo::Ingame::Engine::GameResultData result;
    long total = 0;
    for (std::int32_t seed = 1; seed <= 30; ++seed) {
        DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, Zanpo::Ingame::kAllTestRandomTypes, 1000);
        g.p.engine().Reset();
        g.p.engine().StartGame(g.p.players, seed % 2, Zanpo::Sdb::GameDifficultyType::Normal, false);
        // Warm-up: the result record and the pricing's storage grow to a game's amounts.
        for (int i = 0; i < 20; ++i)
            g.resolver.GetGameResult(g.opponent, result);
        allocations = 0;
        counting = true;
        for (int i = 0; i < 20; ++i)
            g.resolver.GetGameResult(g.opponent, result);
        counting = false;
        total += allocations.load();
    }
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
    EXPECT_EQ(total, 0);
}

}  // namespace
