/*
 * Builds the card set from constant tables and rearranges it into a deal order. The position of a
 * card in the list decides who receives it, so the passes that favour a seat swap cards into the
 * positions of that seat's hand. MakeAllCards has to fill the list before ShuffleCards can arrange
 * it. The table of statuses is applied by card identity, not by position, and so works in any
 * order of the list. The high-value list is a separate pool that is drawn down and then rebuilt
 * within one call.
 */
#include "gostop/cards/AllCardGenerateManager.h"

#include "base/EngineRandom.h"
#include "base/Log.h"

namespace Zanpo::Ingame::Engine {
namespace {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;
using Sdb::GameDifficultyType;

struct CardSpec {
    std::uint8_t number;
    PaeType paeType;
    std::uint8_t position;
};

constexpr PaeType P = PaeType::PEE;
constexpr PaeType K = PaeType::KWANG;
constexpr PaeType T = PaeType::TEE;
constexpr PaeType Y = PaeType::YEOL;

// Kinds of the 48 month cards, month by month, positions 0 to 3.
constexpr PaeType kMonthKinds[12][4] = {
    {K, T, P, P},  // 0
    {Y, T, P, P},  // 1
    {K, T, P, P},  // 2
    {Y, T, P, P},  // 3
    {Y, T, P, P},  // 4
    {Y, T, P, P},  // 5
    {Y, T, P, P},  // 6
    {K, Y, P, P},  // 7
    {Y, T, P, P},  // 8
    {Y, T, P, P},  // 9
    {K, P, P, P},  // 10
    {K, Y, T, P},  // 11
};

struct StatusEntry {
    CardSpec card;
    CardStatus status;
};

// The status table, applied in this order.
constexpr StatusEntry kStatusTable[] = {
    {{1, Y, 0}, CardStatus::GODORI},     {{3, Y, 0}, CardStatus::GODORI},
    {{7, Y, 1}, CardStatus::GODORI},     {{5, T, 1}, CardStatus::CHEONG_DAN},
    {{8, T, 1}, CardStatus::CHEONG_DAN}, {{9, T, 1}, CardStatus::CHEONG_DAN},
    {{0, T, 1}, CardStatus::HONG_DAN},   {{1, T, 1}, CardStatus::HONG_DAN},
    {{2, T, 1}, CardStatus::HONG_DAN},   {{3, T, 1}, CardStatus::CHO_DAN},
    {{4, T, 1}, CardStatus::CHO_DAN},    {{6, T, 1}, CardStatus::CHO_DAN},
    {{10, P, 1}, CardStatus::TWO_PEE},   {{11, P, 3}, CardStatus::TWO_PEE},
    {{8, Y, 0}, CardStatus::KOOKJIN},    {{13, P, 0}, CardStatus::TWO_PEE},
    {{13, P, 1}, CardStatus::THREE_PEE},
};

constexpr CardSpec kHighValueCards[] = {
    {0, K, 0}, {2, K, 0},  {7, K, 0},  {10, K, 0}, {11, K, 0},
    {8, Y, 0}, {10, P, 1}, {11, P, 3}, {13, P, 0}, {13, P, 1},
};

// Removes and returns a random item, drawn with the engine's random source.
template <typename List>
typename List::value_type GetRandomAndRemove(List& list) {
    // The list must hold at least one item, since there is nothing to read or erase otherwise.
    const int index = EngineRandom::Range(0, list.Count());
    typename List::value_type item = list[static_cast<std::size_t>(index)];
    list.erase_at(static_cast<std::size_t>(index));
    return item;
}

int FindIndexOf(const AllCardGenerateManager::CardList& list, const ZanpoCard& card) {
    return list.FindIndex([&](const ZanpoCard& c) { return c.IsSame(card); });
}

}  // namespace

AllCardGenerateManager::AllCardGenerateManager() {
    MakeHighValueCards();
}

// Rebuilds the full pool of ten; the status table is not applied to these copies, so they serve to
// identify cards in the set.
void AllCardGenerateManager::MakeHighValueCards() {
    _highValueCards.clear();
    for (const CardSpec& spec : kHighValueCards) {
        _highValueCards.push_back(ZanpoCard(spec.number, spec.paeType, spec.position));
    }
}

void AllCardGenerateManager::MakeAllCards() {
    cards.clear();
    for (std::uint8_t month = 0; month < 12; ++month) {
        // In generation order a month card stands at month * 4 + position, so month 7, position 1
        // is at index 29; the two bonus cards follow at 48 and 49.
        for (std::uint8_t position = 0; position < 4; ++position) {
            cards.push_back(ZanpoCard(month, kMonthKinds[month][position], position));
        }
    }
    cards.push_back(ZanpoCard(ZanpoCard::BONUS_NUMBER, PaeType::PEE, 0));
    cards.push_back(ZanpoCard(ZanpoCard::BONUS_NUMBER, PaeType::PEE, 1));
    SetAllCardStatus();
}

void AllCardGenerateManager::SetAllCardStatus() {
    for (const StatusEntry& entry : kStatusTable) {
        ZanpoCard* card = FindCardOrNull(entry.card.number, entry.card.paeType, entry.card.position);
        // A card that is not in the list is skipped, so the table can also be applied to a reduced
        // or empty set.
        if (card)
            card->SetCardStatus(entry.status);
    }
}

ZanpoCard* AllCardGenerateManager::FindCardOrNull(std::uint8_t number, PaeType paeType,
                                                  std::uint8_t position) {
    for (ZanpoCard& card : cards) {
        if (card.IsSame(number, paeType, position))
            return &card;
    }
    return nullptr;
}

const ZanpoCard* AllCardGenerateManager::FindCardOrNull(std::uint8_t number, PaeType paeType,
                                                        std::uint8_t position) const {
    for (const ZanpoCard& card : cards) {
        if (card.IsSame(number, paeType, position))
            return &card;
    }
    return nullptr;
}

AllCardGenerateManager::CardList AllCardGenerateManager::GetCardsByStatus(CardStatus status) const {
    CardList result;
    for (const ZanpoCard& card : cards) {
        if (card.status == status)
            result.push_back(card);
    }
    return result;
}

void AllCardGenerateManager::SetForSelectFirstPlayer() {
    if (cards.empty())
        return;
    CardList kept;
    for (const ZanpoCard& card : cards) {
        // The filter keeps the list's current order, so the result is in month order when the
        // cards are still in generation order.
        if (!card.IsBonusCard() && card.position == 0)
            kept.push_back(card);
    }
    cards = kept;
}

AllCardGenerateManager::HighValueList AllCardGenerateManager::GetHighValueCards(int count) {
    HighValueList drawn;
    // Each draw removes its card from the pool, which rules out repeats; a count above ten returns
    // all ten, and a count of 0 or less returns none.
    for (int i = 0; i < count && !_highValueCards.empty(); ++i) {
        drawn.push_back(GetRandomAndRemove(_highValueCards));
    }
    // Refills the pool, without which the next call would draw only from the cards left over.
    MakeHighValueCards();
    return drawn;
}

std::array<int, AllCardGenerateManager::HAND_CARD_COUNT> AllCardGenerateManager::GenerateHandIndexList(
    bool isFirst) {
    // The deal goes in packets: four to the table, five to the first seat, five to the other, then
    // the same again. The three index lists cover positions 0 to 27 without overlap, and the
    // remaining 22 cards of a full set stay at 28 to 49.
    if (isFirst)
        return {4, 5, 6, 7, 8, 18, 19, 20, 21, 22};
    return {9, 10, 11, 12, 13, 23, 24, 25, 26, 27};
}

std::array<int, AllCardGenerateManager::FLOOR_CARD_COUNT> AllCardGenerateManager::GenerateFloorIndexList() {
    return {0, 1, 2, 3, 14, 15, 16, 17};
}

bool AllCardGenerateManager::IsFourCard(const CardList& cardList) {
    // Length of the current run of equal numbers, restarted at 1 when the number changes; 3, 5, 5,
    // 5, 5 gives 1, 1, 2, 3, 4 and returns true at the last card.
    int run = 0;
    for (int i = 0; i < cardList.Count(); ++i) {
        if (i > 0 && cardList[static_cast<std::size_t>(i)].number ==
                         cardList[static_cast<std::size_t>(i - 1)].number) {
            ++run;
        } else {
            run = 1;
        }
        if (run >= 4)
            return true;
    }
    // The run misses four cards of a month split over a seat's two packets, for example at
    // positions 4, 8, 18 and 22, so the hands and the table are checked by their own positions.
    return CheckFourCard(GenerateHandIndexList(true), cardList) ||
           CheckFourCard(GenerateHandIndexList(false), cardList) ||
           CheckFourCard(GenerateFloorIndexList(), cardList);
}

void AllCardGenerateManager::ShuffleCards(GameDifficultyType difficultyType, bool isUserFirst,
                                          bool isUserFirstGame) {
    ShuffleDeck(cards, SHUFFLE_PASS_COUNT);
    AdjustByDifficulty(cards, difficultyType, isUserFirst);
    if (isUserFirstGame) {
        // Repeats single passes until no four of a month remain together.
        while (IsFourCard(cards))
            ShuffleDeck(cards);
    }
    // Runs after the reshuffle loop, since another shuffle would move the bonus cards out of the
    // positions chosen here.
    AdjustForFirstMatchUser(cards, isUserFirst);
    SetAllCardStatus();
}

void AllCardGenerateManager::AdjustByDifficulty(CardList& cardList, GameDifficultyType difficultyType,
                                                bool isUserFirst) {
    if (difficultyType != GameDifficultyType::VeryEasy && difficultyType != GameDifficultyType::Hell)
        return;
    Log::Debug(std::string("DIFFICULTY ENABLED!!!: ") + Sdb::ToString(difficultyType) +
               ", userFirst: " + (isUserFirst ? "True" : "False"));

    const HighValueList highValueCards = GetHighValueCards(4);
    // Tells whether the favoured seat plays first. VeryEasy favours the user and Hell the
    // opponent, so Hell with the user first gives false and the targets are positions 9 to 13 and
    // 23 to 27.
    const bool isFirst = difficultyType == GameDifficultyType::VeryEasy ? isUserFirst : !isUserFirst;
    FixedList<int, HAND_CARD_COUNT> targets;
    for (int index : GenerateHandIndexList(isFirst))
        targets.push_back(index);

    for (const ZanpoCard& card : highValueCards) {
        // Looked up anew for each card, because an earlier swap may have moved it.
        const int foundIndex = FindIndexOf(cardList, card);
        // Taking the target out of the list gives each card a position of its own, so a later swap
        // cannot displace a card already placed.
        const int target = GetRandomAndRemove(targets);
        if (foundIndex < 0 || target >= cardList.Count()) {
            Log::Error("HighValueIndex is not in cards.. card: " + card.ToString());
            continue;
        }
        // Tests the level first, so the card's text is not built when debug lines are not written.
        if (Log::IsWritten(LogLevel::Debug)) {
            Log::Debug("--------");
            Log::Debug("HIGH VALUE CARD: " + card.ToString());
        }
        ListExtensions::Swap(cardList, target, foundIndex);
    }
}

void AllCardGenerateManager::AdjustForFirstMatchUser(CardList& cardList, bool isUserFirst) const {
    // Without a record nothing is known about the user's matches, so the pass is skipped just as
    // it is after a first match.
    if (_userMatchRecord == nullptr || _userMatchRecord->GetTotalMatchCount() != 0)
        return;
    const auto hand = GenerateHandIndexList(isUserFirst);

    // The two targets are neighbours in the seat's first packet, 4 and 5 when the user plays
    // first, otherwise 9 and 10; a list too short for them is left alone.
    if (hand[0] >= cardList.Count() || hand[1] >= cardList.Count())
        return;

    const int firstIndex = cardList.FindIndex([](const ZanpoCard& c) { return c.IsBonusCard(); });
    if (firstIndex < 0)
        return;
    const ZanpoCard first = cardList[static_cast<std::size_t>(firstIndex)];
    const int secondIndex =
        cardList.FindIndex([&](const ZanpoCard& c) { return c.IsBonusCard() && !c.IsSame(first); });
    // Kept as a card rather than an index, because the first swap can move it. With the bonus
    // cards at 20 and 4 and the user first, the cards found are 4 then 20; swapping 4 with itself
    // leaves the second at 20, while a second card standing on the first target would be moved
    // away.
    const std::optional<ZanpoCard> second =
        secondIndex < 0 ? std::nullopt
                        : std::optional<ZanpoCard>(cardList[static_cast<std::size_t>(secondIndex)]);

    ListExtensions::Swap(cardList, firstIndex, hand[0]);
    // Searches again for the second card's present position; the swap leaves hand[0] alone, since
    // that now holds the first bonus card.
    if (second)
        ListExtensions::Swap(cardList, FindIndexOf(cardList, *second), hand[1]);
}

}  // namespace Zanpo::Ingame::Engine
