/*
 * Lets AI brains answer go-or-stop questions for a seat. BrainSeat first prices the game from both
 * seat records and the match context, then passes the total and both seats' money to its brain;
 * AutoPlaySeat passes only the opponent's record.
 */
#include "gostop/simulator/BrainSeats.h"

#include <utility>

namespace Zanpo::Ingame {

namespace {

// The static zero lets a missing balance be returned by reference without dangling.
const Data::Money& MoneyOrZero(const Data::Money* money) {
    static const Data::Money kZero;
    return money ? *money : kZero;
}

int Other(int seat) {
    return seat == 0 ? 1 : 0;
}

}  // namespace

BrainSeat::BrainSeat(AIBase& brain, std::span<const Network::Player> players,
                     std::array<const Data::Money*, 2> seatMoney, MatchContext match)
    : BrainSeatBase(brain, players, "a brain's seat needs both seat records"),
      seatMoney_(seatMoney),
      match_(std::move(match)) {}

// The brain is handed the opponent's record, while the pricing needs both. Seat 0's record is
// passed to the pricing whichever seat asks.
UI::Popup::GoAndStopData BrainSeat::GetGoAndStop(const Engine::ZanpoEngine&, int seat) {
    const Network::Player& self = players_[static_cast<std::size_t>(seat)];
    const Network::Player& other = players_[static_cast<std::size_t>(Other(seat))];
    // Stands in when the match has no missions.
    static const NoMissionMultiply kNoMission;
    const Data::Money& totalMoney =
        pricing_.GetTotalMoney(self, other, players_[0], match_.nagariCount, false,
                               match_.missions ? *match_.missions : kNoMission, match_.bettingInfo.get());
    return brain_->GetGoAndStop(other, totalMoney, MoneyOrZero(seatMoney_[static_cast<std::size_t>(seat)]),
                                MoneyOrZero(seatMoney_[static_cast<std::size_t>(Other(seat))]));
}

AutoPlaySeat::AutoPlaySeat(AutoPlayLogic& brain, std::span<const Network::Player> players)
    : BrainSeatBase(brain, players, "the auto-play seat needs both seat records") {}

UI::Popup::GoAndStopData AutoPlaySeat::GetGoAndStop(const Engine::ZanpoEngine&, int seat) {
    return brain_->GetGoAndStop(players_[static_cast<std::size_t>(Other(seat))]);
}

}  // namespace Zanpo::Ingame
