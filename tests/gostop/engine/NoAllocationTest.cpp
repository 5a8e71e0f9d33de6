// Playing a dealt game allocates nothing: the simulator copies and plays games many times per turn.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "foundation/util/RandomUtil.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"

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

using namespace Zanpo::Ingame;

TEST(NoAllocationTest, PlayingADealtGameAndCopyingItAllocateNothing) {
    auto dealt = std::make_unique<Engine::ZanpoEngine>();
    auto engine = std::make_unique<Engine::ZanpoEngine>();
    std::array<Network::Player, 2> players = {Network::Player(0, Network::PlayerType::HUMAN),
                                              Network::Player(1, Network::PlayerType::AI)};
    std::array<FirstLegalPolicy, 2> first;
    std::array<RandomPolicy, 2> random;
    for (bool useRandom : {false, true}) {
        std::array<ISeatDecisions*, 2> seats = {&first[0], &first[1]};
        if (useRandom)
            seats = {&random[0], &random[1]};
        GameLoop loop(*engine, players, seats);
        for (std::int32_t seed = 1; seed <= 20; ++seed) {
            DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, kAllTestRandomTypes, 1000);
            dealt->Reset();
            dealt->StartGame(players, seed % 2, Zanpo::Sdb::GameDifficultyType::Normal, false);

            allocations = 0;
            counting = true;
            *engine = *dealt;
            engine->RebindPlayers(players);
            const GameOutcome outcome = loop.PlayDealtGame();
            counting = false;
            EXPECT_EQ(allocations.load(), 0) << "seed " << seed << (useRandom ? " random" : " first");
            EXPECT_GT(outcome.turnCount + (outcome.isChongTong ? 1 : 0), 0);
        }
    }
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
}

}  // namespace
