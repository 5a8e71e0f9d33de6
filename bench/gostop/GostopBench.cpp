// The card game's hot paths: the deal shuffle, scoring, whole games and copies of a running game.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"

namespace {

using DEZoveDaz::Util::Random::RandomUtil;
using Zanpo::Ingame::FirstLegalPolicy;
using Zanpo::Ingame::GameLoop;
using Zanpo::Ingame::ISeatDecisions;
using Zanpo::Ingame::RandomPolicy;
using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::PlayerAgent;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Network::Player;
using Zanpo::Ingame::Network::PlayerType;
using Zanpo::Sdb::GameDifficultyType;

void SeedGame(std::int32_t seed) {
    RandomUtil::InitRandoms(seed, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
}

// The 1000 shuffle passes of one deal.
void BM_ShuffleCards(benchmark::State& state) {
    SeedGame(1);
    AllCardGenerateManager set;
    for (auto _ : state) {
        set.MakeAllCards();
        set.ShuffleCards(GameDifficultyType::Normal, true, false);
        benchmark::DoNotOptimize(set.cards);
    }
}
BENCHMARK(BM_ShuffleCards)->Unit(benchmark::kMicrosecond);

// A seat late in a game: 12 pee with a double, three brights, five ribbons with a full set, five animals.
void BM_CalculateScore(benchmark::State& state) {
    AllCardGenerateManager set;
    set.MakeAllCards();
    PlayerAgent agent(0);
    const int cards[][2] = {{0, 2}, {0, 3}, {1, 2},  {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3},
                            {4, 2}, {4, 3}, {10, 1}, {0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1},
                            {2, 1}, {4, 1}, {6, 1},  {1, 0}, {3, 0}, {4, 0}, {5, 0}, {8, 0}};
    for (const auto& id : cards) {
        for (const ZanpoCard& card : set.cards) {
            if (card.number == id[0] && card.position == id[1])
                agent.AddCardToFloor(card);
        }
    }
    agent.goCount = 1;
    for (auto _ : state) {
        agent.CalculateScore();
        benchmark::DoNotOptimize(agent.score);
    }
}
BENCHMARK(BM_CalculateScore);

struct Table {
    std::unique_ptr<ZanpoEngine> engine = std::make_unique<ZanpoEngine>();
    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
};

std::array<ISeatDecisions*, 2> Seats(bool random, std::array<FirstLegalPolicy, 2>& first,
                                     std::array<RandomPolicy, 2>& rnd) {
    if (random)
        return {&rnd[0], &rnd[1]};
    return {&first[0], &first[1]};
}

// A whole game: seeding, the deal with its 1000 shuffle passes, and the play to the end.
void BM_WholeGame(benchmark::State& state) {
    const bool random = state.range(0) == 1;
    Table table;
    std::array<FirstLegalPolicy, 2> first;
    std::array<RandomPolicy, 2> rnd;
    GameLoop loop(*table.engine, table.players, Seats(random, first, rnd));
    std::int32_t seed = 1;
    for (auto _ : state) {
        SeedGame(seed);
        rnd[0].Seed(static_cast<std::uint64_t>(seed) * 2);
        rnd[1].Seed(static_cast<std::uint64_t>(seed) * 2 + 1);
        benchmark::DoNotOptimize(loop.PlayGame(seed % 2, GameDifficultyType::Normal, false));
        ++seed;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->ArgName("random")->Unit(benchmark::kMicrosecond);

// Dealt games to play from, prepared outside the timing.
std::vector<ZanpoEngine> DealtGames(int count) {
    std::vector<ZanpoEngine> games(static_cast<std::size_t>(count));
    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
    for (int i = 0; i < count; ++i) {
        SeedGame(i + 1);
        ZanpoEngine& engine = games[static_cast<std::size_t>(i)];
        engine.Reset();
        engine.StartGame(players, i % 2, GameDifficultyType::Normal, false);
    }
    return games;
}

// The play of a dealt game to its end: copy the dealt engine, point the seats at the copy, play.
void BM_PlayFromDeal(benchmark::State& state) {
    const bool random = state.range(0) == 1;
    const std::vector<ZanpoEngine> dealt = DealtGames(256);
    Table table;
    std::array<FirstLegalPolicy, 2> first;
    std::array<RandomPolicy, 2> rnd;
    GameLoop loop(*table.engine, table.players, Seats(random, first, rnd));
    std::size_t i = 0;
    for (auto _ : state) {
        *table.engine = dealt[i % dealt.size()];
        table.engine->RebindPlayers(table.players);
        rnd[0].Seed(i * 2);
        rnd[1].Seed(i * 2 + 1);
        benchmark::DoNotOptimize(loop.PlayDealtGame());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayFromDeal)->Arg(0)->Arg(1)->ArgName("random");

// A copy of a running game with both seats, as the outcome simulator takes one.
void BM_CopyEngineWithSeats(benchmark::State& state) {
    const std::vector<ZanpoEngine> dealt = DealtGames(1);
    Table live;
    *live.engine = dealt[0];
    live.engine->RebindPlayers(live.players);
    Table copy;
    for (auto _ : state) {
        *copy.engine = *live.engine;
        copy.players = live.players;
        copy.engine->RebindPlayers(copy.players);
        benchmark::DoNotOptimize(copy.engine.get());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(sizeof(ZanpoEngine));
}
BENCHMARK(BM_CopyEngineWithSeats);

}  // namespace
