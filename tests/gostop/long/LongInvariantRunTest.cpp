/*
 * Each entry Shards returns becomes a separate test named through ShardName, so one policy's shard
 * can be filtered or rerun alone. The single test body passes its shard to RunInvariantShard,
 * where the games run.
 */
#include "gostop/engine/InvariantRun.h"

namespace {

using GostopTest::InvariantShard;

class LongInvariantRunTest : public ::testing::TestWithParam<InvariantShard> {};

TEST_P(LongInvariantRunTest, EveryStepKeepsTheRules) {
    GostopTest::RunInvariantShard(GetParam());
}

// 100,000 seeded games of each policy, 5,000 to a shard.
std::vector<InvariantShard> Shards() {
    std::vector<InvariantShard> shards;
    for (bool random : {false, true}) {
        for (int shard = 0; shard < 20; ++shard)
            shards.push_back({random, shard, 5000});
    }
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Games, LongInvariantRunTest, ::testing::ValuesIn(Shards()), GostopTest::ShardName);

}  // namespace
