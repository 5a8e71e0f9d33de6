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

int CountOver(int n, int threshold) {
    return n < threshold ? 0 : n - (threshold - 1);
}

}  // namespace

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
        while (j > 0 && HandCards[j - 1].number > card.number) {
            HandCards[j] = HandCards[j - 1];
            --j;
        }
        HandCards[j] = card;
    }
}

void PlayerAgent::AddCardToFloor(const ZanpoCard& card) {
    FloorCards.GetOrCreate(card.paeType).push_back(card);
}

void PlayerAgent::AddCardToFloor(const std::optional<ZanpoCard>& card) {
    if (!card) {
        Log::Error("CARD IS NULL!");
        return;
    }
    AddCardToFloor(*card);
}

int PlayerAgent::GetCardCount(PaeType paeType, CardStatus cardStatus) const {
    const CapturedPiles::Pile* pile = FloorCards.Find(paeType);
    if (!pile)
        return 0;
    int count = 0;
    for (const ZanpoCard& card : *pile) {
        if (card.status == cardStatus)
            ++count;
    }
    return count;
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
    int count = 0;
    for (int t = 0; t < PAE_TYPE_COUNT; ++t) {
        const CapturedPiles::Pile* pile = FloorCards.Find(static_cast<PaeType>(t));
        if (!pile)
            continue;
        for (const ZanpoCard& c : *pile) {
            if (c.number == number)
                ++count;
        }
    }
    return count;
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

bool PlayerAgent::IsHaveKookjinYeol() const {
    return GetCardCount(PaeType::YEOL, CardStatus::KOOKJIN) > 0;
}

std::optional<PlayerAgent::CardList> PlayerAgent::PopPeeCardFromFloorOrNull(std::uint8_t PeeCountToWant) {
    CapturedPiles::Pile* pile = FloorCards.Find(PaeType::PEE);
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

    CapturedPiles::Pile kept;
    for (const ZanpoCard& card : *pile) {
        if (taken.FindIndex([&](const ZanpoCard& t) { return t.IsSame(card); }) < 0)
            kept.push_back(card);
    }
    *pile = kept;
    if (pile->empty())
        FloorCards.Remove(PaeType::PEE);
    return taken;
}

std::optional<ZanpoCard> PlayerAgent::PopSpecificCardFromFloorOrNull(PaeType paeType, CardStatus status) {
    CapturedPiles::Pile* pile = FloorCards.Find(paeType);
    if (!pile)
        return std::nullopt;
    const int index = pile->FindIndex([&](const ZanpoCard& c) { return c.status == status; });
    if (index < 0)
        return std::nullopt;
    const ZanpoCard card = (*pile)[static_cast<std::size_t>(index)];
    pile->erase_at(static_cast<std::size_t>(index));
    return card;
}

void PlayerAgent::AddPpukCount(std::uint8_t ppukIndex) {
    ppukIndexList.push_back(ppukIndex);
    ++ppukCount;
}

bool PlayerAgent::IsSelfPpuk(std::uint8_t cardNumber) const {
    return ppukIndexList.FindIndex([&](std::uint8_t month) { return month == cardNumber; }) >= 0;
}

bool PlayerAgent::DecreaseBombCount() {
    if (remainBombCount <= 0)
        return false;
    --remainBombCount;
    return true;
}

int PlayerAgent::GetScoreByType(PaeType paeType) const {
    const CapturedPiles::Pile* pile = FloorCards.Find(paeType);
    if (!pile)
        return 0;
    const int n = pile->Count();
    switch (paeType) {
        case PaeType::PEE:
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
    // One pass over each pile; the same rules as GetScoreByType.
    int total = bugForTestScore;
    if (const CapturedPiles::Pile* pee = FloorCards.Find(PaeType::PEE)) {
        int count = pee->Count();
        for (const ZanpoCard& card : *pee) {
            count += card.status == CardStatus::TWO_PEE ? 1 : (card.status == CardStatus::THREE_PEE ? 2 : 0);
        }
        total += CountOver(count, 10);
    }
    if (const CapturedPiles::Pile* kwang = FloorCards.Find(PaeType::KWANG)) {
        const int n = kwang->Count();
        if (n == 3) {
            bool bee = false;
            for (const ZanpoCard& card : *kwang)
                bee = bee || card.number == ZanpoCard::BEE_KWANG;
            total += bee ? 2 : 3;
        } else if (n == 4) {
            total += 4;
        } else if (n >= 5) {
            total += 15;
        }
    }
    if (const CapturedPiles::Pile* tee = FloorCards.Find(PaeType::TEE)) {
        int cho = 0, hong = 0, cheong = 0;
        for (const ZanpoCard& card : *tee) {
            cho += card.status == CardStatus::CHO_DAN;
            hong += card.status == CardStatus::HONG_DAN;
            cheong += card.status == CardStatus::CHEONG_DAN;
        }
        total +=
            CountOver(tee->Count(), 5) + (cho == 3 ? 3 : 0) + (hong == 3 ? 3 : 0) + (cheong == 3 ? 3 : 0);
    }
    if (const CapturedPiles::Pile* yeol = FloorCards.Find(PaeType::YEOL)) {
        int godori = 0;
        for (const ZanpoCard& card : *yeol)
            godori += card.status == CardStatus::GODORI;
        total += CountOver(yeol->Count(), 5) + (godori == 3 ? 5 : 0);
    }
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
    prevScore = score;
}

int PlayerAgent::GetPeeCount(bool calcWithKookjin) const {
    const CapturedPiles::Pile* pile = FloorCards.Find(PaeType::PEE);
    int count = 0;
    if (pile) {
        count = pile->Count();
        for (const ZanpoCard& card : *pile) {
            if (card.status == CardStatus::TWO_PEE)
                count += 1;
            if (card.status == CardStatus::THREE_PEE)
                count += 2;
        }
    }
    if (calcWithKookjin && IsHaveKookjinYeol())
        count += 2;
    return count;
}

bool PlayerAgent::IsHaveBeeKwang() const {
    const CapturedPiles::Pile* pile = FloorCards.Find(PaeType::KWANG);
    if (!pile)
        return false;
    for (const ZanpoCard& card : *pile) {
        if (card.number == ZanpoCard::BEE_KWANG)
            return true;
    }
    return false;
}

PlayerAgent::StatusList PlayerAgent::StatusListWithCount(int count) const {
    StatusList list;
    for (const SetOfPile& set : kTrackedSets) {
        if (GetCardCount(set.pile, set.status) == count)
            list.push_back(set.status);
    }
    return list;
}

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

int PlayerAgent::GetPreviewScoreIfAddCards(std::span<const ZanpoCard> ifAddCards) {
    for (const ZanpoCard& card : ifAddCards)
        AddCardToFloor(card);
    CalculateScore();
    const int previewScore = score;
    for (const ZanpoCard& card : ifAddCards) {
        CapturedPiles::Pile& pile = FloorCards.GetOrCreate(card.paeType);
        for (int i = pile.Count() - 1; i >= 0; --i) {
            if (pile[static_cast<std::size_t>(i)].IsSame(card)) {
                pile.erase_at(static_cast<std::size_t>(i));
                break;
            }
        }
    }
    CalculateScore();
    return previewScore;
}

}  // namespace Zanpo::Ingame::Engine
