#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "gostop/engine/ZanpoEngine.h"

namespace BoardTest {

// Plays one seeded game through the board the way the match driver does: the headless game loop decides
// the rules, and at every step the driver hands the engine's result to the board and steps the world on
// the virtual clock until the board's routine is done. Seat 0's cards are picked by touching the board's
// card views (the answer comes back through the answer slot); seat 1 answers through its policy. After
// every settled turn the board's hands, centre and piles are compared with the engine's.
class BoardGameDriver : public Zanpo::Ingame::IGameObserver {
public:
    using Engine = Zanpo::Ingame::Engine::ZanpoEngine;

    explicit BoardGameDriver(BoardFixture& fixture);
    ~BoardGameDriver() override;

    // Seeds the shuffle and both seats' policies and plays the game to its end.
    Zanpo::Ingame::GameOutcome Play(int seed, int firstPlayer);

    void OnStep(const Engine& engine, const Zanpo::Ingame::GameStep& step,
                const Zanpo::Ingame::GameOutcome* outcome) override;

    // Called at the table's key moments ("deal", "capture", "take-away", "bomb") once the board is done.
    std::function<void(const std::string& moment)> onMoment;
    // One line per game step and per sound, banner and effect in between, with the virtual time.
    std::vector<std::string> eventLog;
    // Mismatches between the board and the engine, with the step where they were found.
    std::vector<std::string> mismatches;
    int steps = 0;

    // The board and the engine agree on the hands (and the bomb placeholders), the centre and the piles.
    std::vector<std::string> Compare(const Engine& engine) const;

private:
    class UserSeat;
    class OpponentSeat;

    void Wait(double seconds);
    void RunBoard(Runtime::Routine routine);
    void FlushEvents();
    void Check(const Engine& engine, const std::string& where);
    void Moment(const std::string& moment);
    std::vector<Runtime::Ref<Hwatoo>> TakeFromOthers(const Engine& engine);
    void EventOfPlay(int seat, Zanpo::Ingame::Network::CardEventType event, int bombCount);
    void AfterFlip(const Engine& engine, int seat);

    BoardFixture& f_;
    Engine engine_;
    std::array<Zanpo::Ingame::Network::Player, 2> players_{
        Zanpo::Ingame::Network::Player(0, Zanpo::Ingame::Network::PlayerType::HUMAN),
        Zanpo::Ingame::Network::Player(1, Zanpo::Ingame::Network::PlayerType::AI)};
    std::unique_ptr<UserSeat> user_;
    std::unique_ptr<OpponentSeat> opponent_;
    std::size_t eventsSeen_ = 0;
    std::vector<std::string> momentsShown_;
};

// The board's hands (in order, with the bomb placeholders), centre and captured piles against the engine's;
// one line per difference.
std::vector<std::string> CompareWithEngine(const HwatooBoard& board,
                                           const std::vector<Zanpo::Ingame::Client::PlayerCardManager>& piles,
                                           const Zanpo::Ingame::Engine::ZanpoEngine& engine);

}  // namespace BoardTest
