/*
 * Runs one shard of games on a single engine, loop and checker, with the random sources seeded and
 * the checker reset before each game. The game number sets both the seed and the first seat, so
 * the seed in a failure message is enough to find the game again. The shard stops at the first
 * game that breaks an invariant, never reports its end or is won with too low a score.
 */
#pragma once

// Seeded self-play games with the invariant check after every step, in shards so that ctest runs them
// side by side.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "gostop/engine/GameInvariantChecker.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"

namespace GostopTest {

// One test parameter: which policy both seats use, the shard's number counted from 0, and how many
// games it plays.
struct InvariantShard {
    bool random;
    int shard;
    int gamesPerShard;
};

inline void PrintTo(const InvariantShard& shard, std::ostream* os) {
    *os << (shard.random ? "random" : "first") << " shard " << shard.shard << " of " << shard.gamesPerShard
        << " games";
}

// Test names may hold only letters, digits and underscores, and must differ within a suite.
inline std::string ShardName(const ::testing::TestParamInfo<InvariantShard>& info) {
    return std::string(info.param.random ? "random" : "first") + "_" + std::to_string(info.param.shard);
}

// Plays the shard's games (seeds from 1 on, the first seat alternating) and checks every step.
inline void RunInvariantShard(const InvariantShard& shard) {
    using namespace Zanpo::Ingame;
    auto engine = std::make_unique<Engine::ZanpoEngine>();
    std::array<Network::Player, 2> players = {Network::Player(0, Network::PlayerType::HUMAN),
                                              Network::Player(1, Network::PlayerType::AI)};
    std::array<FirstLegalPolicy, 2> first;
    std::array<RandomPolicy, 2> random;
    std::array<ISeatDecisions*, 2> seats = {&first[0], &first[1]};
    if (shard.random)
        seats = {&random[0], &random[1]};
    GameInvariantChecker checker;
    GameLoop loop(*engine, players, seats, {}, &checker);

    std::array<int, 3> results{};
    for (int i = 0; i < shard.gamesPerShard; ++i) {
        // Shards cover ranges that do not overlap: shard 2 of 100 games plays games 200 to 299,
        // with seeds 201 to 300.
        const int game = shard.shard * shard.gamesPerShard + i;
        const std::int32_t seed = 1 + game;
        DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, kAllTestRandomTypes, 1000);
        // Doubling gives each seat its own seed in every game: seed 3 gives 6 and 7, seed 4 gives
        // 8 and 9.
        random[0].Seed(static_cast<std::uint64_t>(seed) * 2);
        random[1].Seed(static_cast<std::uint64_t>(seed) * 2 + 1);
        checker.Reset();
        const GameOutcome outcome = loop.PlayGame(game % 2, Zanpo::Sdb::GameDifficultyType::Normal, false);
        // The result type is used as an index, so its values must stay within 0 to 2.
        ++results[static_cast<std::size_t>(outcome.resultType)];
        ASSERT_TRUE(checker.SawGameEnd()) << "seed " << seed;
        ASSERT_TRUE(checker.Ok()) << "seed " << seed << ": " << checker.Failures().front() << " ("
                                  << checker.Failures().size() << " failures)";
        if (outcome.winnerIndex >= 0) {
            ASSERT_GE(outcome.finalScore, outcome.result.baseScore) << "seed " << seed;
            ASSERT_GE(outcome.result.baseScore, 7)
                << "seed " << seed << ": a game is won with 7 points or more";
        }
    }
    // Both seats win games: a loop that never names a winner, or always the same seat, fails here.
    EXPECT_GT(results[static_cast<std::size_t>(Engine::GameResultType::Win)], 0);
    // These two checks need a shard with enough games for both seats to win at least once.
    EXPECT_GT(results[static_cast<std::size_t>(Engine::GameResultType::Lose)], 0);
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
}

}  // namespace GostopTest
