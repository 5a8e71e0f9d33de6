/*
 * Plays seeded Go-Stop games without a user interface and reports a deck, a trace or the figures
 * of a series. Run picks the job. WriteTrace and PlayGames each set up one engine and a pair of
 * players, and a GameLoop asks two seats for decisions and passes its steps to the observers. The
 * seats are simple policies or, when an opponent level is given, the brains held by BrainSeats,
 * which get the dealt cards through MatchDriver. Before a game the random streams and policies are
 * seeded, then the brains are reset, and only then does the loop play.
 */
#include "tools/selfplay/SelfPlay.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "foundation/staticdata/SdbManager.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/GameInvariantChecker.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/GameTraceWriter.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"
#include "gostop/simulator/BrainSeats.h"
#include "gostop/simulator/ZanpoResolver.h"
#include "playerdata/GameSetting.h"
#include "records/UserInformation.h"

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
// Engines and decks are handed the address of this object; its static lifetime keeps that pointer
// valid for as long as they exist.
const SeasonedPlayerRecord kSeasonedPlayer;

// Both seats of one policy kind, seeded per game.
class Seats {
public:
    explicit Seats(PolicyKind kind) : kind_(kind) {}

    // Gives the two seats different seeds, and different games never share one: game seed 3 yields
    // 6 and 7, game seed 4 yields 8 and 9. The cast through uint32 stops sign extension, so -1
    // yields 8589934590 and 8589934591.
    void Seed(std::int32_t gameSeed) {
        const std::uint64_t base = static_cast<std::uint64_t>(static_cast<std::uint32_t>(gameSeed)) << 1;
        random_[0].Seed(base);
        random_[1].Seed(base | 1u);
    }
    // The pointers lead into this object, so it must stay in place and outlive the loop that uses
    // them. The first-legal seats take no seed.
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

// The stake grade the brains play at, and each seat's bankroll at the start of every game.
constexpr std::string_view kStakeGrade = "고수";
const Data::Money kSeatBankroll({1}, {5000});  // 5000만

// self is the player the brain decides for and other its rival, so the caller swaps the two for
// the other seat. The throw is reached only by a value outside the three levels.
std::unique_ptr<Ingame::AIBase> MakeBrain(Ingame::AIDifficulty level, const ZanpoEngine& engine,
                                          const Player& self, const Player& other,
                                          const AllCardGenerateManager& set) {
    switch (level) {
        case Ingame::AIDifficulty::Easy:
            return std::make_unique<Ingame::EasyAi>(engine, self, other, set);
        case Ingame::AIDifficulty::Normal:
            return std::make_unique<Ingame::NormalAi>(engine, self, other, set);
        case Ingame::AIDifficulty::Hard:
            return std::make_unique<Ingame::HardAi>(engine, self, other, set);
    }
    throw std::invalid_argument("unknown opponent level");
}

// The stake grade of the series from the shipped rules table.
std::shared_ptr<Sdb::BettingInfo> LoadStakeGrade() {
    Sdb::GameSetting::RegisterSdbType();
    const auto setting = DEZoveDaz::NewSdb::SdbManager::LoadTableFile<Sdb::GameSetting>(
        DEZoveDaz::NewSdb::SdbManager::AssetRoot() / "Sdb/Common/GameSetting.json");
    // The grade is found by its name, not by its key. The returned shared_ptr keeps the entry
    // alive after the loaded table goes out of scope.
    for (const auto& [key, info] : setting->zanpoBettingDictionary) {
        if (info->gradeName == kStakeGrade)
            return info;
    }
    throw std::runtime_error("the rules table has no stake grade " + std::string(kStakeGrade));
}

// Seat 1 played by an opponent level, seat 0 by the auto-play brain or a level, as in a match: the brains
// are reset before every game and handed the deal after it.
class BrainSeats {
public:
    // The card set and the stake are made ready before the brains and seats that are handed them.
    // The engine and players are kept by reference and must outlive this object. It also hands out
    // references to its own members, so it is built in place with emplace and must not be moved.
    BrainSeats(const Options& options, ZanpoEngine& engine, std::array<Player, 2>& players)
        : engine_(engine), players_(players), autoPlay_(engine) {
        set_.MakeAllCards();
        stake_ = LoadStakeGrade();
        match_.bettingInfo = stake_;
        opponent_ = MakeBrain(*options.opponent, engine, players[1], players[0], set_);
        if (options.seat0)
            seat0_ = MakeBrain(*options.seat0, engine, players[0], players[1], set_);
        // These are the addresses of the Money objects owned by info_. NewGame therefore assigns
        // new values into those objects and does not replace them.
        const std::array<const Data::Money*, 2> money = {info_[0].userMoney.get(), info_[1].userMoney.get()};
        opponentSeat_.emplace(*opponent_, std::span<const Player>(players_), money, match_);
        if (seat0_) {
            seat0Seat_.emplace(*seat0_, std::span<const Player>(players_), money, match_);
        } else {
            autoPlaySeat_.emplace(autoPlay_, std::span<const Player>(players_));
        }
    }

    std::array<Ingame::ISeatDecisions*, 2> Get() {
        // BrainSeat and AutoPlaySeat are different types, so one arm is cast to the interface to
        // give the conditional a common pointer type. The constructor fills exactly one of the
        // two.
        Ingame::ISeatDecisions* seat0 =
            seat0Seat_ ? static_cast<Ingame::ISeatDecisions*>(&*seat0Seat_) : &*autoPlaySeat_;
        return {seat0, &*opponentSeat_};
    }

    // Before a game: fresh bankrolls, brains reset.
    void NewGame() {
        for (auto& info : info_)
            *info.userMoney = kSeatBankroll;
        // The auto-play brain is reset and later dealt to even when a level plays seat 0, because
        // the outcome simulator is given it as well.
        autoPlay_.Reset();
        autoPlay_.Init();
        // seat0_ is null when the auto-play brain holds seat 0, hence the test in the loop.
        for (Ingame::AIBase* brain : {opponent_.get(), seat0_.get()}) {
            if (brain) {
                brain->Reset();
                brain->Init(false);
            }
        }
    }
    // After the deal: the dealt cards to every brain.
    void OnDeal() {
        // Reads the engine's distributed cards, so it may run only once the deal is done. Each
        // brain receives the floor and both hands, with the hands indexed by seat.
        const auto& floor = engine_.distributed_floor_cards;
        const auto& hands = engine_.distributed_players_cards;
        const std::span<const Ingame::Engine::ZanpoCard> floorCards(floor.data(), floor.size());
        const std::array<std::span<const Ingame::Engine::ZanpoCard>, 2> handCards = {
            std::span<const Ingame::Engine::ZanpoCard>(hands[0].data(), hands[0].size()),
            std::span<const Ingame::Engine::ZanpoCard>(hands[1].data(), hands[1].size())};
        autoPlay_.DistributeCards(floorCards, handCards);
        for (Ingame::AIBase* brain : {opponent_.get(), seat0_.get()}) {
            if (brain)
                brain->DistributeCards(floorCards, handCards);
        }
    }

    // What a won game moves: the price of its final score, never more than either seat owns.
    std::int64_t AmountOf(int finalScore) {
        // Caps the price at the smaller bankroll. With both seats at 50,000,000, a price of
        // 80,000,000 moves 50,000,000, while one of 3,000,000 passes unchanged.
        Ingame::ResultPricing pricing;
        std::int64_t amount = ToInt64(pricing.PriceOfScore(finalScore, stake_.get()));
        for (const auto& info : info_)
            amount = std::min(amount, ToInt64(*info.userMoney));
        return amount;
    }

    const Ingame::AIBase& Opponent() const { return *opponent_; }
    const Ingame::AutoPlayLogic& AutoPlay() const { return autoPlay_; }
    const Ingame::MatchContext& Match() const { return match_; }
    std::span<const Ingame::Client::UserInformation> Information() const { return info_; }

private:
    static std::int64_t ToInt64(const Data::Money& money) {
        // unitList holds base-10000 digits, lowest first, so the loop runs from the last index
        // down. {0, 5000} gives 5000, then 5000 * 10000 + 0 = 50,000,000. An empty list gives 0,
        // and the sign is applied at the end.
        std::int64_t value = 0;
        for (std::size_t i = money.unitList.size(); i-- > 0;)
            value = value * 10000 + money.unitList[i];
        return money.isMinus ? -value : value;
    }

    ZanpoEngine& engine_;
    std::array<Player, 2>& players_;
    AllCardGenerateManager set_;
    std::shared_ptr<Sdb::BettingInfo> stake_;
    // The series' match context: the stake grade, no carried draws, no missions.
    Ingame::MatchContext match_;
    Ingame::AutoPlayLogic autoPlay_;
    std::unique_ptr<Ingame::AIBase> opponent_;
    std::unique_ptr<Ingame::AIBase> seat0_;
    std::array<Ingame::Client::UserInformation, 2> info_;
    // The seats are declared last so that they are destroyed first, before the brains, bankrolls
    // and match context they were built from.
    std::optional<Ingame::BrainSeat> opponentSeat_;
    std::optional<Ingame::BrainSeat> seat0Seat_;
    std::optional<Ingame::AutoPlaySeat> autoPlaySeat_;
};

// Hands the deal to the brains and, with --simulate, runs the outcome simulator at the start of every turn.
class MatchDriver final : public IGameObserver {
public:
    // A null resolver turns the simulation off; the driver then only hands over the deal. Neither
    // argument is owned.
    MatchDriver(BrainSeats& seats, Ingame::Engine::ZanpoResolver* resolver)
        : seats_(seats), resolver_(resolver) {}

    void OnStep(const ZanpoEngine&, const GameStep& step, const GameOutcome* outcome) override {
        if (step.type == GameStepType::Deal) {
            seats_.OnDeal();
            // Predictions belong to one game, while calls, matched and simulatorSeconds add up
            // over the whole series.
            predictions_.clear();
        } else if (step.type == GameStepType::TurnStart && resolver_) {
            // The clock runs around the simulator call alone, so the time spent playing does not
            // lower the reported calls per second.
            const auto started = std::chrono::steady_clock::now();
            resolver_->GetGameResult(seats_.Opponent(), result_);
            simulatorSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            ++calls;
            predictions_.push_back(result_.gameResultType);
        } else if (step.type == GameStepType::GameEnd && outcome) {
            // The true result is known only now, so the stored predictions are judged together. A
            // game with 20 simulated turn starts, 15 of which foresaw the final result, adds 20 to
            // calls and 15 to matched.
            for (const auto predicted : predictions_) {
                if (predicted == outcome->resultType)
                    ++matched;
            }
        }
    }

    long calls = 0;
    long matched = 0;
    double simulatorSeconds = 0;

private:
    BrainSeats& seats_;
    Ingame::Engine::ZanpoResolver* resolver_;
    Ingame::Engine::GameResultData result_;
    std::vector<Ingame::Engine::GameResultType> predictions_;
};

std::array<Player, 2> MakePlayers() {
    return {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
}

// Passes every step to several observers.
class Observers final : public IGameObserver {
public:
    // There is room for four observers and no bounds check. WriteTrace and PlayGames add at most
    // three each. The pointers are not owned, and steps are passed on in the order of adding.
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
    // A played card contributes at most one event, read from card_event_type, while a settled turn
    // contributes every entry of flipped_card_event_type. The enum value is the index into counts,
    // so it must stay below 11; a larger event enum needs a larger array.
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

// A game passes only if no invariant broke and its end was seen, so a loop that stops early fails
// even with an empty failure list.
bool ReportFailures(const Ingame::GameInvariantChecker& checker, std::int32_t seed, std::ostream& err) {
    if (checker.Ok() && checker.SawGameEnd())
        return true;
    err << "check failed in the game seeded " << seed << ":\n";
    if (!checker.SawGameEnd())
        err << "  the game never ended\n";
    int shown = 0;
    for (const std::string& failure : checker.Failures()) {
        // Prints at most ten failures: the counter reaches 11 on the eleventh, and the loop stops
        // before writing it.
        if (++shown > 10)
            break;
        err << "  " << failure << '\n';
    }
    return false;
}

}  // namespace

// Both random sources start from the same seed and must be set before any card is shuffled. The
// cast through uint32 makes seed -1 enter the engine source as 4294967295, without sign extension
// to 64 bits.
void SeedGame(std::int32_t seed) {
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, Ingame::kAllTestRandomTypes, 1000);
    DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

void WriteDeal(std::int32_t seed, std::ostream& out) {
    // Seeding has to come before the shuffle, or the printed deck would not depend on the
    // requested seed.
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

namespace {

// Who plays, for the first line of a trace.
std::string SeatsText(const Options& options) {
    // With an opponent level the policy seats are never asked, so the line names the policy only
    // when there is no opponent.
    if (!options.opponent)
        return std::string("policy ") + ToString(options.policy);
    return std::string("seat0 ") + (options.seat0 ? ToString(*options.seat0) : "auto") + " opponent " +
           ToString(*options.opponent);
}

}  // namespace

bool WriteTrace(const Options& options, std::ostream& out, std::ostream& err) {
    auto engine = std::make_unique<ZanpoEngine>();
    engine->SetUserMatchRecord(&kSeasonedPlayer);
    std::array<Player, 2> players = MakePlayers();
    Seats seats(options.policy);
    std::optional<BrainSeats> brains;
    std::optional<MatchDriver> driver;
    Ingame::GameTraceWriter trace;
    Ingame::GameInvariantChecker checker;
    Observers observers;
    if (options.opponent) {
        brains.emplace(options, *engine, players);
        // A trace never simulates, so the driver gets no resolver.
        driver.emplace(*brains, nullptr);
        // The driver goes in first, so the brains hold the dealt cards before the trace or the
        // checker handles the same step.
        observers.Add(&*driver);
    }
    observers.Add(&trace);
    if (options.check)
        observers.Add(&checker);

    // Seeding follows the construction of the brains, so whatever their setup may draw does not
    // shift the streams the game starts with.
    SeedGame(options.seed);
    seats.Seed(options.seed);
    if (brains)
        brains->NewGame();
    GameLoop loop(*engine, players, brains ? brains->Get() : seats.Get(), {}, &observers);
    out << "game seed " << options.seed << ' ' << SeatsText(options) << '\n';
    loop.PlayGame(options.firstPlayer, Sdb::GameDifficultyType::Normal, false);
    out << trace.Text();
    // Without the check the result is true. With it, the full trace has already been written when
    // a failure is reported.
    return !options.check || ReportFailures(checker, options.seed, err);
}

// One engine, one pair of players and one set of observers serve the whole series. What belongs to
// a single game is renewed at the top of the loop, while the event counts and simulator figures
// keep growing.
bool PlayGames(const Options& options, std::ostream& out, std::ostream& err) {
    auto engine = std::make_unique<ZanpoEngine>();
    engine->SetUserMatchRecord(&kSeasonedPlayer);
    std::array<Player, 2> players = MakePlayers();
    Seats seats(options.policy);
    std::optional<BrainSeats> brains;
    std::unique_ptr<Ingame::Engine::ZanpoResolver> resolver;
    std::optional<MatchDriver> driver;
    EventCounter events;
    Ingame::GameInvariantChecker checker;
    Observers observers;
    if (options.opponent) {
        brains.emplace(options, *engine, players);
        if (options.simulate) {
            // The resolver is built from parts of brains, and the driver takes the resolver, so
            // this order is required. The declarations above follow it too, which makes
            // destruction run the other way round.
            resolver = std::make_unique<Ingame::Engine::ZanpoResolver>(
                *engine, players, brains->Information(), brains->AutoPlay(), brains->Match());
        }
        driver.emplace(*brains, resolver.get());
        observers.Add(&*driver);
    }
    observers.Add(&events);
    if (options.check)
        observers.Add(&checker);

    long wins = 0, losses = 0, draws = 0;
    long long finalScoreSum = 0;
    long long moneyWon = 0;
    std::map<GameEndReason, long> reasons;
    int longestTurns = -1;
    std::int32_t longestSeed = 0;
    bool ok = true;

    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < options.games; ++i) {
        // The sum is taken unsigned so that it wraps instead of overflowing: base seed 2147483647
        // with i = 1 gives -2147483648.
        const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(options.seed) +
                                                    static_cast<std::uint32_t>(i));
        SeedGame(seed);
        seats.Seed(seed);
        if (brains)
            brains->NewGame();
        // Clears the previous game's findings; otherwise an end seen earlier would hide a game
        // that never ended.
        checker.Reset();
        GameLoop loop(*engine, players, brains ? brains->Get() : seats.Get(), {}, &observers);
        const GameOutcome outcome = loop.PlayGame(i % 2, Sdb::GameDifficultyType::Normal, false);
        // A broken game stops the series before it enters the tallies below. If game index 4
        // fails, the summary still appears but speaks of 4 games, and the function returns false.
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
        // A negative winnerIndex means nobody won, so neither score nor money is added.
        if (outcome.winnerIndex >= 0) {
            finalScoreSum += outcome.finalScore;
            if (brains) {
                const std::int64_t amount = brains->AmountOf(outcome.finalScore);
                // Money is counted from seat 0's side: a win of seat 1 is subtracted, so the
                // average can be negative.
                moneyWon += outcome.winnerIndex == 0 ? amount : -amount;
            }
        }
        ++reasons[outcome.reason];
        // The strict comparison keeps the earliest seed among equally long games. Starting from -1
        // lets the first counted game always set both values.
        if (outcome.turnCount > longestTurns) {
            longestTurns = outcome.turnCount;
            longestSeed = seed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Taken from the tallies and not from options.games, because a failed check can end the series
    // early. It is 0 when the first game fails, which is why the divisions below are guarded.
    const long played = wins + losses + draws;

    out << "games " << played << " wins " << wins << " losses " << losses << " draws " << draws << '\n';
    char line[160];
    if (brains) {
        std::snprintf(line, sizeof line, "average money won per game %.0f\n",
                      played > 0 ? static_cast<double>(moneyWon) / static_cast<double>(played) : 0.0);
        out << line;
    }
    std::snprintf(
        line, sizeof line, "average final score of a won game %.2f\n",
        wins + losses > 0 ? static_cast<double>(finalScoreSum) / static_cast<double>(wins + losses) : 0.0);
    out << line;
    out << "ends";
    // The map prints the reasons in the order of their enum values and lists only those that
    // occurred.
    for (const auto& [reason, count] : reasons)
        out << ' ' << Ingame::ToString(reason) << ' ' << count;
    out << '\n';
    out << "events";
    // Slot 0 is left out of the printed events.
    for (std::size_t e = 1; e < events.counts.size(); ++e) {
        out << ' ' << Ingame::Network::ToString(static_cast<Ingame::Network::CardEventType>(e)) << ' '
            << events.counts[e];
    }
    out << " GO " << events.goes << " BONUS_FROM_HAND " << events.bonusFromHand << '\n';
    out << "longest game " << longestTurns << " turns (seed " << longestSeed << ")\n";
    // A resolver exists only when an opponent was given, and then the driver exists too, so it can
    // be dereferenced here.
    if (resolver) {
        std::snprintf(line, sizeof line, "simulator predictions %ld matched %ld (%.1f%%)\n", driver->calls,
                      driver->matched,
                      driver->calls > 0
                          ? 100.0 * static_cast<double>(driver->matched) / static_cast<double>(driver->calls)
                          : 0.0);
        out << line;
        std::snprintf(line, sizeof line, "simulator calls per second %.0f\n",
                      driver->simulatorSeconds > 0
                          ? static_cast<double>(driver->calls) / driver->simulatorSeconds
                          : 0.0);
        out << line;
    }
    // Unlike the simulator rate, this one covers the whole loop, including the time spent in the
    // simulator and the checks.
    std::snprintf(line, sizeof line, "games per second %.0f\n",
                  seconds > 0 ? static_cast<double>(played) / seconds : 0.0);
    out << line;
    return ok;
}

// The exit code is 0 on success and 1 when the check failed; 2 is left for a mode value outside
// the enum.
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
