#include "gostop/simulator/BrainSeats.h"

#include <stdexcept>

namespace Zanpo::Ingame {

namespace {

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
    : brain_(&brain), players_(players), seatMoney_(seatMoney), match_(std::move(match)) {
    if (players_.size() != 2)
        throw std::invalid_argument("a brain's seat needs both seat records");
}

std::optional<Util::CardData> BrainSeat::GetCard(const Engine::ZanpoEngine&, int) {
    return brain_->GetCard();
}

UI::Popup::ChoiceCardData BrainSeat::GetChoiceCard(const Engine::ZanpoEngine&, int,
                                                   std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    return brain_->GetChoiceCard(targetCardsToChoice);
}

UI::Popup::KookjinData BrainSeat::GetChoiceKookjin(const Engine::ZanpoEngine&, int) {
    return brain_->GetChoiceKookjin();
}

UI::Popup::GoAndStopData BrainSeat::GetGoAndStop(const Engine::ZanpoEngine&, int seat) {
    const Network::Player& self = players_[static_cast<std::size_t>(seat)];
    const Network::Player& other = players_[static_cast<std::size_t>(Other(seat))];
    static const NoMissionMultiply kNoMission;
    const Data::Money& totalMoney =
        pricing_.GetTotalMoney(self, other, players_[0], match_.nagariCount, false,
                               match_.missions ? *match_.missions : kNoMission, match_.bettingInfo.get());
    return brain_->GetGoAndStop(other, totalMoney, MoneyOrZero(seatMoney_[static_cast<std::size_t>(seat)]),
                                MoneyOrZero(seatMoney_[static_cast<std::size_t>(Other(seat))]));
}

AutoPlaySeat::AutoPlaySeat(AutoPlayLogic& brain, std::span<const Network::Player> players)
    : brain_(&brain), players_(players) {
    if (players_.size() != 2)
        throw std::invalid_argument("the auto-play seat needs both seat records");
}

std::optional<Util::CardData> AutoPlaySeat::GetCard(const Engine::ZanpoEngine&, int) {
    return brain_->GetCard();
}

UI::Popup::ChoiceCardData AutoPlaySeat::GetChoiceCard(
    const Engine::ZanpoEngine&, int, std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    return brain_->GetChoiceCard(targetCardsToChoice);
}

UI::Popup::KookjinData AutoPlaySeat::GetChoiceKookjin(const Engine::ZanpoEngine&, int) {
    return brain_->GetChoiceKookjin();
}

UI::Popup::GoAndStopData AutoPlaySeat::GetGoAndStop(const Engine::ZanpoEngine&, int seat) {
    return brain_->GetGoAndStop(players_[static_cast<std::size_t>(Other(seat))]);
}

}  // namespace Zanpo::Ingame
