#include "tools/selfplay/SelfPlay.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "foundation/util/EngineRandom.h"
#include "foundation/util/RandomUtil.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/GameInvariantChecker.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/GameTraceWriter.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"

namespace Zanpo::Tools::SelfPlay {

using Ingame::GameEndReason;
using Ingame::GameLoop;
using Ingame::GameOutcome;
using Ingame::GameStep;
using Ingame::GameStepType;
using Ingame::IGameObserver;
using Ingame::Engine::AllCardGenerateManager;
using Ingame::Engine::ZanpoEngine;
using Ingame::Network::Player;
using Ingame::Network::PlayerType;

namespace {

// The deal of the tool is that of a player who has already won and lost games (no new-user pass).
class SeasonedPlayerRecord final : public Ingame::Engine::IUserMatchRecord {
public:
    int GetTotalMatchCount() const override { return 2; }
};
const SeasonedPlayerRecord kSeasonedPlayer;

// Both seats of one policy kind, seeded per game.
class Seats {
public:
    explicit Seats(PolicyKind kind) : kind_(kind) {}

    void Seed(std::int32_t gameSeed) {
        const std::uint64_t base = static_cast<std::uint64_t>(static_cast<std::uint32_t>(gameSeed)) << 1;
        random_[0].Seed(base);
        random_[1].Seed(base | 1u);
    }
    std::array<Ingame::ISeatDecisions*, 2> Get() {
        if (kind_ == PolicyKind::First)
            return {&first_[0], &first_[1]};
        return {&random_[0], &random_[1]};
    }

private:
    PolicyKind kind_;
    std::array<Ingame::FirstLegalPolicy, 2> first_;
    std::array<Ingame::RandomPolicy, 2> random_;
};

std::array<Player, 2> MakePlayers() {
    return {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
}

// Passes every step to several observers.
class Observers final : public IGameObserver {
public:
    void Add(IGameObserver* observer) { observers_[count_++] = observer; }
    bool Empty() const { return count_ == 0; }
    void OnStep(const ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome) override {
        for (int i = 0; i < count_; ++i)
            observers_[static_cast<std::size_t>(i)]->OnStep(engine, step, outcome);
    }

private:
    std::array<IGameObserver*, 4> observers_{};
    int count_ = 0;
};

// Counts the card events of a series.
class EventCounter final : public IGameObserver {
public:
    void OnStep(const ZanpoEngine& engine, const GameStep& step, const GameOutcome*) override {
        if (step.type == GameStepType::Play &&
            engine.card_event_type != Ingame::Network::CardEventType::NONE) {
            ++counts[static_cast<std::size_t>(engine.card_event_type)];
        } else if (step.type == GameStepType::TurnSettled) {
            for (auto event : engine.flipped_card_event_type)
                ++counts[static_cast<std::size_t>(event)];
        } else if (step.type == GameStepType::Go) {
            ++goes;
        } else if (step.type == GameStepType::BonusFromHand) {
            ++bonusFromHand;
        }
    }
    std::array<long, 11> counts{};
    long goes = 0;
    long bonusFromHand = 0;
};

bool ReportFailures(const Ingame::GameInvariantChecker& checker, std::int32_t seed, std::ostream& err) {
    if (checker.Ok() && checker.SawGameEnd())
        return true;
    err << "check failed in the game seeded " << seed << ":\n";
    if (!checker.SawGameEnd())
        err << "  the game never ended\n";
    int shown = 0;
    for (const std::string& failure : checker.Failures()) {
        if (++shown > 10)
            break;
        err << "  " << failure << '\n';
    }
    return false;
}

}  // namespace

void SeedGame(std::int32_t seed) {
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, Ingame::kAllTestRandomTypes, 1000);
    DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

void WriteDeal(std::int32_t seed, std::ostream& out) {
    SeedGame(seed);
    AllCardGenerateManager set;
    set.SetUserMatchRecord(&kSeasonedPlayer);
    set.MakeAllCards();
    set.ShuffleCards(Sdb::GameDifficultyType::Normal, true, false);
    for (const auto& card : set.cards) {
        out << static_cast<int>(card.number) << ' ' << Ingame::Engine::ToString(card.paeType) << ' '
            << static_cast<int>(card.position) << '\n';
    }
}

bool WriteTrace(const Options& options, std::ostream& out, std::ostream& err) {
    auto engine = std::make_unique<ZanpoEngine>();
    engine->SetUserMatchRecord(&kSeasonedPlayer);
    std::array<Player, 2> players = MakePlayers();
    Seats seats(options.policy);
    Ingame::GameTraceWriter trace;
    Ingame::GameInvariantChecker checker;
    Observers observers;
    observers.Add(&trace);
    if (options.check)
        observers.Add(&checker);

    SeedGame(options.seed);
    seats.Seed(options.seed);
    GameLoop loop(*engine, players, seats.Get(), {}, &observers);
    out << "game seed " << options.seed << " policy " << ToString(options.policy) << '\n';
    loop.PlayGame(options.firstPlayer, Sdb::GameDifficultyType::Normal, false);
    out << trace.Text();
    return !options.check || ReportFailures(checker, options.seed, err);
}

bool PlayGames(const Options& options, std::ostream& out, std::ostream& err) {
    auto engine = std::make_unique<ZanpoEngine>();
    engine->SetUserMatchRecord(&kSeasonedPlayer);
    std::array<Player, 2> players = MakePlayers();
    Seats seats(options.policy);
    EventCounter events;
    Ingame::GameInvariantChecker checker;
    Observers observers;
    observers.Add(&events);
    if (options.check)
        observers.Add(&checker);

    long wins = 0, losses = 0, draws = 0;
    long long finalScoreSum = 0;
    std::map<GameEndReason, long> reasons;
    int longestTurns = -1;
    std::int32_t longestSeed = 0;
    bool ok = true;

    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < options.games; ++i) {
        const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(options.seed) +
                                                    static_cast<std::uint32_t>(i));
        SeedGame(seed);
        seats.Seed(seed);
        checker.Reset();
        GameLoop loop(*engine, players, seats.Get(), {}, &observers);
        const GameOutcome outcome = loop.PlayGame(i % 2, Sdb::GameDifficultyType::Normal, false);
        if (options.check && !ReportFailures(checker, seed, err)) {
            ok = false;
            break;
        }
        switch (outcome.resultType) {
            case Ingame::Engine::GameResultType::Win:
                ++wins;
                break;
            case Ingame::Engine::GameResultType::Lose:
                ++losses;
                break;
            case Ingame::Engine::GameResultType::Draw:
                ++draws;
                break;
        }
        if (outcome.winnerIndex >= 0)
            finalScoreSum += outcome.finalScore;
        ++reasons[outcome.reason];
        if (outcome.turnCount > longestTurns) {
            longestTurns = outcome.turnCount;
            longestSeed = seed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long played = wins + losses + draws;

    out << "games " << played << " wins " << wins << " losses " << losses << " draws " << draws << '\n';
    char line[160];
    std::snprintf(
        line, sizeof line, "average final score of a won game %.2f\n",
        wins + losses > 0 ? static_cast<double>(finalScoreSum) / static_cast<double>(wins + losses) : 0.0);
    out << line;
    out << "ends";
    for (const auto& [reason, count] : reasons)
        out << ' ' << Ingame::ToString(reason) << ' ' << count;
    out << '\n';
    out << "events";
    for (std::size_t e = 1; e < events.counts.size(); ++e) {
        out << ' ' << Ingame::Network::ToString(static_cast<Ingame::Network::CardEventType>(e)) << ' '
            << events.counts[e];
    }
    out << " GO " << events.goes << " BONUS_FROM_HAND " << events.bonusFromHand << '\n';
    out << "longest game " << longestTurns << " turns (seed " << longestSeed << ")\n";
    std::snprintf(line, sizeof line, "games per second %.0f\n",
                  seconds > 0 ? static_cast<double>(played) / seconds : 0.0);
    out << line;
    return ok;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    switch (options.mode) {
        case Mode::Help:
            out << HelpText();
            return 0;
        case Mode::Deal:
            WriteDeal(options.seed, out);
            return 0;
        case Mode::Trace:
            return WriteTrace(options, out, err) ? 0 : 1;
        case Mode::Games:
            return PlayGames(options, out, err) ? 0 : 1;
    }
    return 2;
}

}  // namespace Zanpo::Tools::SelfPlay
