/*
 * Plays seeded games through the shared invariant runner, one parameterized test for each shard
 * that Shards returns. Each shard carries its policy flag, index and game count, so a failure is
 * confined to one shard.
 */
#include "gostop/engine/InvariantRun.h"

namespace {

using GostopTest::InvariantShard;

class InvariantRunTest : public ::testing::TestWithParam<InvariantShard> {};

TEST_P(InvariantRunTest, EveryStepKeepsTheRules) {
    GostopTest::RunInvariantShard(GetParam());
}

// 2,000 seeded games of each policy, 250 to a shard.
std::vector<InvariantShard> Shards() {
    std::vector<InvariantShard> shards;
    for (bool random : {false, true}) {
        for (int shard = 0; shard < 8; ++shard)
            shards.push_back({random, shard, 250});
    }
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Games, InvariantRunTest, ::testing::ValuesIn(Shards()), GostopTest::ShardName);

}  // namespace
