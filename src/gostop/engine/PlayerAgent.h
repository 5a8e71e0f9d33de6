#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame::Engine {

// The captured piles of a seat, one per kind. A pile exists from its first card on and may stay present
// and empty after a removal; only the pee steal removes an emptied pee pile. Every change goes through
// these members, which keep a count of each pile's cards by status, of the cards of each number and of the
// bee kwang up to date, so the scoring and the brains read counts instead of scanning the piles.
class CapturedPiles {
public:
    // Every pee card, both bonus cards and the kookjin turned into a double pee.
    static constexpr std::size_t PILE_CAPACITY = 28;
    using Pile = FixedList<ZanpoCard, PILE_CAPACITY>;
    static constexpr std::size_t STATUS_COUNT = static_cast<std::size_t>(CardStatus::KOOKJIN) + 1;

    bool Contains(PaeType type) const { return (presentMask_ & Bit(type)) != 0; }
    const Pile* Find(PaeType type) const { return Contains(type) ? &piles_[Index(type)] : nullptr; }
    // Appends the card to the pile of its kind, creating the pile.
    void Add(const ZanpoCard& card);
    // Removes the card at index of a pile; an index past the end is an error (std::out_of_range).
    void EraseAt(PaeType type, std::size_t index);
    // The pile of a kind holds cards (all of that kind) from now on.
    void Replace(PaeType type, const Pile& cards);
    void Remove(PaeType type);
    void Clear();
    int Count(PaeType type) const { return Contains(type) ? piles_[Index(type)].Count() : 0; }
    // Cards of a status in the pile of a kind.
    int Count(PaeType type, CardStatus status) const {
        const auto s = static_cast<std::size_t>(status);
        return s < STATUS_COUNT ? statusCounts_[Index(type)][s] : 0;
    }
    bool HasBeeKwang() const { return beeKwangCount_ > 0; }
    // Cards of a card number (a month, or the bonus cards' 13) over all piles.
    int CountOfNumber(std::uint8_t number) const;

private:
    static std::size_t Index(PaeType type) { return static_cast<std::size_t>(type); }
    static std::uint8_t Bit(PaeType type) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(type));
    }
    void CountIn(const ZanpoCard& card, int delta);

    std::array<Pile, PAE_TYPE_COUNT> piles_{};
    std::array<std::array<std::uint8_t, STATUS_COUNT>, PAE_TYPE_COUNT> statusCounts_{};
    // Cards by card number below NUMBER_COUNT over all piles (months 0..11, the bonus cards' 13).
    static constexpr std::size_t NUMBER_COUNT = 16;
    std::array<std::uint8_t, NUMBER_COUNT> numberCounts_{};
    std::uint8_t beeKwangCount_ = 0;
    std::uint8_t presentMask_ = 0;
};

// One seat's game state: hand, captured piles and counters, with the score rules.
class PlayerAgent {
public:
    static constexpr std::size_t HAND_CAPACITY = 12;
    using HandList = FixedList<ZanpoCard, HAND_CAPACITY>;
    using CardList = FixedList<ZanpoCard, CapturedPiles::PILE_CAPACITY>;
    using StatusList = FixedList<CardStatus, 4>;

    int _playerIndex = 0;
    CapturedPiles FloorCards;
    HandList HandCards;
    // Months in which this seat made a ppuk, in order of occurrence.
    FixedList<std::uint8_t, 12> ppukIndexList;
    int score = 0;
    // The score at which the seat was last allowed to call go or stop.
    int prevScore = 0;
    // Developer bonus points, added to the score.
    int bugForTestScore = 0;
    int goCount = 0;
    int shakingCount = 0;
    int ppukCount = 0;
    // Turns in which the seat flips without playing a hand card.
    int remainBombCount = 0;
    // The kookjin question has been answered.
    bool isUsedKookjin = false;

    PlayerAgent() = default;
    explicit PlayerAgent(int playerIndex) : _playerIndex(playerIndex) {}

    void Reset();

    // Hand.
    void AddCardToHand(const ZanpoCard& card) { HandCards.push_back(card); }
    std::optional<ZanpoCard> GetAndRemoveCardFromHand(std::uint8_t cardNumber, PaeType paeType,
                                                      std::uint8_t position);
    HandList RemoveAllCardsFormHandByCardNumber(std::uint8_t cardNumber);
    HandList FindSameCardsFromHand(std::uint8_t cardNumber) const;
    std::uint8_t GetSameCardCountFromHand(std::uint8_t cardNumber) const;
    // Sorts the hand by month; cards of one month keep their order (the table view relies on the same rule).
    void SortPlayerHandSlots();

    // Captured piles.
    void AddCardToFloor(const ZanpoCard& card);
    // A missing card writes "CARD IS NULL!" and adds nothing.
    void AddCardToFloor(const std::optional<ZanpoCard>& card);
    bool IsHaveFloorCardType(PaeType paeType) const { return FloorCards.Contains(paeType); }
    const CapturedPiles::Pile* FindCardsOrNull(PaeType paeType) const { return FloorCards.Find(paeType); }
    int GetCardCount(PaeType paeType) const { return FloorCards.Count(paeType); }
    int GetCardCount(PaeType paeType, CardStatus cardStatus) const {
        return FloorCards.Count(paeType, cardStatus);
    }
    bool ExistCardFromFloor(const ZanpoCard& card) const;
    bool IsHaveThisNumberInFloor(std::uint8_t number) const;
    int GetFloorCardCountByNumber(std::uint8_t number) const;
    int GetJokerCountOnFloor() const;
    bool IsHaveKookjinYeol() const { return FloorCards.Count(PaeType::YEOL, CardStatus::KOOKJIN) > 0; }

    // The pee steal: up to PeeCountToWant cards, singles first, then double, then triple pee; none
    // without any pee.
    std::optional<CardList> PopPeeCardFromFloorOrNull(std::uint8_t PeeCountToWant);
    std::optional<ZanpoCard> PopSpecificCardFromFloorOrNull(PaeType paeType, CardStatus status);

    // Counters.
    void AddPpukCount(std::uint8_t ppukIndex);
    bool IsSelfPpuk(std::uint8_t cardNumber) const;
    void AddBombCount(std::uint8_t count) { remainBombCount += count; }
    bool DecreaseBombCount();
    void KookjinSelected() { isUsedKookjin = true; }
    bool IsAI() const { return _playerIndex == 1; }

    // Scoring.
    int GetScoreByType(PaeType paeType) const;
    void CalculateScore();
    // The score computed from the piles and counters now, without changing the seat.
    int ComputeScore() const;
    bool CanFinish();
    void AddGoCount(std::uint8_t addCount);
    int GetPeeCount(bool calcWithKookjin) const;
    int GetKwangCount() const { return GetCardCount(PaeType::KWANG); }
    bool IsHaveBeeKwang() const { return FloorCards.HasBeeKwang(); }
    bool IsMungDda() const { return GetCardCount(PaeType::YEOL) > 6; }
    bool IsYeolCountFiveAndFiveScore() const { return GetCardCount(PaeType::YEOL) == 5 && score == 5; }
    StatusList GetAlmostCardStatusList() const { return StatusListWithCount(2); }
    StatusList GetCompleteCardStatusList() const { return StatusListWithCount(3); }
    StatusList FilterMyCardStatusWithFloor(std::span<const CardStatus> statuses) const;
    StatusList FilterMyCardStatusWithHand(std::span<const CardStatus> statuses) const;
    bool CheckCardStatus(PaeType paeType, CardStatus status, int checkCount) const {
        return GetCardCount(paeType, status) == checkCount;
    }
    void MoveKookjinToPee();
    int GetPreviewScoreIfAddCards(std::span<const ZanpoCard> ifAddCards);

private:
    StatusList StatusListWithCount(int count) const;
};

}  // namespace Zanpo::Ingame::Engine
