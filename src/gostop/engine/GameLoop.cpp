/*
 * Plays a two-seat card game to its end by reading the engine's turn state, asking the current
 * seat for a decision and handing the answer to the engine. After the deal and the four-of-a-month
 * check, a loop handles one turn state per pass until a win or a draw yields an outcome. Cards,
 * scores and state live in the engine; the loop itself just remembers whether the current turn was
 * announced. Steps reach the optional observer while the engine still holds the data they
 * describe, so the order of notifying and clearing matters.
 */
#include "gostop/engine/GameLoop.h"

#include <stdexcept>
#include <string>

#include "base/Log.h"
#include "gostop/engine/GameUtil.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Util::Log;
using Engine::GameResultType;
using Engine::PlayerAgent;
using Engine::TurnState;
using Engine::ZanpoCard;
using Network::PlayerSelectCardResult;
using Network::TurnResultType;

namespace {

// No game takes more than a few dozen steps; this bound only catches a loop that would never end.
constexpr int kMaxSteps = 2000;

const NoMissionMultiply kNoMission;

}  // namespace

const char* ToString(GameStepType type) {
    switch (type) {
        case GameStepType::Deal:
            return "Deal";
        case GameStepType::ChongTong:
            return "ChongTong";
        case GameStepType::TurnStart:
            return "TurnStart";
        case GameStepType::BonusFromHand:
            return "BonusFromHand";
        case GameStepType::Refused:
            return "Refused";
        case GameStepType::Play:
            return "Play";
        case GameStepType::BombTurn:
            return "BombTurn";
        case GameStepType::Choice:
            return "Choice";
        case GameStepType::Flip:
            return "Flip";
        case GameStepType::TurnSettled:
            return "TurnSettled";
        case GameStepType::Kookjin:
            return "Kookjin";
        case GameStepType::Go:
            return "Go";
        case GameStepType::Stop:
            return "Stop";
        case GameStepType::GameEnd:
            return "GameEnd";
    }
    return "Unknown";
}

const char* ToString(GameEndReason reason) {
    switch (reason) {
        case GameEndReason::Stop:
            return "stop";
        case GameEndReason::LastTurn:
            return "last-turn";
        case GameEndReason::ThreePpuk:
            return "three-ppuk";
        case GameEndReason::ChongTong:
            return "chong-tong";
        case GameEndReason::Nagari:
            return "nagari";
        case GameEndReason::Aborted:
            return "aborted";
    }
    return "unknown";
}

// Engine, players, seats and observer are not owned and must outlive the loop; the rules are
// copied. Seats are tested for null here because later calls use them unchecked.
GameLoop::GameLoop(Engine::ZanpoEngine& engine, std::span<Network::Player> players,
                   std::array<ISeatDecisions*, Engine::ZanpoEngine::MAX_PLAYER_COUNT> seats, GameRules rules,
                   IGameObserver* observer)
    : engine_(engine), players_(players), seats_(seats), rules_(rules), observer_(observer) {
    if (players_.size() != Engine::ZanpoEngine::MAX_PLAYER_COUNT) {
        throw std::invalid_argument("the game loop needs exactly two seats");
    }
    for (ISeatDecisions* seat : seats_) {
        if (seat == nullptr)
            throw std::invalid_argument("the game loop needs a decision maker for every seat");
    }
}

GameOutcome GameLoop::PlayGame(int firstPlayerIndex, Sdb::GameDifficultyType difficulty,
                               bool isUserFirstGame) {
    engine_.Reset();
    for (Network::Player& player : players_)
        player.Reset();
    engine_.StartGame(players_, firstPlayerIndex, difficulty, isUserFirstGame);
    return PlayDealtGame();
}

GameOutcome GameLoop::PlayGameWithOrder(int firstPlayerIndex, const Engine::ZanpoEngine::CardList& order) {
    engine_.Reset();
    for (Network::Player& player : players_)
        player.Reset();
    engine_.StartGameWithOrder(players_, firstPlayerIndex, order);
    return PlayDealtGame();
}

// Expects an engine that has just been dealt. The flag is cleared because an earlier game on this
// loop may have ended in mid-turn with it set, which would swallow the first TurnStart step.
GameOutcome GameLoop::PlayDealtGame() {
    turnAnnounced_ = false;
    Notify(GameStepType::Deal, engine_.firstPlayerIndex);
    if (std::optional<GameOutcome> outcome = CheckChongTong())
        return *outcome;
    return PlayToEnd();
}

void GameLoop::Notify(GameStepType type, int seat, PlayerSelectCardResult result,
                      std::optional<ZanpoCard> card, int slot, bool flag) {
    if (observer_ == nullptr)
        return;
    GameStep step;
    step.type = type;
    step.seat = seat;
    step.result = result;
    step.card = card;
    step.slot = slot;
    step.flag = flag;
    observer_->OnStep(engine_, step, nullptr);
}

namespace {

// The first month of which the list holds four cards, with those cards appended to out.
template <typename List, typename Out>
bool IsFourCard(const List& cards, Out& out) {
    // Numbers 0 to 13 are counted; the size test keeps a higher number from writing outside the
    // array.
    std::array<int, 14> counts{};
    for (const ZanpoCard& card : cards) {
        if (card.number < counts.size())
            ++counts[card.number];
    }
    // Goes through the list in its own order, so with two full months the one whose card comes
    // first is taken, and the other is not appended.
    for (const ZanpoCard& card : cards) {
        if (card.number < counts.size() && counts[card.number] >= 4) {
            for (const ZanpoCard& c : cards) {
                if (c.number == card.number)
                    out.push_back(c);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// Four on the table, or in both hands, make a draw; four in just one hand win for that seat. A
// table hit overrides a hand hit, so all places are tested before deciding.
std::optional<GameOutcome> GameLoop::CheckChongTong() {
    Engine::FixedList<ZanpoCard, 12> fours;
    const bool floor = IsFourCard(engine_.distributed_floor_cards, fours);
    const bool user = IsFourCard(engine_.distributed_players_cards[0], fours);
    const bool opponent = IsFourCard(engine_.distributed_players_cards[1], fours);
    if (!floor && !user && !opponent)
        return std::nullopt;
    // Seat -1 stands for a draw: four on the table and four in the user's hand give -1, four in
    // the opponent's hand alone give 1.
    Notify(GameStepType::ChongTong, floor ? -1 : (user && opponent ? -1 : (user ? 0 : 1)));
    if ((user && opponent) || floor)
        return Draw(GameEndReason::ChongTong, true);
    const int winner = user ? 0 : 1;
    engine_.PlayerAgents[static_cast<std::size_t>(winner)].score += 10;
    return Win(winner, GameEndReason::ChongTong, true);
}

// A refusal, a choice or a repeated flip takes a pass of its own, and the passes are what
// kMaxSteps limits. The seat is read afresh each time because EndTurn can change it.
GameOutcome GameLoop::PlayToEnd() {
    int refused = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        const int seat = engine_.currentPlayerIndex;
        switch (engine_.CurTurnState) {
            case TurnState::TurnStart: {
                // The state can be TurnStart for several passes, after a refusal or a bonus card
                // from the hand, but the turn is announced once.
                if (!turnAnnounced_) {
                    turnAnnounced_ = true;
                    Notify(GameStepType::TurnStart, seat);
                }
                const std::optional<Util::CardData> answer =
                    seats_[static_cast<std::size_t>(seat)]->GetCard(engine_, seat);
                // Counts refusals in a row: after four, an accepted answer sets the count back to
                // 0, while a fifth refusal ends the game. Under endOnUnplayableAnswer the first
                // one already ends it.
                if (PlayCardAnswer(seat, answer) == Answer::Refused) {
                    if (rules_.endOnUnplayableAnswer)
                        return Draw(GameEndReason::Aborted, false);
                    if (++refused >= MAX_REFUSED_ANSWERS) {
                        Log::Error("Seat " + std::to_string(seat) + " gave " + std::to_string(refused) +
                                   " unplayable answers in a row; the game ends as a draw");
                        return Draw(GameEndReason::Aborted, false);
                    }
                } else {
                    refused = 0;
                }
                break;
            }
            case TurnState::PutCard:
                if (engine_._expected_result_type == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER &&
                    !engine_.target_cards_to_choice.empty()) {
                    AskChoice(seat, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
                } else {
                    // A card was picked but never played: pick again.
                    engine_.CurTurnState = TurnState::TurnStart;
                }
                break;
            case TurnState::FlipCard:
                Flip(seat);
                break;
            case TurnState::TurnEnd:
                if (std::optional<GameOutcome> outcome = EndTurn(seat))
                    return *outcome;
                break;
        }
    }
    Log::Error("The game did not end after " + std::to_string(kMaxSteps) + " steps; it ends as a draw");
    return Draw(GameEndReason::Aborted, false);
}

// Sorts the answer into four cases: no answer, an answer without a card (a bomb turn), a bonus
// card, or a hand card. It reports each refusal itself; the caller counts them and asks again.
GameLoop::Answer GameLoop::PlayCardAnswer(int seat, const std::optional<Util::CardData>& answer) {
    PlayerAgent& agent = engine_.PlayerAgents[static_cast<std::size_t>(seat)];
    if (!answer) {
        if (rules_.endOnUnplayableAnswer)
            Log::Error("Invalid BOMB COUNT!!");
        Notify(GameStepType::Refused, seat, PlayerSelectCardResult::ERROR_INVALID_CARD);
        return Answer::Refused;
    }
    if (!answer->zanpoCard) {
        if (!agent.DecreaseBombCount()) {
            if (rules_.endOnUnplayableAnswer)
                Log::Error("Invalid BOMB COUNT!!");
            else
                Log::Error("Invalid BOMB COUNT!! player " + std::to_string(seat));
            Notify(GameStepType::Refused, seat, PlayerSelectCardResult::ERROR_INVALID_CARD);
            return Answer::Refused;
        }
        engine_.CurTurnState = TurnState::FlipCard;
        Notify(GameStepType::BombTurn, seat);
        return Answer::Accepted;
    }
    const ZanpoCard card = *answer->zanpoCard;
    if (card.IsBonusCard()) {
        // Playing a bonus card does not use up the turn: no later state is set here, so the seat
        // still owes a card.
        if (!engine_.UseBonusCard(seat, card.number, card.paeType, card.position)) {
            if (rules_.endOnUnplayableAnswer)
                Log::Debug("INVALID CARD");
            Notify(GameStepType::Refused, seat, PlayerSelectCardResult::ERROR_INVALID_CARD, card,
                   answer->slot);
            return Answer::Refused;
        }
        agent.SortPlayerHandSlots();
        // Must go out before ClearTurnData, because the trace reads the drawn and stolen cards
        // from the engine's turn record.
        Notify(GameStepType::BonusFromHand, seat, PlayerSelectCardResult::COMPLETED, card, answer->slot);
        engine_.ClearTurnData();
        return Answer::Accepted;
    }
    engine_.CurTurnState = TurnState::PutCard;
    const PlayerSelectCardResult result =
        engine_.PlayerPutCard(seat, card, answer->slot, answer->isShaking != 0);
    if (result == PlayerSelectCardResult::ERROR_INVALID_CARD) {
        // A refused play is never flipped on: the seat picks again.
        engine_.CurTurnState = TurnState::TurnStart;
        if (rules_.endOnUnplayableAnswer)
            Log::Debug("INVALID CARD");
        Notify(GameStepType::Refused, seat, result, card, answer->slot);
        return Answer::Refused;
    }
    Notify(GameStepType::Play, seat, result, card, answer->slot, answer->isShaking != 0);
    return Answer::Accepted;
}

// Serves the choice after a hand card and the one after a flip. The target list must not be empty,
// which both callers check, because index 0 is the fallback.
void GameLoop::AskChoice(int seat, PlayerSelectCardResult choice) {
    const auto& targets = engine_.target_cards_to_choice;
    // The seat gets a view into the engine's own list. With two cards on offer, an answer of 1 is
    // kept, while 2 or -1 becomes 0.
    const UI::Popup::ChoiceCardData answer = seats_[static_cast<std::size_t>(seat)]->GetChoiceCard(
        engine_, seat, std::span<const ZanpoCard>(targets.data(), targets.size()));
    // An index outside the offered cards takes the first.
    const std::uint8_t index = answer.slotIndex >= 0 && answer.slotIndex < static_cast<int>(targets.size())
                                   ? static_cast<std::uint8_t>(answer.slotIndex)
                                   : std::uint8_t{0};
    // Copied before OnChooseCard, so the reported card stays right even if that call changes the
    // list.
    const ZanpoCard chosen = targets[index];
    const PlayerSelectCardResult result = engine_.OnChooseCard(seat, choice, index);
    Notify(GameStepType::Choice, seat, result, chosen, index);
    // A deck choice is the last thing the turn waits for, so the turn is settled here. After a
    // hand-card choice the loop leaves the state to the engine.
    if (choice == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK) {
        engine_.CurTurnState = TurnState::TurnEnd;
        Notify(GameStepType::TurnSettled, seat);
    }
}

// A pending deck choice is answered before anything else is flipped. Its TurnSettled step then
// comes from AskChoice, while a flip that completes at once sends it from here.
void GameLoop::Flip(int seat) {
    if (engine_._expected_result_type == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK &&
        !engine_.target_cards_to_choice.empty()) {
        AskChoice(seat, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK);
        return;
    }
    const TurnResultType cause =
        engine_.cardFromPlayer ? TurnResultType::RESULT_OF_NORMAL_CARD : TurnResultType::RESULT_OF_BOMB_CARD;
    const PlayerSelectCardResult result = engine_.FlipProcess(seat, cause);
    Notify(GameStepType::Flip, seat, result, engine_.cardFromDeck);
    if (result == PlayerSelectCardResult::COMPLETED)
        Notify(GameStepType::TurnSettled, seat);
    // BONUS_CARD: the state stays FlipCard and the next step flips again; a deck choice is asked next.
}

// The order matters: kookjin comes first, since its answer can move a card to the pee before go or
// stop is considered, then the finished game, then the third ppuk. Returning no outcome means the
// turn has passed on.
std::optional<GameOutcome> GameLoop::EndTurn(int seat) {
    PlayerAgent& agent = engine_.PlayerAgents[static_cast<std::size_t>(seat)];
    // Without askKookjinWhenever, a seat with 5 points and 8 pee is asked unless
    // IsYeolCountFiveAndFiveScore holds; with 4 points or 7 pee it is not.
    if (engine_.HasKookjin(seat) &&
        (rules_.askKookjinWhenever ||
         (agent.score >= 5 && agent.GetPeeCount(false) >= 8 && !agent.IsYeolCountFiveAndFiveScore()))) {
        const UI::Popup::KookjinData answer =
            seats_[static_cast<std::size_t>(seat)]->GetChoiceKookjin(engine_, seat);
        if (agent.IsHaveKookjinYeol()) {
            agent.KookjinSelected();
            if (answer.isUsingKookjin)
                agent.MoveKookjinToPee();
        }
        Notify(GameStepType::Kookjin, seat, PlayerSelectCardResult::COMPLETED, std::nullopt, -1,
               answer.isUsingKookjin);
    }

    if (engine_.IsTimeToAskGoStop()) {
        if (engine_.IsLastTurn())
            return Win(seat, GameEndReason::LastTurn, false);
        const UI::Popup::GoAndStopData answer =
            seats_[static_cast<std::size_t>(seat)]->GetGoAndStop(engine_, seat);
        if (answer.isGo) {
            agent.AddGoCount(1);
            Notify(GameStepType::Go, seat);
            NextTurn();
            return std::nullopt;
        }
        Notify(GameStepType::Stop, seat);
        return Win(seat, GameEndReason::Stop, false);
    }
    if (engine_.IsFinished()) {
        Log::Debug("나가리~~~~!");
        return Draw(GameEndReason::Nagari, false);
    }
    // Tested after IsFinished, so a third ppuk made as the game finishes still ends as nagari. The
    // 7 points are added before Win computes the result.
    if (rules_.endOnThreePpuk && engine_.IsThreePPuk()) {
        agent.score += 7;
        return Win(seat, GameEndReason::ThreePpuk, false);
    }
    NextTurn();
    return std::nullopt;
}

// Turn data is cleared before the seat changes, and dropping the flag lets PlayToEnd announce the
// new turn.
void GameLoop::NextTurn() {
    engine_.ClearTurnData();
    engine_.MoveToNextPlayer();
    turnAnnounced_ = false;
}

// The winner must be seat 0 or 1. The loser's kookjin is settled before GetResultData runs, so
// later piles do not change under the result.
GameOutcome GameLoop::Win(int winner, GameEndReason reason, bool isChongTong) {
    const int loser = Util::GameUtil::GetOtherIndex(winner);
    PlayerAgent& loserAgent = engine_.PlayerAgents[static_cast<std::size_t>(loser)];
    // A kookjin that the loser still holds as an animal counts as a double pee.
    if (loserAgent.IsHaveKookjinYeol()) {
        loserAgent.KookjinSelected();
        loserAgent.MoveKookjinToPee();
    }
    GameOutcome outcome;
    outcome.winnerIndex = winner;
    outcome.reason = reason;
    outcome.isChongTong = isChongTong;
    const IMissionMultiplySource& missions = rules_.missions ? *rules_.missions : kNoMission;
    outcome.result = Util::GameUtil::GetResultData(players_[static_cast<std::size_t>(winner)],
                                                   players_[static_cast<std::size_t>(loser)], players_[0],
                                                   rules_.nagariCount, isChongTong, missions);
    outcome.finalScore = Util::GameUtil::ScorePostProcessing(outcome.result, outcome.totalMultiply);
    // Follows isWin rather than the winner index, because the type is told from the user's side: a
    // win of seat 1 is a Lose.
    outcome.resultType = outcome.result.isWin ? GameResultType::Win : GameResultType::Lose;
    return Finish(outcome);
}

// The priced result, final score and multiplier keep their defaults, so check winnerIndex before
// reading them.
GameOutcome GameLoop::Draw(GameEndReason reason, bool isChongTong) {
    GameOutcome outcome;
    outcome.winnerIndex = -1;
    outcome.resultType = GameResultType::Draw;
    outcome.reason = reason;
    outcome.isChongTong = isChongTong;
    return Finish(outcome);
}

// Adds 1 for the turn in which the game stops, which the engine's count does not include yet: a
// stop at a count of 7 gives 8. A four-of-a-month ending comes before the first turn and adds
// nothing.
GameOutcome GameLoop::Finish(GameOutcome outcome) {
    outcome.turnCount = engine_._totalTurnCount + (engine_.IsDistributedCard && !outcome.isChongTong ? 1 : 0);
    if (observer_) {
        GameStep step;
        step.type = GameStepType::GameEnd;
        step.seat = outcome.winnerIndex;
        // The pointer is to a local and valid during this call; an observer must copy what it
        // keeps.
        observer_->OnStep(engine_, step, &outcome);
    }
    return outcome;
}

}  // namespace Zanpo::Ingame
