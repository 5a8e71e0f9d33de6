// zanpo-gostop-alone: seeded games of the hard opponent against the auto-play brain, with the outcome
// simulator asked at the start of every turn, on the card game's pure libraries alone (no engine, no save
// store, no static data). Prints one line: games N wins W losses L draws D simulated S.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <string>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/ZanpoEngine.h"
#include "gostop/simulator/BrainSeats.h"
#include "gostop/simulator/MatchContext.h"
#include "gostop/simulator/ZanpoResolver.h"
#include "records/UserInformation.h"

namespace {

using namespace Zanpo::Ingame;
using Engine::ZanpoEngine;
using Network::Player;
using Network::PlayerType;

// Hands the deal to both brains and asks the simulator at the start of every turn.
class Driver final : public IGameObserver {
public:
    // Only references are kept, so the engine, both brains and the resolver must outlive the
    // driver. main declares it after them for that reason.
    Driver(ZanpoEngine& engine, AutoPlayLogic& autoPlay, HardAi& opponent, Engine::ZanpoResolver& resolver)
        : engine_(engine), autoPlay_(autoPlay), opponent_(opponent), resolver_(resolver) {}

    // Acts on two kinds of step and ignores the rest.
    void OnStep(const ZanpoEngine&, const GameStep& step, const GameOutcome*) override {
        if (step.type == GameStepType::Deal) {
            const auto& floor = engine_.distributed_floor_cards;
            const auto& hands = engine_.distributed_players_cards;
            // The spans view the engine's own arrays without copying them; index 0 of the hands is
            // seat 0, index 1 is seat 1.
            const std::span<const Engine::ZanpoCard> floorCards(floor.data(), floor.size());
            const std::array<std::span<const Engine::ZanpoCard>, 2> handCards = {
                std::span<const Engine::ZanpoCard>(hands[0].data(), hands[0].size()),
                std::span<const Engine::ZanpoCard>(hands[1].data(), hands[1].size())};
            autoPlay_.DistributeCards(floorCards, handCards);
            opponent_.DistributeCards(floorCards, handCards);
        } else if (step.type == GameStepType::TurnStart) {
            // One result object is reused for every call. Its contents are not read here; only the
            // number of calls reaches the printed line.
            resolver_.GetGameResult(opponent_, result_);
            ++simulated;
        }
    }

    // Runs on across all games, since main uses one driver for the whole loop.
    long simulated = 0;

private:
    ZanpoEngine& engine_;
    AutoPlayLogic& autoPlay_;
    HardAi& opponent_;
    Engine::ZanpoResolver& resolver_;
    Engine::GameResultData result_;
};

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number parses as 0 and so ends in the usage message with status 2.
    const long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (games <= 0) {
        std::cerr << "usage: zanpo-gostop-alone [GAMES]\n";
        return 2;
    }
    auto engine = std::make_unique<ZanpoEngine>();
    // The index ties everything together: seat 0 is the auto-play brain and seat 1 the hard
    // opponent, in players, seats, the loop's seat list and winnerIndex alike.
    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
    std::array<Client::UserInformation, 2> seats;
    for (auto& info : seats)
        *info.userMoney = Data::Money({1}, {5000});  // 5000만 each
    auto grade = std::make_shared<Zanpo::Sdb::BettingInfo>();
    grade->gradeName = "고수";
    grade->bettingMoney = Data::Money({1}, {10});  // 10만 a point
    const MatchContext match{grade, 0, nullptr};

    Engine::AllCardGenerateManager set;
    set.MakeAllCards();
    AutoPlayLogic autoPlay{*engine};
    // players[1] is passed first because this brain plays seat 1.
    HardAi opponent{*engine, players[1], players[0], set};
    AutoPlaySeat userSeat{autoPlay, players};
    BrainSeat opponentSeat{opponent, players, {seats[0].userMoney.get(), seats[1].userMoney.get()}, match};
    Engine::ZanpoResolver resolver{*engine, players, seats, autoPlay, match};
    Driver driver{*engine, autoPlay, opponent, resolver};

    long wins = 0, losses = 0, draws = 0;
    for (long i = 0; i < games; ++i) {
        // The seed depends only on the game's index, so the first game uses 1 and a longer run
        // starts with the same seeds as a shorter one.
        const auto seed = static_cast<std::int32_t>(i + 1);
        DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, kAllTestRandomTypes, 1000);
        DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
        // The brains are built once and reused, so both are reset before each game, and the
        // opponent is then initialised again.
        autoPlay.Reset();
        opponent.Reset();
        opponent.Init(false);
        GameLoop loop(*engine, players, {&userSeat, &opponentSeat}, {}, &driver);
        const GameOutcome outcome =
            loop.PlayGame(static_cast<int>(i % 2), Zanpo::Sdb::GameDifficultyType::Normal, false);
        // Results are counted from seat 0's side: a win is the auto-play brain's and a loss is the
        // hard opponent's. Any other index counts as a draw, so the three tallies add up to games.
        if (outcome.winnerIndex == 0)
            ++wins;
        else if (outcome.winnerIndex == 1)
            ++losses;
        else
            ++draws;
    }
    std::cout << "games " << games << " wins " << wins << " losses " << losses << " draws " << draws
              << " simulated " << driver.simulated << '\n';
    return 0;
}
