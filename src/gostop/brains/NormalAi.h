#pragma once

#include "gostop/brains/AIBase.h"

namespace Zanpo::Ingame {

// The normal opponent: completes its own sets, then takes the best previewed score, a high-value card or a
// doubled month; a full first hand plays for a double pee or a plain capture.
class NormalAi final : public AIBase {
public:
    using AIBase::AIBase;

    AIDifficulty GetDifficulty() const override { return AIDifficulty::Normal; }
    std::optional<Util::CardData> GetCard() override;
    UI::Popup::ChoiceCardData GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin() override;
    UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer, const Data::Money& totalMoney,
                                          const Data::Money& aiMoney, const Data::Money& loserMoney) override;
    AIBase* CopyTo(BrainCopy& storage) const override;
};

}  // namespace Zanpo::Ingame
