/*
 * Plays a copy of the running game to its end and reports who wins and for how much.
 * TurnProcessByCode refills the copies, points the brains at them, puts a brain behind each seat
 * and runs the loop; GetResult or GetDraw then fills the record. The copies, seats and pricing
 * buffer are members reused from call to call, so calls must not overlap, and what one simulation
 * leaves behind has to be reset or reassigned before the next.
 */
#include "gostop/simulator/ZanpoResolver.h"

#include <stdexcept>

#include "gostop/engine/AnswerSlots.h"

namespace Zanpo::Ingame::Engine {

namespace {

const Data::Money* MoneyOf(const Client::UserInformation& info) {
    return info.userMoney.get();
}

}  // namespace

// Keeps references and spans, not copies, so the caller's engine, seats, brain and match context
// must outlive this object.
ZanpoResolver::ZanpoResolver(const ZanpoEngine& inGameEngine, std::span<const Network::Player> players,
                             std::span<const Client::UserInformation> seatInformation,
                             const AutoPlayLogic& autoPlayLogic, const MatchContext& match)
    : _inGameEngine(inGameEngine),
      _inGamePlayers(players),
      _seatInformation(seatInformation),
      _inGameAutoPlayLogic(autoPlayLogic),
      _inGameMatch(match) {
    if (players.size() != 2 || seatInformation.size() != 2)
        throw std::invalid_argument("the simulator needs both seats and both seat records");
}

GameResultData ZanpoResolver::GetGameResult(const AIBase& currAi) {
    GameResultData result;
    GetGameResult(currAi, result);
    return result;
}

void ZanpoResolver::GetGameResult(const AIBase& currAi, GameResultData& result) {
    // The record's amounts get room once, so that later calls only write into it.
    result.matchMoney.unitList.reserve(ResultPricing::MONEY_GROUPS);
    result.aiMoney.unitList.reserve(ResultPricing::MONEY_GROUPS);
    TurnProcessByCode(currAi, result);
}

// The stored answer is cleared before it is returned, so a second request in the same simulation
// reaches the brain behind the seat.
std::optional<Util::CardData> ZanpoResolver::StartingAnswerSeat::GetCard(const ZanpoEngine& engine,
                                                                         int seat) {
    if (pendingCard) {
        std::optional<Util::CardData> answer = pendingCard;
        pendingCard.reset();
        return answer;
    }
    return inner->GetCard(engine, seat);
}

void ZanpoResolver::TurnProcessByCode(const AIBase& currAi, GameResultData& result) {
    // Set-up: copies of the engine, both seats and both brains, pointed at each other.
    _curCardData.reset();
    _curChoiceCardData.reset();
    _curGoAndStopData.reset();
    _curKookjinData.reset();
    _engine = _inGameEngine;
    _autoPlayLogic = _inGameAutoPlayLogic;
    aiBase = _brainCopy.Assign(currAi);
    _players = {_inGamePlayers[0], _inGamePlayers[1]};
    // _players must be filled first, since the engine copy is bound to these seat copies here and
    // the brains are given both below.
    _engine.RebindPlayers(_players);

    // Seat 0 is taken as the opponent only when it alone is an AI seat; in the other three cases
    // it is seat 1. OpponentMoney picks the seat by the same test, and the two must agree.
    const int aiSeat = _players[1].IsAIPlayer() || !_players[0].IsAIPlayer() ? 1 : 0;
    aiBase->SetEngineAndPlayer(_engine, _players[static_cast<std::size_t>(aiSeat)]);
    aiBase->SetUserPlayer(_players[static_cast<std::size_t>(aiSeat == 1 ? 0 : 1)]);
    aiBase->SetWriteLogArray(false);
    _autoPlayLogic->SetEngineAndPlayer(_engine);

    // The live answers: they matter only when the copy was taken in the middle of a turn.
    _curCardData = Util::GameUtil::CurSelectedCard.Get();
    _curChoiceCardData = Util::GameUtil::CurChoiceCardData.Get();
    if (const auto& goStop = Util::GameUtil::CurGoAndStopData.Get()) {
        UI::Popup::GoAndStopData answer;  // the brain's reasoning lines are nobody's business here
        answer.isGo = goStop->isGo;
        _curGoAndStopData = answer;
    }
    _curKookjinData = Util::GameUtil::CurKookjinData.Get();

    // Without dealt cards there is nothing to play, so the result is a draw and the previous
    // outcome is cleared.
    if (!_engine.IsDistributedCard) {
        _lastOutcome = GameOutcome{};
        GetDraw(result);
        return;
    }

    // Copying the context also shares ownership of the betting info, so the stake stays valid
    // until the win is priced.
    _match = _inGameMatch;  // this simulation's stake grade, carried draws and missions
    const std::array<const Data::Money*, 2> seatMoney = {MoneyOf(_seatInformation[0]),
                                                         MoneyOf(_seatInformation[1])};
    if (_brainSeat) {
        // The kept seat still holds the last call's brain, match and money pointers, so all three
        // are set again. Its span of _players needs no renewal, because that array is a member
        // whose address stays the same.
        _brainSeat->SetBrain(*aiBase);
        _brainSeat->SetMatch(_match);
        _brainSeat->SetSeatMoney(seatMoney);
    } else {
        _brainSeat.emplace(*aiBase, std::span<const Network::Player>(_players), seatMoney, _match);
    }
    if (_autoPlaySeat) {
        _autoPlaySeat->SetBrain(*_autoPlayLogic);
    } else {
        _autoPlaySeat.emplace(*_autoPlayLogic, std::span<const Network::Player>(_players));
    }
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        // The seat's own AI flag decides which brain answers for it, so both seats share one brain
        // if their flags are equal.
        _seats[seat].inner = _players[seat].IsAIPlayer() ? static_cast<ISeatDecisions*>(&*_brainSeat)
                                                         : static_cast<ISeatDecisions*>(&*_autoPlaySeat);
        // A card answer that the last simulation never asked for would otherwise be played in this
        // one.
        _seats[seat].pendingCard.reset();
    }
    // A copy taken after the pick and before the play plays the picked card.
    if (_engine.CurTurnState == TurnState::PutCard && _engine.target_cards_to_choice.empty() && _curCardData)
        _seats[static_cast<std::size_t>(_engine.currentPlayerIndex)].pendingCard = _curCardData;

    GameRules rules;
    rules.nagariCount = _match.nagariCount;
    rules.missions = _match.missions;
    rules.askKookjinWhenever = true;
    rules.endOnThreePpuk = false;
    rules.endOnUnplayableAnswer = true;
    GameLoop loop(_engine, _players, {&_seats[0], &_seats[1]}, rules);
    _lastOutcome = loop.PlayDealtGame();
    // A negative winner index means nobody won. It has to be tested here, because GetResult uses
    // the index to look up the seat.
    if (_lastOutcome.winnerIndex < 0) {
        GetDraw(result);
    } else {
        GetResult(_lastOutcome, result);
    }
}

// Reads the live seat record rather than the simulated copy. A seat without money yields a shared
// static zero, so the returned reference is valid in either case.
const Data::Money& ZanpoResolver::OpponentMoney() const {
    static const Data::Money kZero;
    const int aiSeat = _inGamePlayers[0].IsAIPlayer() && !_inGamePlayers[1].IsAIPlayer() ? 0 : 1;
    const Data::Money* money = MoneyOf(_seatInformation[static_cast<std::size_t>(aiSeat)]);
    return money ? *money : kZero;
}

void ZanpoResolver::GetResult(const GameOutcome& outcome, GameResultData& result) {
    // Win and Lose are told from the human seat's side, by the type of the winning player and not
    // by its seat number.
    const bool userWins =
        _players[static_cast<std::size_t>(outcome.winnerIndex)].PlayerType == Network::PlayerType::HUMAN;
    result.gameResultType = userWins ? GameResultType::Win : GameResultType::Lose;
    // The loop priced the win with the live carried draws and mission multiplier (1 on four of a month).
    result.matchMoney = _pricing.PriceOfScore(outcome.finalScore, _match.bettingInfo.get());
    result.aiMoney = OpponentMoney();
}

void ZanpoResolver::GetDraw(GameResultData& result) {
    result.gameResultType = GameResultType::Draw;
    result.matchMoney.unitList.assign(1, 0);
    result.matchMoney.isMinus = false;
    result.aiMoney = OpponentMoney();
}

}  // namespace Zanpo::Ingame::Engine
