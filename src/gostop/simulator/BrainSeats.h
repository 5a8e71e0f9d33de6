#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>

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

// A seat of the headless game loop played by a brain (an opponent level or the auto-play brain). The brain
// reads the engine it is bound to, which must be the loop's, so its card, choice and kookjin answers need
// nothing from the loop; how go or stop is asked is the seat's own.
template <class BrainType>
class BrainSeatBase : public ISeatDecisions {
public:
    void SetBrain(BrainType& brain) { brain_ = &brain; }
    BrainType& Brain() { return *brain_; }

    std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine&, int) override {
        return brain_->GetCard();
    }
    UI::Popup::ChoiceCardData GetChoiceCard(const Engine::ZanpoEngine&, int,
                                            std::span<const Engine::ZanpoCard> targetCardsToChoice) override {
        return brain_->GetChoiceCard(targetCardsToChoice);
    }
    UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine&, int) override {
        return brain_->GetChoiceKookjin();
    }

protected:
    // players: both seat records in seat order; notTwoSeats: the message thrown for any other count.
    BrainSeatBase(BrainType& brain, std::span<const Network::Player> players, const char* notTwoSeats)
        : brain_(&brain), players_(players) {
        if (players_.size() != 2)
            throw std::invalid_argument(notTwoSeats);
    }

    BrainType* brain_;
    std::span<const Network::Player> players_;
};

// A seat played by an opponent brain: go or stop is asked with the money the game is worth if the seat
// stops now and both seats' money, priced with the seat's copy of the match context.
class BrainSeat final : public BrainSeatBase<AIBase> {
public:
    // seatMoney: each seat's money (none counts as zero).
    BrainSeat(AIBase& brain, std::span<const Network::Player> players,
              std::array<const Data::Money*, 2> seatMoney, MatchContext match);

    void SetMatch(const MatchContext& match) { match_ = match; }
    void SetSeatMoney(std::array<const Data::Money*, 2> seatMoney) { seatMoney_ = seatMoney; }

    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;

private:
    std::array<const Data::Money*, 2> seatMoney_;
    MatchContext match_;
    ResultPricing pricing_;
};

// The user's seat played by the auto-play brain.
class AutoPlaySeat final : public BrainSeatBase<AutoPlayLogic> {
public:
    AutoPlaySeat(AutoPlayLogic& brain, std::span<const Network::Player> players);

    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;
};

}  // namespace Zanpo::Ingame
