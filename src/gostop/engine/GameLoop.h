#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "gostop/engine/IMissionMultiplySource.h"
#include "gostop/engine/ISeatDecisions.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ResultData.h"
#include "gostop/engine/ZanpoEngine.h"
#include "records/GameDifficultyType.h"
#include "records/GameResultType.h"

namespace Zanpo::Ingame {

// What just happened in a game, as the loop reports it to an observer (the trace, the invariant check).
enum class GameStepType : std::uint8_t {
    Deal,           // the engine dealt; the four-of-a-month check follows
    ChongTong,      // four cards of one month at the deal
    TurnStart,      // a new turn of seat
    BonusFromHand,  // seat played a bonus card from its hand (engine record not yet cleared)
    Refused,        // the answer of seat could not be played; it is asked again
    Play,           // seat played a hand card (result: the engine's answer)
    BombTurn,       // seat spent a bomb turn
    Choice,         // seat answered a two-card choice (result: the engine's answer)
    Flip,           // a card was flipped (result: the engine's answer)
    TurnSettled,    // the turn's captures, steals and table cards are in place
    Kookjin,        // seat answered the kookjin question (flag: used as double pee)
    Go,             // seat called go
    Stop,           // seat called stop
    GameEnd,        // the game ended; the outcome is final
};

const char* ToString(GameStepType type);

struct GameStep {
    GameStepType type = GameStepType::Deal;
    int seat = -1;
    Network::PlayerSelectCardResult result = Network::PlayerSelectCardResult::COMPLETED;
    std::optional<Engine::ZanpoCard> card;
    int slot = -1;
    bool flag = false;
};

enum class GameEndReason : std::uint8_t {
    Stop,       // the winner called stop
    LastTurn,   // the winner reached its points on the last turn
    ThreePpuk,  // the winner made a third ppuk
    ChongTong,  // four cards of one month at the deal
    Nagari,     // the deck ran out: a draw
    Aborted,    // a seat gave no playable answer, or the game did not end: a draw
};

const char* ToString(GameEndReason reason);

struct GameOutcome {
    // The winning seat, -1 for a draw.
    int winnerIndex = -1;
    // From the user's (seat 0's) side.
    Engine::GameResultType resultType = Engine::GameResultType::Draw;
    GameEndReason reason = GameEndReason::Nagari;
    bool isChongTong = false;
    // The priced result of a won game.
    UI::Popup::ResultData result;
    int finalScore = 0;
    int totalMultiply = 0;
    // Turns completed.
    int turnCount = 0;
};

// Receives every step of a game.
class IGameObserver {
public:
    virtual ~IGameObserver() = default;
    virtual void OnStep(const Engine::ZanpoEngine& engine, const GameStep& step,
                        const GameOutcome* outcome) = 0;
};

struct GameRules {
    // Draws carried into this game.
    int nagariCount = 0;
    // The mission's multipliers; none means 1 for every seat. Not owned.
    const IMissionMultiplySource* missions = nullptr;
    // Ask the kookjin question whenever the seat holds it (the outcome simulator does), instead of only
    // from 5 points and 8 pee on.
    bool askKookjinWhenever = false;
    // A third ppuk wins the game with 7 extra points.
    bool endOnThreePpuk = true;
    // The first answer that cannot be played ends the game as a draw (the outcome simulator), instead of
    // being asked again.
    bool endOnUnplayableAnswer = false;
};

// The one loop that plays a game from the seats' decisions, following the engine's turn states: the
// card pick (hand card, bonus card from the hand, bomb turn), the choices, the flips repeated after a
// bonus card, the kookjin question, go or stop, and the end tests. Seat 0 is the user's seat.
class GameLoop {
public:
    // A seat that gives this many unplayable answers in a row ends the game as a draw.
    static constexpr int MAX_REFUSED_ANSWERS = 5;

    GameLoop(Engine::ZanpoEngine& engine, std::span<Network::Player> players,
             std::array<ISeatDecisions*, Engine::ZanpoEngine::MAX_PLAYER_COUNT> seats, GameRules rules = {},
             IGameObserver* observer = nullptr);

    // Resets the engine, deals a shuffled game and plays it to its end.
    GameOutcome PlayGame(int firstPlayerIndex, Sdb::GameDifficultyType difficulty, bool isUserFirstGame);
    // The same with a given deal order.
    GameOutcome PlayGameWithOrder(int firstPlayerIndex, const Engine::ZanpoEngine::CardList& order);
    // Checks a fresh deal for four cards of one month, then plays to the end.
    GameOutcome PlayDealtGame();
    // Plays on from the engine's current state to the end of the game.
    GameOutcome PlayToEnd();

private:
    enum class Answer { Accepted, Refused };

    Answer PlayCardAnswer(int seat, const std::optional<Util::CardData>& answer);
    void AskChoice(int seat, Network::PlayerSelectCardResult choice);
    void Flip(int seat);
    std::optional<GameOutcome> EndTurn(int seat);
    std::optional<GameOutcome> CheckChongTong();
    void NextTurn();
    GameOutcome Win(int winner, GameEndReason reason, bool isChongTong);
    GameOutcome Draw(GameEndReason reason, bool isChongTong);
    GameOutcome Finish(GameOutcome outcome);
    void Notify(GameStepType type, int seat, Network::PlayerSelectCardResult result = {},
                std::optional<Engine::ZanpoCard> card = std::nullopt, int slot = -1, bool flag = false);

    Engine::ZanpoEngine& engine_;
    std::span<Network::Player> players_;
    std::array<ISeatDecisions*, Engine::ZanpoEngine::MAX_PLAYER_COUNT> seats_;
    GameRules rules_;
    IGameObserver* observer_;
    bool turnAnnounced_ = false;
};

}  // namespace Zanpo::Ingame
