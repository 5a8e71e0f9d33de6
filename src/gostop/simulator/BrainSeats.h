#pragma once

#include <array>
#include <optional>
#include <span>

#include "gostop/brains/AIBase.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/engine/IMissionMultiplySource.h"
#include "gostop/engine/ISeatDecisions.h"
#include "gostop/engine/Player.h"
#include "gostop/simulator/MatchContext.h"
#include "gostop/simulator/ResultPricing.h"
#include "records/BettingInfo.h"
#include "records/Money.h"

namespace Zanpo::Ingame {

// A seat played by an opponent brain in the headless game loop. The brain reads the engine it is bound to,
// which must be the loop's; go or stop is asked with the money the game is worth if the seat stops now and
// both seats' money, priced with the seat's copy of the match context.
class BrainSeat final : public ISeatDecisions {
public:
    // players: both seat records in seat order; seatMoney: each seat's money (none counts as zero).
    BrainSeat(AIBase& brain, std::span<const Network::Player> players,
              std::array<const Data::Money*, 2> seatMoney, MatchContext match);

    void SetBrain(AIBase& brain) { brain_ = &brain; }
    AIBase& Brain() { return *brain_; }
    void SetMatch(const MatchContext& match) { match_ = match; }
    void SetSeatMoney(std::array<const Data::Money*, 2> seatMoney) { seatMoney_ = seatMoney; }

    std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::ChoiceCardData GetChoiceCard(const Engine::ZanpoEngine& engine, int seat,
                                            std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;

private:
    AIBase* brain_;
    std::span<const Network::Player> players_;
    std::array<const Data::Money*, 2> seatMoney_;
    MatchContext match_;
    ResultPricing pricing_;
};

// The user's seat played by the auto-play brain.
class AutoPlaySeat final : public ISeatDecisions {
public:
    AutoPlaySeat(AutoPlayLogic& brain, std::span<const Network::Player> players);

    void SetBrain(AutoPlayLogic& brain) { brain_ = &brain; }

    std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::ChoiceCardData GetChoiceCard(const Engine::ZanpoEngine& engine, int seat,
                                            std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;

private:
    AutoPlayLogic* brain_;
    std::span<const Network::Player> players_;
};

}  // namespace Zanpo::Ingame
