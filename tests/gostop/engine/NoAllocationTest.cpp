// Playing a dealt game allocates nothing: the simulator copies and plays games many times per turn.

#include <gtest/gtest.h>

#include <memory>

#include "base/RandomUtil.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"
#include "support/CountingNew.h"

namespace {

using namespace Zanpo::Ingame;
using ZanpoTest::CountingNew::allocations;
using ZanpoTest::CountingNew::counting;

TEST(NoAllocationTest, PlayingADealtGameAndCopyingItAllocateNothing) {
    // Both engines are built before counting starts, so their construction stays outside the
    // measurement. The first keeps the fresh deal and the second is the copy that gets played.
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

            // Only the copy, the rebinding and the play are counted. Counting stops before the
            // expectations, because building a failure message may allocate.
            allocations = 0;
            counting = true;
            *engine = *dealt;
            // StartGame received these players for the dealt engine, so they are bound to the copy
            // before the loop plays it.
            engine->RebindPlayers(players);
            const GameOutcome outcome = loop.PlayDealtGame();
            counting = false;
            EXPECT_EQ(allocations.load(), 0) << "seed " << seed << (useRandom ? " random" : " first");
            // A chong-tong can end a game without a turn, so it counts as one; zero would mean
            // that nothing was played.
            EXPECT_GT(outcome.turnCount + (outcome.isChongTong ? 1 : 0), 0);
        }
    }
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
}

}  // namespace
