#pragma once

#include <array>
#include <optional>
#include <span>

#include "gostop/brains/AIBase.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/BrainCopy.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/IMissionMultiplySource.h"
#include "gostop/engine/KookjinData.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ZanpoEngine.h"
#include "gostop/simulator/BrainSeats.h"
#include "gostop/simulator/MatchContext.h"
#include "gostop/simulator/ResultPricing.h"
#include "records/GameResultData.h"
#include "records/UserInformation.h"

namespace Zanpo::Ingame::Engine {

// What the running game would come to if it were played to its end from here. Each call copies the live
// engine, both seats, the auto-play brain and the opponent brain, plays the copies to the end in the
// headless game loop (the user's seat by the auto-play brain, the opponent's by its brain's copy) and prices
// the result with a copy of the match context (stake grade, carried draws, mission multipliers) taken at the
// start of the call. The live game is not touched.
//
// The simulation differs from a played game in three ways: a third ppuk does not end it, the kookjin is
// asked whenever a seat holds it, and the first unplayable answer ends it as a draw. The auto-play brain
// always stops. Main thread only.
class ZanpoResolver {
public:
    // players and seatInformation: both seats in seat order (seat 0 the user); match: the match driver's
    // context. All are kept by the match driver and read at every call.
    ZanpoResolver(const ZanpoEngine& inGameEngine, std::span<const Network::Player> players,
                  std::span<const Client::UserInformation> seatInformation,
                  const AutoPlayLogic& autoPlayLogic, const MatchContext& match);
    ZanpoResolver(const ZanpoResolver&) = delete;
    ZanpoResolver& operator=(const ZanpoResolver&) = delete;

    // A new record of the simulated result, with currAi as the live opponent brain.
    GameResultData GetGameResult(const AIBase& currAi);
    // The same, written into a record the caller keeps: once the record has held amounts this large, a call
    // allocates nothing.
    void GetGameResult(const AIBase& currAi, GameResultData& result);

    // The last answers of the simulation (nothing else reads them).
    const std::optional<Util::CardData>& CurCardData() const { return _curCardData; }

    // The end of the last simulation (winner, reason), for tools and tests.
    const GameOutcome& LastOutcome() const { return _lastOutcome; }

private:
    // Hands out the card answer of the live slot once, when the copy was taken between the pick and the play.
    class StartingAnswerSeat final : public ISeatDecisions {
    public:
        ISeatDecisions* inner = nullptr;
        std::optional<Util::CardData> pendingCard;

        std::optional<Util::CardData> GetCard(const ZanpoEngine& engine, int seat) override;
        UI::Popup::ChoiceCardData GetChoiceCard(const ZanpoEngine& engine, int seat,
                                                std::span<const ZanpoCard> targetCardsToChoice) override {
            return inner->GetChoiceCard(engine, seat, targetCardsToChoice);
        }
        UI::Popup::KookjinData GetChoiceKookjin(const ZanpoEngine& engine, int seat) override {
            return inner->GetChoiceKookjin(engine, seat);
        }
        UI::Popup::GoAndStopData GetGoAndStop(const ZanpoEngine& engine, int seat) override {
            return inner->GetGoAndStop(engine, seat);
        }
    };

    void TurnProcessByCode(const AIBase& currAi, GameResultData& result);
    void GetResult(const GameOutcome& outcome, GameResultData& result);
    void GetDraw(GameResultData& result);
    const Data::Money& OpponentMoney() const;

    ZanpoEngine _engine;
    AIBase* aiBase = nullptr;
    std::optional<AutoPlayLogic> _autoPlayLogic;
    const ZanpoEngine& _inGameEngine;
    std::span<const Network::Player> _inGamePlayers;
    std::span<const Client::UserInformation> _seatInformation;
    const AutoPlayLogic& _inGameAutoPlayLogic;
    const MatchContext& _inGameMatch;
    MatchContext _match;  // the copy the running simulation reads
    std::array<Network::Player, 2> _players;
    std::optional<Util::CardData> _curCardData;
    std::optional<UI::Popup::ChoiceCardData> _curChoiceCardData;
    std::optional<UI::Popup::GoAndStopData> _curGoAndStopData;
    std::optional<UI::Popup::KookjinData> _curKookjinData;

    BrainCopy _brainCopy;
    std::optional<BrainSeat> _brainSeat;
    std::optional<AutoPlaySeat> _autoPlaySeat;
    std::array<StartingAnswerSeat, 2> _seats;
    ResultPricing _pricing;
    GameOutcome _lastOutcome;
};

}  // namespace Zanpo::Ingame::Engine
