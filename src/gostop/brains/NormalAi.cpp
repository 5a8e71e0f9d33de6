/*
 * Runs a turn as a chain of early returns in which the first rule that finds a card ends the
 * search. The capture branch ends in a random pick and so always returns, which lets the plays
 * below it assume that canPut is empty. The kookjin and go/stop answers come from shared helpers,
 * as does the choice among offered cards outside test mode.
 */
#include "gostop/brains/NormalAi.h"

#include "gostop/brains/BrainCopy.h"

namespace Zanpo::Ingame {

std::optional<Util::CardData> NormalAi::GetCard() {
    std::optional<Util::CardData> answer;
    if (GetCardBeforeRules(answer))
        return answer;

    const Engine::PlayerAgent& own = OwnAgent();
    const HandList& hand = own.HandCards;
    const Engine::FloorCardManager& floor = CenterFloor();
    const auto [canPut, bombCards, joker, sameNumber] = ReadHand(hand);

    if (!canPut.empty()) {
        // A full hand of ten cards marks the first turn; when its rule finds nothing, the capture
        // rules below still apply.
        if (hand.Count() == Engine::AllCardGenerateManager::HAND_CARD_COUNT) {
            if (std::optional<Util::CardData> first = GetFirstTurnCard(canPut))
                return first;
        }
        if (const auto ownSet = GetCompleteDeckCardOrNull(canPut, floor, true))
            return Play(*ownSet, true);
        if (const auto score = GetScoreCardOrNull(canPut, floor))
            return Play(*score, true);
        if (const auto high = GetHighValueCardOrNull(canPut, floor))
            return Play(*high, true);
        if (const auto doubled = FindTwoCardInPutCardList(canPut))
            return Play(*doubled, true);
        return Play(*GetRandomOrNone(canPut), true);
    }

    if (joker)
        return Play(*joker, false);
    if (!bombCards.empty())
        return Play(bombCards[0], true);
    // Stands before the bomb turn, so when both are possible the repeated month's card is played
    // and the bomb turn waits.
    if (sameNumber)
        return Play(*sameNumber, true);
    if (own.remainBombCount > 0)
        return BombTurn();
    return GetDiscardCard(hand, true);
}

UI::Popup::ChoiceCardData NormalAi::GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    // Test mode answers with index 0, the first offered card, without running the selection.
    if (IsTestMode())
        return UI::Popup::ChoiceCardData(0);
    return ChooseOfferedCard(targetCardsToChoice);
}

UI::Popup::KookjinData NormalAi::GetChoiceKookjin() {
    return ChooseKookjin();
}

UI::Popup::GoAndStopData NormalAi::GetGoAndStop(const Network::Player& otherPlayer,
                                                const Data::Money& totalMoney, const Data::Money& aiMoney,
                                                const Data::Money& loserMoney) {
    return DecideGoAndStop(otherPlayer, totalMoney, aiMoney, loserMoney, true);
}

AIBase* NormalAi::CopyTo(BrainCopy& storage) const {
    return StoreCopy(storage.normal, *this);
}

}  // namespace Zanpo::Ingame
