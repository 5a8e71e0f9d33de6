// The outcome simulator runs several times per real turn on the main thread: once its storage has held a
// game's amounts, a call allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/util/RandomUtil.h"
#include "gostop/simulator/SimulatorTestSupport.h"

// The replaced operators pair malloc with free; GCC cannot see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(SimulatorNoAllocationTest, ACallAfterWarmUpAllocatesNothing) {
    GostopTest::LiveGame g;
    g.nagari.Set(1);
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
