/*
 * Keeps one seat's hand, captured piles and counters, and scores them. Captured cards enter and
 * leave through CapturedPiles, which adjusts its counts in the same step, and the scoring reads
 * those counts. The score field is a stored result: adding, stealing or popping a card leaves it
 * as it was until CalculateScore runs. CanFinish and AddGoCount compare and move that stored score
 * against prevScore, so the score must be recalculated after a capture and before CanFinish is
 * asked.
 */
#include "gostop/engine/PlayerAgent.h"

#include <string>

#include "base/Log.h"

namespace Zanpo::Ingame::Engine {

using DEZoveDaz::Util::Log;

namespace {

// Sets of the ribbon piles and the animal pile, in the order the set lists report them.
struct SetOfPile {
    CardStatus status;
    PaeType pile;
};
constexpr SetOfPile kTrackedSets[] = {
    {CardStatus::CHO_DAN, PaeType::TEE},
    {CardStatus::HONG_DAN, PaeType::TEE},
    {CardStatus::CHEONG_DAN, PaeType::TEE},
    {CardStatus::GODORI, PaeType::YEOL},
};

// Points for reaching a threshold and for each card beyond it: with threshold 10, 9 cards give 0,
// 10 give 1 and 12 give 3.
int CountOver(int n, int threshold) {
    return n < threshold ? 0 : n - (threshold - 1);
}

}  // namespace

// Counts a card in (delta 1) or out (delta -1). The slots come from the card's own kind, status
// and number, so a card must be counted out with the same values it was counted in with; otherwise
// one count stays too high and another wraps below zero.
void CapturedPiles::CountIn(const ZanpoCard& card, int delta) {
    const auto status = static_cast<std::size_t>(card.status);
    if (status < STATUS_COUNT) {
        std::uint8_t& count = statusCounts_[Index(card.paeType)][status];
        count = static_cast<std::uint8_t>(count + delta);
    }
    if (card.number < NUMBER_COUNT) {
        std::uint8_t& count = numberCounts_[card.number];
        count = static_cast<std::uint8_t>(count + delta);
    }
    if (card.paeType == PaeType::KWANG && card.number == ZanpoCard::BEE_KWANG)
        beeKwangCount_ = static_cast<std::uint8_t>(beeKwangCount_ + delta);
}

// Numbers below NUMBER_COUNT have a running count; larger ones are not tracked by CountIn and are
// found by scanning the piles.
int CapturedPiles::CountOfNumber(std::uint8_t number) const {
    if (number < NUMBER_COUNT)
        return numberCounts_[number];
    int count = 0;
    for (const Pile& pile : piles_) {
        for (const ZanpoCard& card : pile)
            count += card.number == number ? 1 : 0;
    }
    return count;
}

void CapturedPiles::Add(const ZanpoCard& card) {
    Pile& pile = piles_[Index(card.paeType)];
    pile.push_back(card);
    presentMask_ |= Bit(card.paeType);
    CountIn(card, 1);
}

void CapturedPiles::EraseAt(PaeType type, std::size_t index) {
    Pile& pile = piles_[Index(type)];
    // Copied before the erase because CountIn still needs the card. A bad index throws here,
    // before the pile or the counts have changed.
    const ZanpoCard card = pile.at(index);
    pile.erase_at(index);
    CountIn(card, -1);
}

void CapturedPiles::Replace(PaeType type, const Pile& cards) {
    Pile& pile = piles_[Index(type)];
    // The old cards are counted out while the pile still holds them; after the assignment they
    // could no longer be known.
    for (const ZanpoCard& card : pile)
        CountIn(card, -1);
    pile = cards;
    for (const ZanpoCard& card : pile)
        CountIn(card, 1);
    presentMask_ |= Bit(type);
}

void CapturedPiles::Remove(PaeType type) {
    // Clearing the bit hides the pile from Find and Contains, but the count by status does not
    // look at the mask, so each card must still be counted out below.
    presentMask_ &= static_cast<std::uint8_t>(~Bit(type));
    Pile& pile = piles_[Index(type)];
    for (const ZanpoCard& card : pile)
        CountIn(card, -1);
    pile.clear();
}

void CapturedPiles::Clear() {
    presentMask_ = 0;
    for (Pile& pile : piles_)
        pile.clear();
    statusCounts_ = {};
    numberCounts_ = {};
    beeKwangCount_ = 0;
}

// Prepares the seat for a new game; _playerIndex stays, since it belongs to the seat and not to
// the game.
void PlayerAgent::Reset() {
    HandCards.clear();
    FloorCards.Clear();
    ppukIndexList.clear();
    score = 0;
    prevScore = 0;
    bugForTestScore = 0;
    goCount = 0;
    shakingCount = 0;
    ppukCount = 0;
    remainBombCount = 0;
    isUsedKookjin = false;
}

// Removes the one matching card and returns it; without a match the hand stays unchanged and the
// result is empty.
std::optional<ZanpoCard> PlayerAgent::GetAndRemoveCardFromHand(std::uint8_t cardNumber, PaeType paeType,
                                                               std::uint8_t position) {
    const int index =
        HandCards.FindIndex([&](const ZanpoCard& c) { return c.IsSame(cardNumber, paeType, position); });
    if (index < 0)
        return std::nullopt;
    const ZanpoCard card = HandCards[static_cast<std::size_t>(index)];
    HandCards.erase_at(static_cast<std::size_t>(index));
    return card;
}

// Splits the hand in two and returns the matching cards; both parts keep their order.
PlayerAgent::HandList PlayerAgent::RemoveAllCardsFormHandByCardNumber(std::uint8_t cardNumber) {
    HandList removed;
    HandList kept;
    for (const ZanpoCard& card : HandCards) {
        if (card.number == cardNumber) {
            removed.push_back(card);
        } else {
            kept.push_back(card);
        }
    }
    HandCards = kept;
    return removed;
}

PlayerAgent::HandList PlayerAgent::FindSameCardsFromHand(std::uint8_t cardNumber) const {
    HandList same;
    for (const ZanpoCard& card : HandCards) {
        if (card.number == cardNumber)
            same.push_back(card);
    }
    return same;
}

std::uint8_t PlayerAgent::GetSameCardCountFromHand(std::uint8_t cardNumber) const {
    std::uint8_t count = 0;
    for (const ZanpoCard& card : HandCards) {
        if (card.number == cardNumber)
            ++count;
    }
    return count;
}

void PlayerAgent::SortPlayerHandSlots() {
    // Insertion sort: stable, and allocates nothing for a hand of ten.
    for (std::size_t i = 1; i < HandCards.size(); ++i) {
        const ZanpoCard card = HandCards[i];
        std::size_t j = i;
        // The strict comparison keeps cards of one month in order: an equal number stops the
        // shift, so the later card stays behind the earlier one.
        while (j > 0 && HandCards[j - 1].number > card.number) {
            HandCards[j] = HandCards[j - 1];
            --j;
        }
        HandCards[j] = card;
    }
}

void PlayerAgent::AddCardToFloor(const ZanpoCard& card) {
    FloorCards.Add(card);
}

void PlayerAgent::AddCardToFloor(const std::optional<ZanpoCard>& card) {
    if (!card) {
        Log::Error("CARD IS NULL!");
        return;
    }
    AddCardToFloor(*card);
}

bool PlayerAgent::ExistCardFromFloor(const ZanpoCard& card) const {
    for (int t = 0; t < PAE_TYPE_COUNT; ++t) {
        const CapturedPiles::Pile* pile = FloorCards.Find(static_cast<PaeType>(t));
        if (!pile)
            continue;
        for (const ZanpoCard& c : *pile) {
            if (c.IsSame(card))
                return true;
        }
    }
    return false;
}

bool PlayerAgent::IsHaveThisNumberInFloor(std::uint8_t number) const {
    return GetFloorCardCountByNumber(number) > 0;
}

int PlayerAgent::GetFloorCardCountByNumber(std::uint8_t number) const {
    return FloorCards.CountOfNumber(number);
}

int PlayerAgent::GetJokerCountOnFloor() const {
    const CapturedPiles::Pile* pile = FloorCards.Find(PaeType::PEE);
    if (!pile)
        return 0;
    int count = 0;
    for (const ZanpoCard& c : *pile) {
        if (c.IsBonusCard())
            ++count;
    }
    return count;
}

// PeeCountToWant counts cards, not their pee value: asked for 2 from a single, a double and a
// triple, it takes the single and the double. An absent or empty pile gives no list, while a
// wanted count of 0 gives an empty one. The score is not recalculated here.
std::optional<PlayerAgent::CardList> PlayerAgent::PopPeeCardFromFloorOrNull(std::uint8_t PeeCountToWant) {
    const CapturedPiles::Pile* pile = FloorCards.Find(PaeType::PEE);
    if (!pile || pile->empty())
        return std::nullopt;

    CardList taken;
    const auto takeOf = [&](auto isOfGroup) {
        for (const ZanpoCard& card : *pile) {
            if (taken.Count() >= PeeCountToWant)
                return;
            if (isOfGroup(card))
                taken.push_back(card);
        }
    };
    takeOf([](const ZanpoCard& c) {
        return c.status != CardStatus::TWO_PEE && c.status != CardStatus::THREE_PEE;
    });
    takeOf([](const ZanpoCard& c) { return c.status == CardStatus::TWO_PEE; });
    takeOf([](const ZanpoCard& c) { return c.status == CardStatus::THREE_PEE; });

    // The remaining cards are gathered in a separate list because pile points into FloorCards,
    // which Replace and Remove overwrite.
    CapturedPiles::Pile kept;
    for (const ZanpoCard& card : *pile) {
        if (taken.FindIndex([&](const ZanpoCard& t) { return t.IsSame(card); }) < 0)
            kept.push_back(card);
    }
    if (kept.empty()) {
        FloorCards.Remove(PaeType::PEE);
    } else {
        FloorCards.Replace(PaeType::PEE, kept);
    }
    return taken;
}

// Takes the first card of that status. Unlike the pee steal, it leaves an emptied pile present.
std::optional<ZanpoCard> PlayerAgent::PopSpecificCardFromFloorOrNull(PaeType paeType, CardStatus status) {
    const CapturedPiles::Pile* pile = FloorCards.Find(paeType);
    if (!pile)
        return std::nullopt;
    const int index = pile->FindIndex([&](const ZanpoCard& c) { return c.status == status; });
    if (index < 0)
        return std::nullopt;
    const ZanpoCard card = (*pile)[static_cast<std::size_t>(index)];
    FloorCards.EraseAt(paeType, static_cast<std::size_t>(index));
    return card;
}

void PlayerAgent::AddPpukCount(std::uint8_t ppukIndex) {
    ppukIndexList.push_back(ppukIndex);
    ++ppukCount;
}

bool PlayerAgent::IsSelfPpuk(std::uint8_t cardNumber) const {
    return ppukIndexList.FindIndex([&](std::uint8_t month) { return month == cardNumber; }) >= 0;
}

// Uses up one bomb turn; false means none was left and nothing changed.
bool PlayerAgent::DecreaseBombCount() {
    if (remainBombCount <= 0)
        return false;
    --remainBombCount;
    return true;
}

// Points of one pile alone, without go points or bugForTestScore. Its rules are repeated in
// ComputeScore, so a change to one must be made in the other.
int PlayerAgent::GetScoreByType(PaeType paeType) const {
    const CapturedPiles::Pile* pile = FloorCards.Find(paeType);
    if (!pile)
        return 0;
    const int n = pile->Count();
    switch (paeType) {
        case PaeType::PEE:
            // The kookjin is left out: it scores as pee only once MoveKookjinToPee has moved it.
            return CountOver(GetPeeCount(false), 10);
        case PaeType::KWANG:
            if (n == 3)
                return IsHaveBeeKwang() ? 2 : 3;
            if (n == 4)
                return 4;
            if (n >= 5)
                return 15;
            return 0;
        case PaeType::TEE: {
            // Five ribbons with a full set of three give 1 + 3 = 4.
            int points = CountOver(n, 5);
            for (CardStatus set : {CardStatus::CHO_DAN, CardStatus::HONG_DAN, CardStatus::CHEONG_DAN}) {
                if (GetCardCount(PaeType::TEE, set) == 3)
                    points += 3;
            }
            return points;
        }
        case PaeType::YEOL:
            return CountOver(n, 5) + (GetCardCount(PaeType::YEOL, CardStatus::GODORI) == 3 ? 5 : 0);
    }
    return 0;
}

int PlayerAgent::ComputeScore() const {
    // The same rules as GetScoreByType, from the piles' counts.
    int total = bugForTestScore + CountOver(GetPeeCount(false), 10);
    const int kwang = FloorCards.Count(PaeType::KWANG);
    if (kwang == 3) {
        total += FloorCards.HasBeeKwang() ? 2 : 3;
    } else if (kwang == 4) {
        total += 4;
    } else if (kwang >= 5) {
        total += 15;
    }
    const auto setPoints = [&](PaeType pile, CardStatus set, int points) {
        return FloorCards.Count(pile, set) == 3 ? points : 0;
    };
    total += CountOver(FloorCards.Count(PaeType::TEE), 5) + setPoints(PaeType::TEE, CardStatus::CHO_DAN, 3) +
             setPoints(PaeType::TEE, CardStatus::HONG_DAN, 3) +
             setPoints(PaeType::TEE, CardStatus::CHEONG_DAN, 3);
    total += CountOver(FloorCards.Count(PaeType::YEOL), 5) + setPoints(PaeType::YEOL, CardStatus::GODORI, 5);
    // Go points stop at 2; ScorePostProcessing doubles the result for each go from the third on.
    // Twelve pee, three kwang without the bee kwang and three goes make 3 + 3 + 2 = 8 here.
    if (goCount == 1) {
        total += 1;
    } else if (goCount >= 2) {
        total += 2;
    }
    return total;
}

void PlayerAgent::CalculateScore() {
    score = ComputeScore();
}

// Asking has an effect: a yes records the score, so a second call at the same score says no. After
// a yes at 7, only 8 or more gives another.
bool PlayerAgent::CanFinish() {
    if (score >= 7 && score > prevScore) {
        prevScore = score;
        return true;
    }
    return false;
}

void PlayerAgent::AddGoCount(std::uint8_t addCount) {
    goCount += addCount;
    CalculateScore();
    // The go's own point must not pass for an improvement. A seat at 7 that calls its first go
    // moves to 8 with prevScore 8, so it needs at least 9 before CanFinish agrees again.
    prevScore = score;
}

int PlayerAgent::GetPeeCount(bool calcWithKookjin) const {
    // A double pee is already counted once as a card, so it adds one more, and a triple adds two:
    // six singles, a double and a triple make 8 + 1 + 2 = 11.
    int count = FloorCards.Count(PaeType::PEE) + FloorCards.Count(PaeType::PEE, CardStatus::TWO_PEE) +
                2 * FloorCards.Count(PaeType::PEE, CardStatus::THREE_PEE);
    // Applies only while the kookjin lies in the animal pile. Once moved it is counted as a double
    // pee, so it never counts twice.
    if (calcWithKookjin && IsHaveKookjinYeol())
        count += 2;
    return count;
}

PlayerAgent::StatusList PlayerAgent::StatusListWithCount(int count) const {
    StatusList list;
    for (const SetOfPile& set : kTrackedSets) {
        if (GetCardCount(set.pile, set.status) == count)
            list.push_back(set.status);
    }
    return list;
}

// Keeps the statuses of which this seat has captured no card, looking only at the animal and
// ribbon piles.
PlayerAgent::StatusList PlayerAgent::FilterMyCardStatusWithFloor(std::span<const CardStatus> statuses) const {
    StatusList kept;
    for (CardStatus status : statuses) {
        if (GetCardCount(PaeType::YEOL, status) == 0 && GetCardCount(PaeType::TEE, status) == 0)
            kept.push_back(status);
    }
    return kept;
}

PlayerAgent::StatusList PlayerAgent::FilterMyCardStatusWithHand(std::span<const CardStatus> statuses) const {
    StatusList kept;
    for (CardStatus status : statuses) {
        bool inHand = false;
        for (const ZanpoCard& card : HandCards)
            inHand = inHand || card.status == status;
        if (!inHand)
            kept.push_back(status);
    }
    return kept;
}

void PlayerAgent::MoveKookjinToPee() {
    // The card has to leave the animal pile before its kind and status change, so that it is
    // counted out under the old values and back in under the new ones. With 5 animals and 10 pee,
    // the piles go from 1 + 1 points to 0 + 3.
    std::optional<ZanpoCard> kookjin = PopSpecificCardFromFloorOrNull(PaeType::YEOL, CardStatus::KOOKJIN);
    if (!kookjin) {
        Log::Error("Cannot find kookjin!!  player : " + std::to_string(_playerIndex));
        return;
    }
    kookjin->ChangePaeType(PaeType::PEE);
    kookjin->SetCardStatus(CardStatus::TWO_PEE);
    AddCardToFloor(*kookjin);
    CalculateScore();
}

// Tries the cards on the real piles, reads the score and takes them off again. prevScore is not
// touched, but score ends up freshly calculated rather than restored, and a pile created for the
// trial stays present and empty.
int PlayerAgent::GetPreviewScoreIfAddCards(std::span<const ZanpoCard> ifAddCards) {
    for (const ZanpoCard& card : ifAddCards)
        AddCardToFloor(card);
    CalculateScore();
    const int previewScore = score;
    for (const ZanpoCard& card : ifAddCards) {
        // The pile must exist, as the card was added to it above.
        const CapturedPiles::Pile& pile = *FloorCards.Find(card.paeType);
        // Searching from the back finds the card just appended, so an equal card captured earlier
        // keeps its place.
        for (int i = pile.Count() - 1; i >= 0; --i) {
            if (pile[static_cast<std::size_t>(i)].IsSame(card)) {
                FloorCards.EraseAt(card.paeType, static_cast<std::size_t>(i));
                break;
            }
        }
    }
    CalculateScore();
    return previewScore;
}

}  // namespace Zanpo::Ingame::Engine
