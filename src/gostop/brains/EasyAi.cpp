/*
 * Chooses a card by walking a fixed list of preferences, where the first one that applies ends the
 * turn. ReadHand sorts the live hand against the table once, and the steps in GetCard use its
 * results. The other decisions pass to shared helpers of the base class.
 */
#include "gostop/brains/EasyAi.h"

#include "gostop/brains/BrainCopy.h"

namespace Zanpo::Ingame {

std::optional<Util::CardData> EasyAi::GetCard() {
    std::optional<Util::CardData> answer;
    if (GetCardBeforeRules(answer))
        return answer;

    const Engine::PlayerAgent& own = OwnAgent();
    const HandList& hand = own.HandCards;
    const Engine::FloorCardManager& floor = CenterFloor();
    // The names bind by position to the members of HandReading. The first two share a type, so
    // reordering that struct would swap them without an error.
    const auto [canPut, bombCards, joker, sameNumber] = ReadHand(hand);

    // Each path in this block returns, so the steps after it run only when there is no ordinary
    // capture.
    if (!canPut.empty()) {
        if (const auto ownSet = GetCompleteDeckCardOrNull(canPut, floor, true))
            return Play(*ownSet, true);
        // Candidates of months 2, 7, 7 give the first 7.
        if (const auto doubled = FindTwoCardInPutCardList(canPut))
            return Play(*doubled, true);
        return Play(*GetRandomOrNone(canPut), true);
    }

    if (joker)
        return Play(*joker, false);
    if (!bombCards.empty())
        return Play(bombCards[0], true);
    if (sameNumber)
        return Play(*sameNumber, true);
    if (own.remainBombCount > 0)
        return BombTurn();
    return GetDiscardCard(hand, false);
}

UI::Popup::ChoiceCardData EasyAi::GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    if (IsTestMode())
        return UI::Popup::ChoiceCardData(0);
    return ChooseOfferedCard(targetCardsToChoice);
}

UI::Popup::KookjinData EasyAi::GetChoiceKookjin() {
    return ChooseKookjin();
}

UI::Popup::GoAndStopData EasyAi::GetGoAndStop(const Network::Player& otherPlayer,
                                              const Data::Money& totalMoney, const Data::Money& aiMoney,
                                              const Data::Money& loserMoney) {
    return DecideGoAndStop(otherPlayer, totalMoney, aiMoney, loserMoney, false);
}

AIBase* EasyAi::CopyTo(BrainCopy& storage) const {
    // The returned pointer refers into storage, and the next easy copy overwrites that brain.
    return StoreCopy(storage.easy, *this);
}

}  // namespace Zanpo::Ingame
