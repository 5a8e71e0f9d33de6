/*
 * Decides the moves of an AI seat in the card game: which hand card to play, which offered card to
 * take, how to use the kookjin, and whether to go or stop. GetCard sorts the hand into candidate
 * lists, tries the level's capture rules in their listed order, then falls back to joker, bomb,
 * repeated month and discard. Most searches return a card with its hand index, or nothing when no
 * card fits. Hands, captured cards and the table are read through stored pointers, so the engine,
 * the card set and the rules must outlive this object.
 */
#include "gostop/brains/AIBase.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "gostop/brains/GameUtil.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;
using Engine::CardStatus;
using Engine::FloorCardManager;
using Engine::FloorSlot;
using Engine::PaeType;
using Engine::PlayerAgent;
using Engine::ZanpoCard;

namespace {

// Loops over months stop at this bound, so the bonus cards counted under 13 are never taken for a
// month.
constexpr std::size_t kMonthCount = 12;
// Months 0..11 and the bonus cards' 13.
constexpr std::size_t kNumberCount = 14;

bool Contains(const AIBase::StatusList& statuses, CardStatus status) {
    for (CardStatus s : statuses) {
        if (s == status)
            return true;
    }
    return false;
}

template <class List>
bool ContainsCard(const List& cards, const ZanpoCard& card) {
    for (const ZanpoCard& c : cards) {
        if (c.IsSame(card))
            return true;
    }
    return false;
}

template <class List>
bool HasMonth(const List& candidates, std::uint8_t month) {
    for (const CandidateCard& c : candidates) {
        if (c.card.number == month)
            return true;
    }
    return false;
}

// Numbers of 14 and above are left out, which keeps the index inside the array. Callers that look
// a card up in the result must make the same check first.
std::array<int, kNumberCount> CountByNumber(const AIBase::HandList& hands) {
    std::array<int, kNumberCount> counts{};
    for (const ZanpoCard& card : hands) {
        if (card.number < kNumberCount)
            ++counts[card.number];
    }
    return counts;
}

// The go/stop reasoning lines with a number, written when the lines are read.
std::size_t Written(int written, std::size_t size) {
    // snprintf returns the length it wanted to write, not what fitted: a 20-character line in an
    // 8-byte buffer returns 20, and this gives 7, since the last byte holds the terminator. A
    // negative result counts as nothing written.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), size == 0 ? 0 : size - 1);
}

std::size_t WriteBaseProbabilityLine(const ReasoningLines::Numbers& numbers, char* buffer, std::size_t size) {
    return Written(std::snprintf(buffer, size, "기본 고할 확률: %.0f%%", numbers.first), size);
}

std::size_t WriteGoDeductionLine(const ReasoningLines::Numbers& numbers, char* buffer, std::size_t size) {
    return Written(
        std::snprintf(buffer, size, "고 한만큼 떨어지는 확률: -%d%%", static_cast<int>(numbers.first)), size);
}

// Rebuilds the roll from the generic number slots. GetGoAndStop packs value, probability, isGo and
// isDrawn into the same four slots, so the two places must change together.
std::size_t WriteRollLine(const ReasoningLines::Numbers& numbers, char* buffer, std::size_t size) {
    Util::GameUtil::ProbabilityRoll roll;
    roll.value = static_cast<float>(numbers.first);
    roll.probability = static_cast<float>(numbers.second);
    roll.isGo = numbers.flag;
    roll.isDrawn = numbers.otherFlag;
    return Util::GameUtil::WriteProbabilityLine(roll, buffer, size);
}

}  // namespace

AIBase::AIBase(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer,
               const Network::Player& userPlayer,
               const Engine::AllCardGenerateManager& allCardGenerateManager, const LevelRules& rules)
    : _rules(&rules),
      _allCardGenerateManager(&allCardGenerateManager),
      _playerIndex(aiPlayer.PlayerIndex),
      _engine(&engine),
      _aiPlayer(&aiPlayer),
      _userPlayer(&userPlayer) {
    // The seat is used unchecked as an index into the engine's agents later on, so a bad one is
    // refused here.
    if (_playerIndex < 0 || _playerIndex >= Engine::ZanpoEngine::MAX_PLAYER_COUNT)
        throw std::invalid_argument("a brain's seat must be 0 or 1");
    MakeHighValueCards();
}

void AIBase::MakeHighValueCards() {
    _highValueCards.clear();
    constexpr std::array<std::array<int, 3>, 8> kCards = {
        {{0, 1, 0}, {2, 1, 0}, {7, 1, 0}, {10, 1, 0}, {11, 1, 0}, {8, 3, 0}, {10, 0, 1}, {11, 0, 3}}};
    // The kind is a raw PaeType value and the number counts months from 0, so reordering that enum
    // would quietly change which cards this list names.
    for (const auto& [number, kind, position] : kCards) {
        _highValueCards.push_back(ZanpoCard(static_cast<std::uint8_t>(number), static_cast<PaeType>(kind),
                                            static_cast<std::uint8_t>(position)));
    }
}

void AIBase::SetEngineAndPlayer(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer) {
    // The check comes before the first assignment, so a refused seat leaves the old engine and
    // player in place.
    if (aiPlayer.PlayerIndex < 0 || aiPlayer.PlayerIndex >= Engine::ZanpoEngine::MAX_PLAYER_COUNT)
        throw std::invalid_argument("a brain's seat must be 0 or 1");
    _engine = &engine;
    _aiPlayer = &aiPlayer;
    _playerIndex = aiPlayer.PlayerIndex;
}

void AIBase::DistributeCards(std::span<const ZanpoCard> floorCards,
                             const std::array<std::span<const ZanpoCard>, 2>& playerCards) {
    _dealt.Keep(floorCards, playerCards, _playerIndex);
}

const PlayerAgent& AIBase::OwnAgent() const {
    return _engine->PlayerAgents[static_cast<std::size_t>(_playerIndex)];
}

// There are two seats, so the user's agent is simply the one this brain does not hold.
const PlayerAgent& AIBase::UserAgent() const {
    return _engine->PlayerAgents[static_cast<std::size_t>(_playerIndex == 0 ? 1 : 0)];
}

// ---- hand analysis ----

CandidateList AIBase::GetCanPutCardList(const HandList& hands, const FloorCardManager& centerFloor,
                                        CandidateList& boomCardList) const {
    CandidateList list;
    const std::array<int, kNumberCount> inHand = CountByNumber(hands);
    for (int i = 0; i < hands.Count(); ++i) {
        const ZanpoCard& card = hands[static_cast<std::size_t>(i)];
        const FloorSlot::CardList* table = centerFloor.GetCards(card.number);
        if (table == nullptr || table->empty())
            continue;
        const int h = card.number < kNumberCount ? inHand[card.number] : 1;
        if (h == 4)
            continue;
        const int t = table->Count();
        // h counts the month in the hand, t on the table. One in hand and two on the table make 3,
        // an ordinary capture; two and two make 4, a bomb. With three on the table the card stays
        // an ordinary capture, even though 1 + 3 is also 4. Every hand card of a bomb month is
        // added, so two and two gives two entries.
        if (t > 2 || h + t < 4) {
            list.push_back({card, i});
        } else {
            boomCardList.push_back({card, i});
        }
    }
    return list;
}

// Collects the hand cards whose month has at least three cards on the table. A month held twice
// gives two entries, so it weighs double when one is drawn at random.
CandidateList AIBase::GetEatPpukCardList(const HandList& hands, const FloorCardManager& centerFloor) const {
    CandidateList list;
    for (int i = 0; i < hands.Count(); ++i) {
        const ZanpoCard& card = hands[static_cast<std::size_t>(i)];
        if (centerFloor.GetSameNumberCardCount(card.number) > 2)
            list.push_back({card, i});
    }
    return list;
}

// Gives one candidate per month, the first card of it in the hand. The sum also accepts one in
// hand with three on the table, a case GetCanPutCardList leaves among the ordinary captures, so
// the two bomb lists can differ.
CandidateList AIBase::GetBombZanpoCardList(const HandList& hands, const FloorCardManager& centerFloor) const {
    const std::array<int, kNumberCount> inHand = CountByNumber(hands);
    CandidateList list;
    for (std::uint8_t month = 0; month < kMonthCount; ++month) {
        // A month of which the hand holds no card has no card to play, whatever lies on the table (a ppuk
        // stack with a bonus card on it also counts four).
        if (inHand[month] == 0 || inHand[month] + centerFloor.GetSameNumberCardCount(month) < 4)
            continue;
        const int index = hands.FindIndex([&](const ZanpoCard& c) { return c.number == month; });
        list.push_back({hands[static_cast<std::size_t>(index)], index});
    }
    return list;
}

std::optional<CandidateCard> AIBase::GetJokerCard(const HandList& hands) const {
    const int index = hands.FindIndex([](const ZanpoCard& c) { return c.IsBonusCard(); });
    if (index < 0)
        return std::nullopt;
    return CandidateCard{hands[static_cast<std::size_t>(index)], index};
}

std::optional<CandidateCard> AIBase::GetSameNumberCard(const HandList& hands, bool onlyGooDenJa) const {
    const std::array<int, kNumberCount> inHand = CountByNumber(hands);
    // The months held at least twice, in the order their first card stands in the hand.
    CandidateList kept;
    for (int i = 0; i < hands.Count(); ++i) {
        const ZanpoCard& card = hands[static_cast<std::size_t>(i)];
        // Each month enters once, however many of its cards are held. A hand with months 3, 3, 3,
        // 7 and 7 offers one 3 and one 7 to the draw.
        if (card.number >= kNumberCount || inHand[card.number] < 2 || HasMonth(kept, card.number))
            continue;
        // With onlyGooDenJa set, a month is skipped unless at least one seat has already captured
        // a card of it.
        if (onlyGooDenJa && OwnAgent().GetFloorCardCountByNumber(card.number) == 0 &&
            UserAgent().GetFloorCardCountByNumber(card.number) == 0) {
            continue;
        }
        kept.push_back({card, i});
    }
    return GetRandomOrNone(kept);
}

// The lowest doubled month wins, not the first one in the list: candidates of months 7, 2, 7 and 2
// return the first 2.
std::optional<CandidateCard> AIBase::FindTwoCardInPutCardList(const CandidateList& canPutCardList) const {
    std::array<int, kNumberCount> counts{};
    for (const CandidateCard& c : canPutCardList) {
        if (c.card.number < kNumberCount)
            ++counts[c.card.number];
    }
    for (std::uint8_t month = 0; month < kMonthCount; ++month) {
        if (counts[month] < 2)
            continue;
        for (const CandidateCard& c : canPutCardList) {
            if (c.card.number == month)
                return c;
        }
    }
    return std::nullopt;
}

// Leaves out the cards of the given sets and the high-value cards. GetDiscardCard passes the sets
// the user has almost finished, so what remains is cheaper to give away. Positions in the result
// are not hand slots; a caller has to look the card up in the hand again.
AIBase::HandList AIBase::GetMyHandCardsWithOutImportantCards(
    const StatusList& getAlmostCardStatusList) const {
    // Every card of the sets, taken from the card set.
    Engine::FixedList<ZanpoCard, Engine::AllCardGenerateManager::CARD_COUNT> important;
    for (CardStatus status : getAlmostCardStatusList) {
        for (const ZanpoCard& card : _allCardGenerateManager->GetCardsByStatus(status))
            important.push_back(card);
    }
    HandList result;
    for (const ZanpoCard& card : OwnAgent().HandCards) {
        if (!ContainsCard(important, card) && !ContainsCard(_highValueCards, card))
            result.push_back(card);
    }
    return result;
}

// Looks only at months held exactly three times, and offers only those of their cards that are
// also in the second list. A YEOL card is preferred, then a TEE card, and otherwise any candidate
// at random. The index returned refers to handCards.
std::optional<CandidateCard> AIBase::GetShakingCard(const HandList& handCards,
                                                    const HandList& myHandCardsWithoutImportantCards) const {
    const std::array<int, kNumberCount> inHand = CountByNumber(handCards);
    CandidateList candidates;
    for (std::uint8_t month = 0; month < kMonthCount; ++month) {
        if (inHand[month] != 3)
            continue;
        for (int i = 0; i < handCards.Count(); ++i) {
            const ZanpoCard& card = handCards[static_cast<std::size_t>(i)];
            if (card.number == month && ContainsCard(myHandCardsWithoutImportantCards, card))
                candidates.push_back({card, i});
        }
    }
    if (candidates.empty())
        return std::nullopt;
    for (PaeType kind : {PaeType::YEOL, PaeType::TEE}) {
        for (const CandidateCard& c : candidates) {
            if (c.card.paeType == kind)
                return c;
        }
    }
    return GetRandomOrNone(candidates);
}

// Takes cards from alternate ends of the hand, with lastPickIdx as the memory between calls.
// Starting from 0 with five cards it plays index 4, then index 0 of the remaining four, then index
// 2 of three. The hand must not be empty, or the index would be -1; GetCard checks that before
// calling.
Util::CardData AIBase::GetTestModeCard(const PlayerAgent& aiPlayer, const HandList& hands) {
    if (aiPlayer.remainBombCount > 0)
        return BombTurn();
    int index;
    if (lastPickIdx != 0) {
        index = 0;
        lastPickIdx = 0;
    } else {
        index = hands.Count() - 1;
        lastPickIdx = index;
    }
    return Util::CardData(hands[static_cast<std::size_t>(index)], index, 1);
}

// ---- valuation and go/stop inputs ----

std::optional<CandidateCard> AIBase::GetCompleteDeckCardOrNull(const CandidateList& canPutCards,
                                                               const FloorCardManager& centerFloor,
                                                               bool isAi) const {
    // The same search serves attack and defence: the AI's own almost finished sets show what to
    // complete, the user's show what to take away.
    const StatusList sets = (isAi ? OwnAgent() : UserAgent()).GetAlmostCardStatusList();
    if (sets.empty())
        return std::nullopt;
    WeightedCandidateList collected;
    for (const CandidateCard& c : canPutCards) {
        if (Contains(sets, c.card.status)) {
            collected.push_back(c);
            continue;
        }
        if (const FloorSlot::CardList* table = centerFloor.GetCards(c.card.number)) {
            for (const ZanpoCard& onTable : *table) {
                // There is no break here, so a candidate enters the list once for each matching
                // table card. One that would take two such cards stands in the draw twice, while a
                // hand card that matches by itself enters once.
                if (Contains(sets, onTable.status))
                    collected.push_back(c);
            }
        }
    }
    return GetRandomOrNone(collected);
}

std::optional<CandidateCard> AIBase::GetScoreCardOrNull(const CandidateList& canPutCards,
                                                        const FloorCardManager& centerFloor) const {
    // The value compared is the whole score after the capture, not the gain. A candidate that
    // leaves the score at 0 is never chosen, and between equal scores the earlier one stays
    // because the comparison is strict.
    int bestScore = 0;
    std::optional<CandidateCard> best;
    for (const CandidateCard& c : canPutCards) {
        const FloorSlot::CardList* table = centerFloor.GetCards(c.card.number);
        if (table == nullptr || table->empty())
            continue;
        // The seat's score with the candidate and every table card of its month captured, worked out on a
        // copy of the seat so that the live seat is never touched.
        PlayerAgent trial = OwnAgent();
        trial.AddCardToFloor(c.card);
        for (const ZanpoCard& onTable : *table)
            trial.AddCardToFloor(onTable);
        const int value = trial.ComputeScore();
        if (value > bestScore) {
            bestScore = value;
            best = c;
        }
    }
    return best;
}

std::optional<CandidateCard> AIBase::GetHighValueCardOrNull(const CandidateList& canPutCards,
                                                            const FloorCardManager& centerFloor) const {
    CandidateList collected;
    for (const CandidateCard& c : canPutCards) {
        // The hand card or any table card of its month can qualify the candidate, but it enters
        // only once, so two valuable cards weigh no more than one.
        bool high = ContainsCard(_highValueCards, c.card);
        if (!high) {
            if (const FloorSlot::CardList* table = centerFloor.GetCards(c.card.number)) {
                for (const ZanpoCard& onTable : *table)
                    high = high || ContainsCard(_highValueCards, onTable);
            }
        }
        if (high)
            collected.push_back(c);
    }
    return GetRandomOrNone(collected);
}

std::optional<CandidateCard> AIBase::GetTwoPeeValueCardOrNull(const CandidateList& canPutCards,
                                                              const FloorCardManager& centerFloor) const {
    CandidateList collected;
    for (const CandidateCard& c : canPutCards) {
        const FloorSlot::CardList* table = centerFloor.GetCards(c.card.number);
        if (table == nullptr || table->empty())
            continue;
        // A double pee on either side is enough, the played card or one lying on the table.
        bool twoPee = c.card.status == CardStatus::TWO_PEE;
        for (const ZanpoCard& onTable : *table)
            twoPee = twoPee || onTable.status == CardStatus::TWO_PEE;
        if (twoPee)
            collected.push_back(c);
    }
    return GetRandomOrNone(collected);
}

std::optional<CandidateCard> AIBase::GetNonTwoPeeValueCardOrNull(const CandidateList& canPutCards,
                                                                 const FloorCardManager& centerFloor) const {
    CandidateList collected;
    for (const CandidateCard& c : canPutCards) {
        const FloorSlot::CardList* table = centerFloor.GetCards(c.card.number);
        if (table == nullptr || table->empty() || c.card.status == CardStatus::TWO_PEE)
            continue;
        // This is not the exact opposite of the double-pee search. A plain hand card over one
        // double pee and one plain table card lands in both lists, while a double pee in the hand
        // never lands in this one.
        bool plain = false;
        for (const ZanpoCard& onTable : *table)
            plain = plain || onTable.status != CardStatus::TWO_PEE;
        if (plain)
            collected.push_back(c);
    }
    return GetRandomOrNone(collected);
}

std::optional<CandidateCard> AIBase::GetRandomBlueArrowCard(const CandidateList& canPutCards,
                                                            const CandidateList& bombCards,
                                                            const CandidateList& eatPpukCards) const {
    const PlayerAgent& user = UserAgent();
    CandidateList collected;
    for (const CandidateCard& c : canPutCards) {
        const std::uint8_t month = c.card.number;
        // Months that a bomb or a table stack concerns are left out. At levels that do not read
        // stacks, GetCard passes both lists empty and this test removes nothing.
        if (HasMonth(bombCards, month) || HasMonth(eatPpukCards, month))
            continue;
        // A month stays only if neither seat has captured a card of it yet.
        if (OwnAgent().IsHaveThisNumberInFloor(month) || user.IsHaveThisNumberInFloor(month))
            continue;
        collected.push_back(c);
    }
    // The level is tested first so that the text is not built when debug lines are not written.
    if (Log::IsWritten(LogLevel::Debug))
        Log::Debug("BlueArrowCount: " + std::to_string(collected.Count()));
    return GetRandomOrNone(collected);
}

// Counts the bonus cards in the AI's own hand and those both seats have captured. Any in the
// user's hand are not counted, so the choice does not rest on cards the AI should not see.
bool AIBase::IsTwoJokerInBoard() const {
    int count = 0;
    for (const ZanpoCard& card : OwnAgent().HandCards)
        count += card.IsBonusCard() ? 1 : 0;
    count += OwnAgent().GetJokerCountOnFloor();
    count += UserAgent().GetJokerCountOnFloor();
    return count > 1;
}

bool AIBase::CheckAlmostDecks(const PlayerAgent& userAgent, const PlayerAgent& aiAgent) const {
    const StatusList almost = userAgent.GetAlmostCardStatusList();
    const std::span<const CardStatus> statuses(almost.data(), almost.size());
    return !aiAgent.FilterMyCardStatusWithFloor(statuses).empty() &&
           !aiAgent.FilterMyCardStatusWithHand(statuses).empty();
}

// Also true when no slot holds more than two cards. GetGoAndStop lowers the chance on false, so
// the deduction applies only when there is a stack and the hand matches none; with several stacks
// one match is enough.
bool AIBase::IsHavePpukCardInHand() const {
    bool anyStack = false;
    for (const FloorSlot& slot : _engine->floorManager.Slots()) {
        if (slot.cards.Count() <= 2)
            continue;
        anyStack = true;
        const std::uint8_t month = slot.cards[0].number;
        for (const ZanpoCard& card : OwnAgent().HandCards) {
            if (card.number == month)
                return true;
        }
    }
    return !anyStack;
}

// The higher the other player's score, the lower the chance to go: a score of 0 gives 0.98, 3
// gives 0.3, 5 gives 0.05. From 6 up, and for a negative score, it is 0.
float AIBase::GetGoProbabilityByOtherPlayerScore(int otherPlayerScore) {
    constexpr std::array<float, 6> kByScore = {0.98f, 0.8f, 0.7f, 0.3f, 0.2f, 0.05f};
    if (otherPlayerScore < 0 || otherPlayerScore >= static_cast<int>(kByScore.size()))
        return 0.0f;
    return kByScore[static_cast<std::size_t>(otherPlayerScore)];
}

// ---- the decisions, by the level's rules ----

std::optional<Util::CardData> AIBase::GetCard() {
    const PlayerAgent& own = OwnAgent();
    const HandList& hand = own.HandCards;
    // Without hand cards the only possible move is a pending bomb turn; an empty result tells the
    // caller there is no card to play.
    if (hand.empty()) {
        if (own.remainBombCount > 0)
            return BombTurn();
        Log::Debug("AI HAND BURN!!");
        return std::nullopt;
    }
    if (_isTestMode)
        return GetTestModeCard(own, hand);

    const FloorCardManager& floor = CenterFloor();
    const auto [canPut, bombCards, joker, sameNumber] = ReadHand(hand);
    CandidateList eatPpuk;
    CandidateList bombMonths;
    // Lower levels leave both lists empty, so the steal below can then only come from a joker.
    if (_rules->ReadsStacks()) {
        eatPpuk = GetEatPpukCardList(hand, floor);
        bombMonths = GetBombZanpoCardList(hand, floor);
    }

    // Pee steal: the user holds nothing but double pee, so a steal takes one of them.
    if (_rules->stealPeeFirst && (joker || !eatPpuk.empty() || !bombMonths.empty()) &&
        IsAllTwoPeeCards(UserAgent())) {
        if (std::optional<Util::CardData> steal = GetJokerOrBombOrEatPPukCard(joker, bombMonths, eatPpuk))
            return steal;
    }

    if (!canPut.empty()) {
        // A hand still at its dealt size marks the first turn. Its rule comes before the capture
        // rules, and when it finds no card the normal search goes on.
        if (_rules->firstTurnRule && hand.Count() == Engine::AllCardGenerateManager::HAND_CARD_COUNT) {
            if (std::optional<Util::CardData> first = GetFirstTurnCard(canPut))
                return first;
        }
        // The order of the list is the priority: the first rule that finds a card ends the search,
        // so moving an entry changes how the level plays.
        for (const CaptureRule rule : _rules->captures) {
            if (const std::optional<CandidateCard> capture = FindCapture(rule, canPut, bombMonths, eatPpuk))
                return Play(*capture, _rules->shakeFlag);
        }
        return Play(*GetRandomOrNone(canPut), _rules->shakeFlag);
    }

    // From here on there is no ordinary capture. Bomb cards found by ReadHand are played only at
    // this point, after the joker.
    if (joker)
        return Play(*joker, false);
    if (!bombCards.empty())
        return Play(bombCards[0], true);
    // The level's flag only decides whether a pending bomb turn goes before or after the repeated
    // month; without the flag the same turn is tried two steps later.
    if (_rules->bombTurnBeforeRepeatedMonth && own.remainBombCount > 0)
        return BombTurn();
    if (sameNumber)
        return Play(*sameNumber, _rules->shakeFlag);
    if (own.remainBombCount > 0)
        return BombTurn();
    return GetDiscardCard(hand, _rules->discardUnneededFirst);
}

AIBase::HandReading AIBase::ReadHand(const HandList& hand) const {
    HandReading reading;
    // The bomb list is filled through the reference argument, so both lists come from one pass and
    // no hand card stands in both.
    reading.canPut = GetCanPutCardList(hand, CenterFloor(), reading.bombCards);
    reading.joker = GetJokerCard(hand);
    reading.sameNumber = GetSameNumberCard(hand, true);
    return reading;
}

std::optional<CandidateCard> AIBase::FindCapture(CaptureRule rule, const CandidateList& canPutCards,
                                                 const CandidateList& bombMonths,
                                                 const CandidateList& eatPpuk) const {
    const FloorCardManager& floor = CenterFloor();
    switch (rule) {
        case CaptureRule::OwnSet:
            return GetCompleteDeckCardOrNull(canPutCards, floor, true);
        case CaptureRule::BlockUserSet:
            return GetCompleteDeckCardOrNull(canPutCards, floor, false);
        case CaptureRule::BestScore:
            return GetScoreCardOrNull(canPutCards, floor);
        case CaptureRule::HighValue:
            return GetHighValueCardOrNull(canPutCards, floor);
        case CaptureRule::DoubledMonth:
            return FindTwoCardInPutCardList(canPutCards);
        case CaptureRule::FreshMonth:
            return GetRandomBlueArrowCard(canPutCards, bombMonths, eatPpuk);
    }
    return std::nullopt;
}

// Triple pee passes as well, and one ordinary pee is enough to fail. A seat without a pee pile
// gives false, so the steal is not tried against it.
bool AIBase::IsAllTwoPeeCards(const PlayerAgent& agent) const {
    const Engine::CapturedPiles::Pile* pee = agent.FindCardsOrNull(PaeType::PEE);
    if (pee == nullptr)
        return false;
    for (const ZanpoCard& card : *pee) {
        if (card.status != CardStatus::TWO_PEE && card.status != CardStatus::THREE_PEE)
            return false;
    }
    return true;
}

std::optional<Util::CardData> AIBase::GetJokerOrBombOrEatPPukCard(const std::optional<CandidateCard>& joker,
                                                                  const CandidateList& bombMonths,
                                                                  const CandidateList& eatPpuk) const {
    // The order is fixed: joker, then a random bomb month, then a random card that takes a stack.
    // GetCard calls this only when at least one of them exists.
    if (joker)
        return Play(*joker, false);
    if (const std::optional<CandidateCard> bomb = GetRandomOrNone(bombMonths))
        return Play(*bomb, false);
    if (const std::optional<CandidateCard> ppuk = GetRandomOrNone(eatPpuk))
        return Play(*ppuk, false);
    return std::nullopt;
}

std::optional<Util::CardData> AIBase::GetFirstTurnCard(const CandidateList& canPutCards) const {
    const std::optional<CandidateCard> two = GetTwoPeeValueCardOrNull(canPutCards, CenterFloor());
    const std::optional<CandidateCard> other = GetNonTwoPeeValueCardOrNull(canPutCards, CenterFloor());
    if (!two && !other)
        return std::nullopt;
    // Two known jokers always favour the double pee. Otherwise a draw from 0, 1 and 2 does so one
    // time in three; the upper bound is left out, as GetChoiceCard's use of Range for an index
    // also requires.
    const bool preferTwo = IsTwoJokerInBoard() || EngineRandom::Range(0, 3) == 0;
    // The favoured list may be empty, so each side falls back to the other. The check above
    // guarantees that at least one has a card.
    const CandidateCard& pick = preferTwo ? (two ? *two : *other) : (other ? *other : *two);
    return Play(pick, true);
}

Util::CardData AIBase::GetDiscardCard(const HandList& hand, bool unneededFirst) const {
    const PlayerAgent& user = UserAgent();
    const HandList unimportant = GetMyHandCardsWithOutImportantCards(user.GetAlmostCardStatusList());
    if (const std::optional<CandidateCard> shake = GetShakingCard(hand, unimportant)) {
        // Once the user has called go, a shake needs more than four cards in the hand: with a go
        // count of 1 and four cards, the card is played without it. When allowed, it is still
        // declared only two times in three.
        const bool mayShake = user.goCount == 0 || hand.Count() > 4;
        return Play(*shake, mayShake && EngineRandom::Range(0, 3) != 0);
    }
    if (!unneededFirst || unimportant.empty())
        return GetRandomCard(hand);
    const ZanpoCard card = *GetRandomOrNone(unimportant);
    // The random pick comes from the filtered list, whose positions differ from the hand's, so its
    // real slot is searched for by card.
    const int slot = hand.FindIndex([&](const ZanpoCard& c) { return c.IsSame(card); });
    if (slot < 0)
        return GetRandomCard(hand);
    return Util::CardData(card, slot, 1);
}

UI::Popup::ChoiceCardData AIBase::GetChoiceCard(std::span<const ZanpoCard> targetCardsToChoice) const {
    if (_isTestMode && _rules->firstOfferedInTestMode)
        return UI::Popup::ChoiceCardData(0);
    const int offered = static_cast<int>(targetCardsToChoice.size());
    // An empty offer answers index 0 and never reaches the random draw, which would have no range
    // to draw from.
    if (offered == 0)
        return UI::Popup::ChoiceCardData(0);
    const StatusList own = OwnAgent().GetAlmostCardStatusList();
    const StatusList user = UserAgent().GetAlmostCardStatusList();
    // A lower group is better, and the first test that matches decides. A double pee that belongs
    // to a set the AI has almost finished is therefore group 0, not 2.
    const auto groupOf = [&](const ZanpoCard& card) {
        if (Contains(own, card.status))
            return 0;
        if (Contains(user, card.status))
            return 1;
        if (card.status == CardStatus::TWO_PEE || card.paeType == PaeType::KWANG)
            return 2;
        if (card.status == CardStatus::KOOKJIN || card.status == CardStatus::GODORI)
            return 3;
        return 4;
    };
    int bestGroup = 4;
    for (const ZanpoCard& card : targetCardsToChoice)
        bestGroup = std::min(bestGroup, groupOf(card));
    // Group 4 as the best means that no offered card stands out, so the whole offer takes part in
    // the draw.
    if (bestGroup == 4)
        return UI::Popup::ChoiceCardData(EngineRandom::Range(0, offered));
    // The answer is the index among the offered cards of a random member of the group.
    Engine::FixedList<int, Engine::FloorSlot::CAPACITY> group;
    for (int i = 0; i < offered; ++i) {
        if (groupOf(targetCardsToChoice[static_cast<std::size_t>(i)]) == bestGroup)
            group.push_back(i);
    }
    // The best group was taken from one of the offered cards, so the list has at least one member
    // and the dereference holds.
    return UI::Popup::ChoiceCardData(*GetRandomOrNone(group));
}

UI::Popup::KookjinData AIBase::GetChoiceKookjin() const {
    UI::Popup::KookjinData answer;
    const PlayerAgent& own = OwnAgent();
    // Without a captured YEOL card there is nothing to count, and the answer is the same as for a
    // small count.
    if (_isTestMode || !own.IsHaveFloorCardType(PaeType::YEOL)) {
        answer.isUsingKookjin = true;
    } else {
        // With more than six animals the kookjin stays one, for the seven animals' doubling.
        answer.isUsingKookjin = own.GetCardCount(PaeType::YEOL) <= 6;
    }
    return answer;
}

UI::Popup::GoAndStopData AIBase::GetGoAndStop(const Network::Player& otherPlayer,
                                              const Data::Money& totalMoney, const Data::Money& aiMoney,
                                              const Data::Money& loserMoney) {
    UI::Popup::GoAndStopData answer;
    // The list belongs to the object and is cleared for each decision, so it holds the reasoning
    // of the latest call only.
    _logTextList.Clear();
    _logTextList.Add("----고 스톱 알고리즘----");
    const PlayerAgent& own = OwnAgent();
    // With a test score set, the answer leaves with its default values, without a roll and without
    // log lines.
    if (own.bugForTestScore > 0)
        return answer;
    // Later exits go through here, so the reasoning is copied into the answer only when log arrays
    // are wanted.
    const auto finish = [&](bool isGo) {
        answer.isGo = isGo;
        if (_isWriteLogArray)
            answer.logArray = _logTextList.ToVector();
        return answer;
    };
    // Stops without a roll when totalMoney is more than either side's money, or has reached the
    // maximum. A sum exactly equal to a purse does not stop the game.
    if (aiMoney < totalMoney || loserMoney < totalMoney || totalMoney >= ZanpoGlobalValue::getMaxMoney) {
        _logTextList.Add("획득 돈 초과로 STOP~");
        return finish(false);
    }
    const PlayerAgent& other = _engine->PlayerAgents.at(static_cast<std::size_t>(otherPlayer.PlayerIndex));
    const float base = GetGoProbabilityByOtherPlayerScore(other.score);
    _logTextList.Add(WriteBaseProbabilityLine, {.first = static_cast<double>(base * 100.0f)});
    float deduction = 0.0f;
    if (other.score > 1 && CheckAlmostDecks(other, own)) {
        deduction = 0.15f;
        _logTextList.Add("상대가 2점 이상이고, 상대 직전덱 카드가 내손, 바닥에 없어서 -15%");
    }
    // Only levels with this flag weigh the table stacks and the seat's own earlier goes; each
    // earlier go costs 5 points of percentage, so two cost 10.
    if (_rules->fullGoDeductions) {
        if (!IsHavePpukCardInHand()) {
            deduction += 0.1f;
            _logTextList.Add("바닥 뻑카드가 내 손에 없으면 -10%");
        }
        if (own.goCount > 0) {
            deduction += static_cast<float>(own.goCount * 5) * 0.01f;
            _logTextList.Add(WriteGoDeductionLine, {.first = static_cast<double>(own.goCount * 5)});
        }
    }
    // With the other player at 2 points the base is 0.7; less 0.15, 0.1 and 0.1 for two goes, 0.35
    // is left. The difference is passed on unclamped and can be negative: at 5 points, 0.05 - 0.15
    // gives -0.1.
    const Util::GameUtil::ProbabilityRoll roll = Util::GameUtil::RollWithProbability(base - deduction);
    _logTextList.Add(WriteRollLine, {.first = static_cast<double>(roll.value),
                                     .second = static_cast<double>(roll.probability),
                                     .flag = roll.isGo,
                                     .otherFlag = roll.isDrawn});
    return finish(roll.isGo);
}

}  // namespace Zanpo::Ingame
