#pragma once

#include "gostop/brains/AIBase.h"

namespace Zanpo::Ingame {

// The easy opponent: completes its own sets, else takes a doubled month, else any capture; no first-turn
// rule, and a discard is any hand card (a shake card first).
class EasyAi final : public AIBase {
public:
    using AIBase::AIBase;

    AIDifficulty GetDifficulty() const override { return AIDifficulty::Easy; }
    std::optional<Util::CardData> GetCard() override;
    UI::Popup::ChoiceCardData GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin() override;
    UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer, const Data::Money& totalMoney,
                                          const Data::Money& aiMoney, const Data::Money& loserMoney) override;
    AIBase* CopyTo(BrainCopy& storage) const override;
};

}  // namespace Zanpo::Ingame
