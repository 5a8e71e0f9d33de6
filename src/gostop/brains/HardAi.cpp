#include "gostop/brains/HardAi.h"

#include "foundation/util/Log.h"
#include "gostop/brains/BrainCopy.h"

namespace Zanpo::Ingame {

std::optional<Util::CardData> HardAi::GetCard() {
    const Engine::PlayerAgent& own = OwnAgent();
    const HandList& hand = own.HandCards;
    if (hand.empty()) {
        if (own.remainBombCount > 0)
            return BombTurn();
        DEZoveDaz::Util::Log::Debug("AI HAND BURN!!");
        return std::nullopt;
    }
    if (IsTestMode())
        return GetTestModeCard(own, hand);

    const Engine::FloorCardManager& floor = CenterFloor();
    CandidateList bombCards;
    const CandidateList canPut = GetCanPutCardList(hand, floor, bombCards);
    const std::optional<CandidateCard> joker = GetJokerCard(hand);
    const std::optional<CandidateCard> sameNumber = GetSameNumberCard(hand, true);
    const CandidateList eatPpuk = GetEatPpukCardList(hand, floor);
    const CandidateList bombMonths = GetBombZanpoCardList(hand, floor);

    // Pee steal: the user holds nothing but double pee, so a steal takes one of them.
    if ((joker || !eatPpuk.empty() || !bombMonths.empty()) && IsAllTwoPeeCards(UserAgent())) {
        if (std::optional<Util::CardData> steal = GetJokerOrBombOrEatPPukCard(joker, bombMonths, eatPpuk))
            return steal;
    }

    if (!canPut.empty()) {
        if (hand.Count() == Engine::AllCardGenerateManager::HAND_CARD_COUNT) {
            if (std::optional<Util::CardData> first = GetFirstTurnCard(canPut))
                return first;
        }
        if (const auto ownSet = GetCompleteDeckCardOrNull(canPut, floor, true))
            return Play(*ownSet, false);
        if (const auto block = GetCompleteDeckCardOrNull(canPut, floor, false))
            return Play(*block, false);
        if (const auto score = GetScoreCardOrNull(canPut, floor))
            return Play(*score, false);
        if (const auto fresh = GetRandomBlueArrowCard(canPut, bombMonths, eatPpuk))
            return Play(*fresh, false);
        return Play(*GetRandomOrNone(canPut), false);
    }

    if (joker)
        return Play(*joker, false);
    if (!bombCards.empty())
        return Play(bombCards[0], true);
    if (own.remainBombCount > 0)
        return BombTurn();
    if (sameNumber)
        return Play(*sameNumber, false);
    return GetDiscardCard(hand, true);
}

UI::Popup::ChoiceCardData HardAi::GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    return ChooseOfferedCard(targetCardsToChoice);
}

UI::Popup::KookjinData HardAi::GetChoiceKookjin() {
    return ChooseKookjin();
}

UI::Popup::GoAndStopData HardAi::GetGoAndStop(const Network::Player& otherPlayer,
                                              const Data::Money& totalMoney, const Data::Money& aiMoney,
                                              const Data::Money& loserMoney) {
    return DecideGoAndStop(otherPlayer, totalMoney, aiMoney, loserMoney, true);
}

AIBase* HardAi::CopyTo(BrainCopy& storage) const {
    return StoreCopy(storage.hard, *this);
}

}  // namespace Zanpo::Ingame
