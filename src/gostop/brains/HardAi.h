#pragma once

#include "gostop/brains/AIBase.h"

namespace Zanpo::Ingame {

// The hard opponent: first steals pee when the user holds only double pee, then completes its own sets,
// blocks the user's, takes the best previewed score or a month nobody has captured; it prefers a bomb turn
// to a repeated month and discards only cards the user does not need.
class HardAi final : public AIBase {
public:
    using AIBase::AIBase;

    AIDifficulty GetDifficulty() const override { return AIDifficulty::Hard; }
    std::optional<Util::CardData> GetCard() override;
    UI::Popup::ChoiceCardData GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin() override;
    UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer, const Data::Money& totalMoney,
                                          const Data::Money& aiMoney, const Data::Money& loserMoney) override;
    AIBase* CopyTo(BrainCopy& storage) const override;
};

}  // namespace Zanpo::Ingame
