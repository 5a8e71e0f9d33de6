// The brains and the outcome simulator: the simulator's call from the start and from the middle of a game
// (median, 99th percentile, allocations per call after warm-up), and whole games of the hard level against
// the auto-play brain, with and without the deal, with and without the simulator at every turn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/ZanpoEngine.h"
#include "gostop/simulator/BrainSeats.h"
#include "gostop/simulator/ZanpoResolver.h"
#include "records/UserInformation.h"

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

using DEZoveDaz::Util::Random::RandomUtil;
using Zanpo::Ingame::AutoPlayLogic;
using Zanpo::Ingame::AutoPlaySeat;
using Zanpo::Ingame::BrainSeat;
using Zanpo::Ingame::GameLoop;
using Zanpo::Ingame::GameOutcome;
using Zanpo::Ingame::GameStep;
using Zanpo::Ingame::GameStepType;
using Zanpo::Ingame::HardAi;
using Zanpo::Ingame::IGameObserver;
using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Ingame::Engine::GameResultData;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Engine::ZanpoResolver;
using Zanpo::Ingame::Network::Player;
using Zanpo::Ingame::Network::PlayerType;
using Zanpo::Sdb::GameDifficultyType;

void SeedGame(std::int32_t seed) {
    RandomUtil::InitRandoms(seed, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
}

// A live table: the engine, both seats with their money, the two brains, their seats in the game loop and
// the simulator, at the stake grade 고수 (10만 a point).
std::shared_ptr<Zanpo::Sdb::BettingInfo> StakeGrade() {
    auto grade = std::make_shared<Zanpo::Sdb::BettingInfo>();
    grade->gradeName = "고수";
    grade->bettingMoney = Data::Money({1}, {10});
    return grade;
}

struct Table {
    Table() {
        set.MakeAllCards();
        for (auto& info : seatInformation)
            *info.userMoney = Data::Money({1}, {5000});
    }

    std::shared_ptr<Zanpo::Sdb::BettingInfo> grade = StakeGrade();
    std::unique_ptr<ZanpoEngine> engine = std::make_unique<ZanpoEngine>();
    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
    AllCardGenerateManager set;
    std::array<Zanpo::Ingame::Client::UserInformation, 2> seatInformation;
    AutoPlayLogic autoPlay{*engine};
    HardAi hard{*engine, players[1], players[0], set};
    AutoPlaySeat autoSeat{autoPlay, players};
    BrainSeat hardSeat{hard,
                       players,
                       {seatInformation[0].userMoney.get(), seatInformation[1].userMoney.get()},
                       {grade, 0, nullptr}};
    Zanpo::Ingame::MatchContext match{grade, 0, nullptr};
    ZanpoResolver resolver{*engine, players, seatInformation, autoPlay, match};
};

// Keeps the live state at the start of a chosen turn.
class Snapshot final : public IGameObserver {
public:
    explicit Snapshot(int turn) : turn_(turn) {}
    void OnStep(const ZanpoEngine& engine, const GameStep& step, const GameOutcome*) override {
        if (step.type == GameStepType::TurnStart && engine._totalTurnCount == turn_ && !taken) {
            state = engine;
            taken = true;
        }
    }
    ZanpoEngine state;
    bool taken = false;

private:
    int turn_;
};

// Live states at the start of turn `turn` (0: right after the deal) of seeded games of hard against auto.
std::vector<ZanpoEngine> LiveStates(Table& table, int turn, int count) {
    std::vector<ZanpoEngine> states;
    for (std::int32_t seed = 1; static_cast<int>(states.size()) < count; ++seed) {
        SeedGame(seed);
        Snapshot snapshot(turn);
        GameLoop loop(*table.engine, table.players, {&table.autoSeat, &table.hardSeat}, {}, &snapshot);
        loop.PlayGame(seed % 2, GameDifficultyType::Normal, false);
        if (snapshot.taken)
            states.push_back(snapshot.state);
    }
    return states;
}

// One simulator call per iteration, each timed by itself; reports the median, the 99th percentile and the
// allocations per call after a warm-up pass over every state.
void BM_GetGameResult(benchmark::State& state) {
    Table table;
    const std::vector<ZanpoEngine> states = LiveStates(table, static_cast<int>(state.range(0)), 256);
    GameResultData result;
    DEZoveDaz::Util::EngineRandom::Seed(99);
    for (const ZanpoEngine& live : states) {
        *table.engine = live;
        table.engine->RebindPlayers(table.players);
        table.resolver.GetGameResult(table.hard, result);
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    long calls = 0;
    allocations = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        *table.engine = states[i++ % states.size()];
        table.engine->RebindPlayers(table.players);
        counting = true;
        const auto started = std::chrono::steady_clock::now();
        table.resolver.GetGameResult(table.hard, result);
        const auto ended = std::chrono::steady_clock::now();
        counting = false;
        benchmark::DoNotOptimize(result);
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(ended - started).count());
        ++calls;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocations.load()) / calls : 0;
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_GetGameResult)->Arg(0)->Arg(6)->ArgName("turn")->Unit(benchmark::kMicrosecond);

// Runs the simulator at the start of every turn, as the match driver does.
class SimulateEveryTurn final : public IGameObserver {
public:
    explicit SimulateEveryTurn(Table& table) : table_(table) {}
    void OnStep(const ZanpoEngine&, const GameStep& step, const GameOutcome*) override {
        if (step.type == GameStepType::TurnStart) {
            table_.resolver.GetGameResult(table_.hard, result_);
            ++calls;
        }
    }
    long calls = 0;

private:
    Table& table_;
    GameResultData result_;
};

// Whole games of the hard level (seat 1) against the auto-play brain (seat 0). deal:1 seeds and deals every
// game (the 1000 shuffle passes included); deal:0 plays from dealt games prepared outside the timing.
// simulate:1 runs the simulator at the start of every turn.
void BM_HardAgainstAutoPlay(benchmark::State& state) {
    const bool deal = state.range(0) == 1;
    const bool simulate = state.range(1) == 1;
    Table table;
    SimulateEveryTurn simulator(table);
    IGameObserver* observer = simulate ? &simulator : nullptr;
    std::vector<ZanpoEngine> dealt;
    if (!deal)
        dealt = LiveStates(table, 0, 256);
    GameLoop loop(*table.engine, table.players, {&table.autoSeat, &table.hardSeat}, {}, observer);
    std::int32_t seed = 1;
    std::size_t i = 0;
    for (auto _ : state) {
        if (deal) {
            SeedGame(seed++);
            benchmark::DoNotOptimize(loop.PlayGame(seed % 2, GameDifficultyType::Normal, false));
        } else {
            *table.engine = dealt[i++ % dealt.size()];
            table.engine->RebindPlayers(table.players);
            benchmark::DoNotOptimize(loop.PlayDealtGame());
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (simulate)
        state.counters["simulator_calls_per_game"] =
            static_cast<double>(simulator.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HardAgainstAutoPlay)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->ArgNames({"deal", "simulate"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
