#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gostop/cards/FixedList.h"
#include "gostop/cards/IUserMatchRecord.h"
#include "gostop/cards/ZanpoCard.h"
#include "records/GameDifficultyType.h"

namespace Zanpo::Ingame::Engine {

// The 50-card set: builds the cards, shuffles them into the deal order of one game and applies the
// deck-difficulty passes. A plain value: copying a set copies its cards.
class AllCardGenerateManager {
public:
    static constexpr int CARD_COUNT = 50;
    static constexpr int HIGH_VALUE_CARD_COUNT = 10;
    static constexpr int SHUFFLE_PASS_COUNT = 1000;
    static constexpr int HAND_CARD_COUNT = 10;
    static constexpr int FLOOR_CARD_COUNT = 8;

    using CardList = FixedList<ZanpoCard, CARD_COUNT>;
    using HighValueList = FixedList<ZanpoCard, HIGH_VALUE_CARD_COUNT>;

    // The set in its current order: generation order until shuffled, the deal order after ShuffleCards.
    CardList cards;
    // The five brights, the kookjin, the two double pee and the two bonus cards.
    HighValueList _highValueCards;

    AllCardGenerateManager();

    // Replaces cards by the 50 cards in generation order with their statuses.
    void MakeAllCards();
    void Release() { cards.clear(); }

    // Puts cards into the deal order of one game: 1000 shuffle passes, the difficulty pass, the
    // four-of-a-month reshuffle for a user's first game and the new-user pass, then the statuses again.
    void ShuffleCards(Sdb::GameDifficultyType difficultyType, bool isUserFirst, bool isUserFirstGame);

    // One Fisher-Yates pass over any list, drawing from the card-shuffle stream.
    template <typename List>
    static void ShuffleDeck(List& list);
    // passes such passes one after another.
    template <typename List>
    static void ShuffleDeck(List& list, int passes);

    // Enqueues every card in list order (front of the queue = position 0).
    template <typename Queue>
    void FillTo(Queue& queue) const {
        for (const ZanpoCard& card : cards)
            queue.Enqueue(card);
    }

    ZanpoCard* FindCardOrNull(const ZanpoCard& card) {
        return FindCardOrNull(card.number, card.paeType, card.position);
    }
    const ZanpoCard* FindCardOrNull(const ZanpoCard& card) const {
        return FindCardOrNull(card.number, card.paeType, card.position);
    }
    ZanpoCard* FindCardOrNull(std::uint8_t number, PaeType paeType, std::uint8_t position);
    const ZanpoCard* FindCardOrNull(std::uint8_t number, PaeType paeType, std::uint8_t position) const;

    // The set's cards with that status, in list order.
    CardList GetCardsByStatus(CardStatus status) const;

    // Keeps only the twelve position-0 cards (no bonus card), in month order.
    void SetForSelectFirstPlayer();

    // count cards drawn without repeat from the ten high-value cards with the engine's random source;
    // every call draws from all ten.
    HighValueList GetHighValueCards(int count);

    // Positions of the shuffled list dealt to the seat that plays first (isFirst) or to the other seat.
    static std::array<int, HAND_CARD_COUNT> GenerateHandIndexList(bool isFirst);
    // Positions of the shuffled list dealt to the table.
    static std::array<int, FLOOR_CARD_COUNT> GenerateFloorIndexList();

    // Four cards of one month next to each other anywhere in the list, or in one seat's hand
    // positions, or in the table positions.
    static bool IsFourCard(const CardList& cardList);
    template <typename IndexList>
    static bool CheckFourCard(const IndexList& indexList, const CardList& cardList);
    template <typename IndexList>
    static bool IsFourCardInHand(const IndexList& handIndexList, const CardList& cardList) {
        return CheckFourCard(handIndexList, cardList);
    }
    template <typename IndexList>
    static bool IsFourCardInFloor(const IndexList& floorIndexList, const CardList& cardList) {
        return CheckFourCard(floorIndexList, cardList);
    }

    // VeryEasy moves four high-value cards into the user's hand, Hell into the opponent's.
    void AdjustByDifficulty(CardList& cardList, Sdb::GameDifficultyType difficultyType, bool isUserFirst);
    // For a player without any finished match: both bonus cards into the user's first dealt packet.
    void AdjustForFirstMatchUser(CardList& cardList, bool isUserFirst) const;
    // Applies the status table to cards.
    void SetAllCardStatus();

    // The saved record read by the new-user pass; none (the default) skips that pass. Not owned.
    void SetUserMatchRecord(const IUserMatchRecord* record) { _userMatchRecord = record; }
    const IUserMatchRecord* GetUserMatchRecord() const { return _userMatchRecord; }

private:
    void MakeHighValueCards();

    const IUserMatchRecord* _userMatchRecord = nullptr;
};

}  // namespace Zanpo::Ingame::Engine

#include "gostop/cards/AllCardGenerateManager.inl"
