/*
 * Checks the table's slots and a seat's hand, captured piles and counters as cards are put down,
 * taken and stolen. FloorCardManager groups cards into twelve slots, where the first card of a
 * slot gives its number, and it keeps a lookup from number to slot that has to follow each change.
 * The deal goes through a staging list first: cards are staged, bonus cards are popped, and the
 * rest are laid out. Most expectations compare card lists as text in number/position form, so the
 * order of the cards is checked too.
 */
#include <gtest/gtest.h>

#include <string>

#include "gostop/GostopTestSupport.h"
#include "gostop/engine/FloorCardManager.h"
#include "gostop/engine/PlayerAgent.h"
#include "support/LogCapture.h"

namespace {

using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Text;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::FloorCardManager;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::PlayerAgent;
using Zanpo::Ingame::Engine::ZanpoCard;

// The slot position of each non-empty slot with its cards, e.g. "0:[3/2 3/3] 1:[5/0]".
std::string Slots(const FloorCardManager& floor) {
    std::string text;
    for (const auto& slot : floor.Slots()) {
        // Empty slots are left out, but the printed position still shows where the gaps are.
        if (slot.is_empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += std::to_string(slot.slotPosition) + ":[" + Text(slot.cards) + "]";
    }
    return text;
}

TEST(FloorCardManagerTest, CardsJoinTheSlotOfTheirMonthOrTheFirstFreeSlot) {
    FloorCardManager floor;
    floor.PutOnCard(Card(3, 2));
    floor.PutOnCard(Card(5, 0));
    floor.PutOnCard(Card(3, 3));
    EXPECT_EQ(Slots(floor), "0:[3/2 3/3] 1:[5/0]");
    EXPECT_EQ(floor.GetSameNumberCardCount(3), 2);

    EXPECT_TRUE(floor.RemoveCard(Card(3, 2)));
    EXPECT_TRUE(floor.RemoveCard(Card(3, 3)));
    EXPECT_EQ(floor.FindSlot(3), nullptr) << "an emptied slot has no month";
    EXPECT_EQ(floor.GetCards(3), nullptr);
    // Month 9 goes to position 0, which the two month-3 cards left empty, and not to position 2
    // behind month 5. Cards already on the table never shift.
    floor.PutOnCard(Card(9, 1));
    EXPECT_EQ(Slots(floor), "0:[9/1] 1:[5/0]") << "the freed slot is reused, lowest position first";

    // The second argument names the month whose slot takes the card. Without it a bonus card would
    // look for a slot of its own number.
    floor.PutOnCard(Bonus(0), 5);
    EXPECT_EQ(Slots(floor), "0:[9/1] 1:[5/0 13/0]") << "a forced month lays a bonus card on that slot";
    EXPECT_EQ(floor.CardCount(), 3);
    EXPECT_FALSE(floor.IsEmpty());
}

TEST(FloorCardManagerTest, RemoveCardFindsABonusCardOnAnotherMonthsSlot) {
    FloorCardManager floor;
    for (int position = 0; position < 3; ++position)
        floor.PutOnCard(Card(4, position));
    floor.PutOnCard(Bonus(1), 4);
    floor.PutOnCard(Card(7, 2));

    // The slot counts as month 4 because its first card is 4/0, so looking up the bonus number
    // would not lead to it. Removal has to search the cards of the slots as well.
    EXPECT_TRUE(floor.RemoveCard(Bonus(1))) << "the bonus card lies on month 4's ppuk slot";
    EXPECT_EQ(Slots(floor), "0:[4/0 4/1 4/2] 1:[7/2]");
    EXPECT_FALSE(floor.RemoveCard(Bonus(1)));
    EXPECT_FALSE(floor.RemoveCard(Card(7, 3))) << "a card that is not on the table";
    EXPECT_EQ(floor.CardCount(), 4);
}

TEST(FloorCardManagerTest, ACardWithNoSlotLeftIsRefused) {
    // The capture is in place before the table is used, so the single error expected below is the
    // one from the refused card.
    ZanpoTest::LogCapture log;
    FloorCardManager floor;
    for (int month = 0; month < 12; ++month)
        ASSERT_TRUE(floor.PutOnCard(Card(month, 2)));
    EXPECT_TRUE(floor.PutOnCard(Card(4, 3))) << "a month on the table still has its slot";
    // All twelve slots are taken by months, and no slot starts with a bonus card. The card is
    // refused with false and one error, and the count stays at 12 + 1 = 13.
    EXPECT_FALSE(floor.PutOnCard(Bonus(0))) << "a bonus card of its own has no free slot";
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 1);
    EXPECT_EQ(floor.CardCount(), 13);
    EXPECT_EQ(floor.FindSlot(ZanpoCard::BONUS_NUMBER), nullptr);
}

TEST(FloorCardManagerTest, DealStagingLaysOutNonBonusCards) {
    FloorCardManager floor;
    for (const ZanpoCard& card : {Card(1, 0), Bonus(0), Card(1, 2), Bonus(1), Card(6, 3)})
        floor.PutToBeginCard(card);
    // Popping takes the bonus cards out of the staging list in the order they were staged, so a
    // second call finds none. It comes before the layout, which then places just the three month
    // cards.
    const auto bonus = floor.popBonusCards();
    EXPECT_EQ(Text(bonus), "13/0 13/1");
    EXPECT_TRUE(floor.popBonusCards().empty());
    floor.RefreshFloorCards();
    EXPECT_TRUE(floor._beginCards.empty());
    EXPECT_EQ(Slots(floor), "0:[1/0 1/2] 1:[6/3]");
    EXPECT_TRUE(floor.ValidateFloorCardCounts(3));
    // A reset removes the cards but keeps all twelve slots with their positions, so position 11
    // can still be read.
    floor.Reset();
    EXPECT_TRUE(floor.IsEmpty());
    EXPECT_EQ(floor.Slots()[11].slotPosition, 11) << "the slots stay";
}

// FindSlot against a scan of the slots, for every number a card can have and one it cannot.
void ExpectLookupsFollowTheSlots(const FloorCardManager& floor, const std::string& after) {
    for (const int number : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 200}) {
        const auto* scanned = static_cast<const Zanpo::Ingame::Engine::FloorSlot*>(nullptr);
        for (const auto& slot : floor.Slots()) {
            // The scan stops at the first match because two slots can carry the same number, as
            // two bonus cards can. The lookup has to return the lowest of them.
            if (slot.IsSame(static_cast<std::uint8_t>(number))) {
                scanned = &slot;
                break;
            }
        }
        // Pointers are compared, so the lookup must return the very slot inside this table, or
        // null when no slot has the number.
        EXPECT_EQ(floor.FindSlot(static_cast<std::uint8_t>(number)), scanned)
            << after << ", number " << number;
    }
}

TEST(FloorCardManagerTest, TheSlotOfEachNumberFollowsEveryChange) {
    FloorCardManager floor;
    ExpectLookupsFollowTheSlots(floor, "a new table");
    floor.PutOnCard(Card(4, 0));
    floor.PutOnCard(Bonus(0), 4);
    // No month is given and slot 0 counts as month 4, so this bonus card opens a slot of its own
    // even though another bonus card already lies on the table.
    floor.PutOnCard(Bonus(1));
    floor.PutOnCard(Card(7, 1));
    ExpectLookupsFollowTheSlots(floor, "a month, a bonus card on it, a bonus card alone, another month");
    EXPECT_EQ(Slots(floor), "0:[4/0 13/0] 1:[13/1] 2:[7/1]");
    // Taking the first card changes the slot's number: 13/0 is now first in slot 0, so that slot
    // changes from 4 to 13. Month 4 must no longer be found, and the bonus number moves from slot
    // 1 to slot 0.
    ASSERT_TRUE(floor.RemoveCard(Card(4, 0)));
    ExpectLookupsFollowTheSlots(floor, "the month's card under the bonus card taken");
    EXPECT_EQ(floor.FindSlot(ZanpoCard::BONUS_NUMBER), &floor.Slots()[0])
        << "the first slot whose first card is a bonus card";
    // Slot 0 is now empty, so the bonus number has to fall back to slot 1 instead of becoming
    // unknown.
    ASSERT_TRUE(floor.RemoveCard(Bonus(0)));
    ExpectLookupsFollowTheSlots(floor, "that bonus card taken");
    EXPECT_EQ(floor.FindSlot(ZanpoCard::BONUS_NUMBER), &floor.Slots()[1]);
    floor.PutOnCard(Card(9, 2));
    ExpectLookupsFollowTheSlots(floor, "a month in the freed slot");
    for (const ZanpoCard& card : {Card(2, 0), Card(9, 3), Card(2, 1)})
        floor.PutToBeginCard(card);
    floor.RefreshFloorCards();
    ExpectLookupsFollowTheSlots(floor, "staged cards laid out");
    floor.Reset();
    ExpectLookupsFollowTheSlots(floor, "a reset");
    const FloorCardManager copy = floor;
    ExpectLookupsFollowTheSlots(copy, "a copy");
}

// Builds seat 1 with these captures and leaves the score uncalculated, since the steals below look
// only at the piles.
PlayerAgent AgentWithPee(std::initializer_list<ZanpoCard> pee) {
    PlayerAgent agent(1);
    for (const ZanpoCard& card : pee)
        agent.AddCardToFloor(card);
    return agent;
}

TEST(PlayerAgentTest, PeeStealTakesSinglesFirstAndCountsEveryCardAsOne) {
    struct Case {
        const char* name;
        std::initializer_list<ZanpoCard> pile;
        std::uint8_t want;
        const char* taken;  // nullptr: none
        const char* left;
        bool pileLeft;
    };
    // clang-format off
    const Case cases[] = {
        {"single, double and triple, steal 2", {Bonus(1), Card(10, 1), Card(2, 2)}, 2, "2/2 10/1", "13/1", true},
        {"only the triple bonus, steal 1", {Bonus(1)}, 1, "13/1", "", false},
        {"no single, steal 1 takes a double", {Card(11, 3), Bonus(0)}, 1, "11/3", "13/0", true},
        {"singles in pile order", {Card(0, 2), Card(10, 1), Card(5, 3), Card(7, 2)}, 3, "0/2 5/3 7/2", "10/1", true},
        {"more wanted than held", {Card(0, 2), Card(10, 1)}, 5, "0/2 10/1", "", false},
        {"steal 0", {Card(0, 2)}, 0, "", "0/2", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        PlayerAgent agent = AgentWithPee(c.pile);
        const auto taken = agent.PopPeeCardFromFloorOrNull(c.want);
        // A steal of zero also returns a value, an empty list. Only a missing or empty pile gives
        // no value.
        ASSERT_TRUE(taken.has_value()) << c.name;
        EXPECT_EQ(Text(*taken), c.taken) << c.name;
        EXPECT_EQ(agent.IsHaveFloorCardType(PaeType::PEE), c.pileLeft) << c.name;
        const auto* pile = agent.FindCardsOrNull(PaeType::PEE);
        EXPECT_EQ(pile ? Text(*pile) : "", c.left) << c.name;
    }

    PlayerAgent none(0);
    EXPECT_FALSE(none.PopPeeCardFromFloorOrNull(1).has_value()) << "no pee pile";
    PlayerAgent emptied(0);
    emptied.AddCardToFloor(Card(3, 2));
    // Taking a single named card leaves the empty pile in place, unlike a steal, which removes it.
    // That makes an existing pile without cards, and a steal has to treat it like a missing one.
    emptied.PopSpecificCardFromFloorOrNull(PaeType::PEE, CardStatus::NONE);
    ASSERT_TRUE(emptied.IsHaveFloorCardType(PaeType::PEE));
    EXPECT_FALSE(emptied.PopPeeCardFromFloorOrNull(1).has_value()) << "an empty pee pile";
}

TEST(PlayerAgentTest, HandSortIsStableByMonth) {
    struct Case {
        std::initializer_list<ZanpoCard> hand;
        const char* sorted;
    };
    // clang-format off
    const Case cases[] = {
        {{Card(5, 3), Card(3, 1), Card(5, 0), Bonus(1), Card(3, 0), Card(0, 2), Bonus(0)},
         "0/2 3/1 3/0 5/3 5/0 13/1 13/0"},
        {{Card(9, 2), Card(9, 0), Card(9, 3), Card(9, 1)}, "9/2 9/0 9/3 9/1"},
        {{Card(11, 0), Card(8, 1), Card(8, 0), Card(2, 3), Card(2, 1), Card(1, 0)}, "1/0 2/3 2/1 8/1 8/0 11/0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        PlayerAgent agent(0);
        for (const ZanpoCard& card : c.hand)
            agent.AddCardToHand(card);
        // Only the number is compared, so cards of one month keep the order in which they were
        // drawn: 3/1 stays before 3/0. Bonus cards have number 13 and end up behind the months.
        agent.SortPlayerHandSlots();
        EXPECT_EQ(Text(agent.HandCards), c.sorted);
    }
}

TEST(PlayerAgentTest, HandOperations) {
    PlayerAgent agent(0);
    for (const ZanpoCard& card : {Card(2, 0), Card(4, 1), Card(2, 3), Card(7, 2)})
        agent.AddCardToHand(card);
    // Number, kind and position must all match. A failed request leaves the hand as it was, still
    // with four cards.
    EXPECT_FALSE(agent.GetAndRemoveCardFromHand(4, PaeType::PEE, 1).has_value()) << "4/1 is a ribbon";
    EXPECT_EQ(agent.HandCards.Count(), 4);
    EXPECT_EQ(agent.GetSameCardCountFromHand(2), 2);
    EXPECT_EQ(Text(agent.FindSameCardsFromHand(2)), "2/0 2/3");
    EXPECT_EQ(Text(agent.RemoveAllCardsFormHandByCardNumber(2)), "2/0 2/3");
    EXPECT_TRUE(agent.RemoveAllCardsFormHandByCardNumber(2).empty());
    const auto removed = agent.GetAndRemoveCardFromHand(4, PaeType::TEE, 1);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(Text(agent.HandCards), "7/2");
}

TEST(PlayerAgentTest, PilesCountersAndKookjin) {
    ZanpoTest::LogCapture log;
    PlayerAgent agent(1);
    // An absent card is logged and ignored, and no pile is created for it.
    agent.AddCardToFloor(std::optional<ZanpoCard>());
    EXPECT_EQ(log.Count("CARD IS NULL!"), 1);
    EXPECT_FALSE(agent.IsHaveFloorCardType(PaeType::PEE));

    // At zero the counter stays at zero and the call reports false, so it cannot go negative.
    EXPECT_FALSE(agent.DecreaseBombCount());
    EXPECT_EQ(agent.remainBombCount, 0);
    agent.AddBombCount(2);
    EXPECT_TRUE(agent.DecreaseBombCount());
    EXPECT_EQ(agent.remainBombCount, 1);

    // The argument is the month of the ppuk, not an amount: the counter rises by 1, and month 5 is
    // remembered for IsSelfPpuk.
    agent.AddPpukCount(5);
    EXPECT_TRUE(agent.IsSelfPpuk(5));
    EXPECT_FALSE(agent.IsSelfPpuk(6));
    EXPECT_EQ(agent.ppukCount, 1);

    agent.AddCardToFloor(Card(8, 0));
    EXPECT_TRUE(agent.IsHaveKookjinYeol());
    EXPECT_FALSE(agent.PopSpecificCardFromFloorOrNull(PaeType::YEOL, CardStatus::GODORI).has_value());
    // The card keeps its number and position but changes kind and status, and then counts as two
    // pee. The count by number stays 1, which shows that it was moved and not duplicated.
    agent.MoveKookjinToPee();
    EXPECT_EQ(agent.GetCardCount(PaeType::YEOL), 0);
    EXPECT_TRUE(agent.IsHaveFloorCardType(PaeType::YEOL)) << "the emptied animal pile stays";
    ASSERT_NE(agent.FindCardsOrNull(PaeType::PEE), nullptr);
    const ZanpoCard moved = (*agent.FindCardsOrNull(PaeType::PEE))[0];
    EXPECT_TRUE(moved.IsSame(8, PaeType::PEE, 0));
    EXPECT_EQ(moved.status, CardStatus::TWO_PEE);
    EXPECT_EQ(agent.GetPeeCount(false), 2);
    EXPECT_TRUE(agent.ExistCardFromFloor(moved));
    EXPECT_EQ(agent.GetFloorCardCountByNumber(8), 1);

    // Clearing the log leaves only the message of the second move. That move finds no kookjin
    // among the animals, logs it and leaves the pee count at 2.
    log.Clear();
    agent.MoveKookjinToPee();
    EXPECT_EQ(log.Count("Cannot find kookjin!!  player : 1"), 1);
    EXPECT_EQ(agent.GetPeeCount(false), 2);

    agent.AddCardToFloor(Bonus(0));
    agent.AddCardToFloor(Bonus(1));
    EXPECT_EQ(agent.GetJokerCountOnFloor(), 2);
    // A reset removes the piles themselves, not just their cards, and also forgets the remembered
    // ppuk month.
    agent.Reset();
    EXPECT_FALSE(agent.IsHaveFloorCardType(PaeType::PEE));
    EXPECT_EQ(agent.ppukCount + agent.remainBombCount + agent.score, 0);
    EXPECT_FALSE(agent.IsSelfPpuk(5));
}

}  // namespace
