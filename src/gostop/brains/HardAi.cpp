/*
 * Decides a turn as a chain of early returns: the first rule that yields a card ends it, so the
 * order of the tests is the strategy. The hand is read once into captures, bomb cards, a joker and
 * a repeated month's card, and the later tests work on that reading. Apart from a steal, captures
 * come first, and the plays after them are reached only when canPut is empty.
 */
#include "gostop/brains/HardAi.h"

#include "gostop/brains/BrainCopy.h"

namespace Zanpo::Ingame {

std::optional<Util::CardData> HardAi::GetCard() {
    std::optional<Util::CardData> answer;
    if (GetCardBeforeRules(answer))
        return answer;

    const Engine::PlayerAgent& own = OwnAgent();
    const HandList& hand = own.HandCards;
    const Engine::FloorCardManager& floor = CenterFloor();
    const auto [canPut, bombCards, joker, sameNumber] = ReadHand(hand);
    const CandidateList eatPpuk = GetEatPpukCardList(hand, floor);
    const CandidateList bombMonths = GetBombZanpoCardList(hand, floor);

    // Pee steal: the user holds nothing but double pee, so a steal takes one of them.
    if ((joker || !eatPpuk.empty() || !bombMonths.empty()) && IsAllTwoPeeCards(UserAgent())) {
        // A steal that finds no card is not an error; the turn goes on with the ordinary rules
        // below.
        if (std::optional<Util::CardData> steal = GetJokerOrBombOrEatPPukCard(joker, bombMonths, eatPpuk))
            return steal;
    }

    if (!canPut.empty()) {
        if (hand.Count() == Engine::AllCardGenerateManager::HAND_CARD_COUNT) {
            if (std::optional<Util::CardData> first = GetFirstTurnCard(canPut))
                return first;
        }
        // The last argument picks whose sets are meant, true for the brain's own and false for the
        // user's, so completing a set comes before blocking one.
        if (const auto ownSet = GetCompleteDeckCardOrNull(canPut, floor, true))
            return Play(*ownSet, false);
        if (const auto block = GetCompleteDeckCardOrNull(canPut, floor, false))
            return Play(*block, false);
        if (const auto score = GetScoreCardOrNull(canPut, floor))
            return Play(*score, false);
        if (const auto fresh = GetRandomBlueArrowCard(canPut, bombMonths, eatPpuk))
            return Play(*fresh, false);
        // canPut is not empty in this branch, so there is a card to pick.
        return Play(*GetRandomOrNone(canPut), false);
    }

    if (joker)
        return Play(*joker, false);
    if (!bombCards.empty())
        return Play(bombCards[0], true);
    // Tested before sameNumber, so a repeated month's card is played only when remainBombCount is
    // not above 0.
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
