/*
 * Checks the rules of a single turn by setting up a position by hand, making a move and comparing
 * the engine's turn data with the expected cards, events and steals. A turn runs from
 * PlayerPutCard, which matches a hand card against the table, to FlipProcess, which turns over the
 * top of the pile and settles the captures. OnChooseCard resolves an offer of two table cards made
 * by either step, and UseBonusCard spends a bonus card from the hand. Play and flip rules are rows
 * run through a shared body, while choices, bonus cards and longer sequences have tests of their
 * own.
 */
#include <gtest/gtest.h>

#include "gostop/engine/EngineTestSupport.h"
#include "gostop/engine/ZanpoEngine.h"
#include "support/LogCapture.h"

namespace {

using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Cards;
using GostopTest::Position;
using GostopTest::SlotOf;
using GostopTest::Stolen;
using GostopTest::Text;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::TurnState;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Network::CardEventType;
using Zanpo::Ingame::Network::PlayerSelectCardResult;
using Zanpo::Ingame::Network::TurnResultType;

// The opponent's pee, so that every steal shows.
const std::vector<ZanpoCard> kOpponentPee = Cards({{4, 2}, {4, 3}, {1, 2}});

// Rows are checked right after the play and before a flip, so a capture listed here is
// provisional: the flip can still turn it into a ppuk.
TEST(PlayTableTest, EveryRowOfThePlay) {
    struct Case {
        const char* name;
        std::vector<ZanpoCard> hand;  // the played card first
        std::vector<ZanpoCard> table;
        bool shake;
        std::vector<std::uint8_t> ownPpuks;
        PlayerSelectCardResult result;
        CardEventType event;
        const char* captured;
        // How many of the opponent's cards the play takes: one for a bomb or a ppuk stack, two
        // when the stack was the player's own.
        int stolen;
        // Equals the number of extra hand cards a bomb lays down: three cards of month 3 give 2,
        // two cards of month 7 give 1. A bomb also raises the shaking count by one.
        int bombTurns;
        int shakes;
        const char* special;  // shaking cards, bomb cards or the offered cards
    };
    // clang-format off
    const Case cases[] = {
        {"no match, shake with two more", Cards({{3, 0}, {3, 1}, {3, 2}}), {}, true, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::SHAKING, "", 0, 0, 1, "3/1 3/2 3/0"},
        {"no match, shake flag with one more", Cards({{3, 0}, {3, 1}}), {}, true, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::NONE, "", 0, 0, 0, ""},
        {"no match, two more without the flag", Cards({{3, 0}, {3, 1}, {3, 2}}), {}, false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::NONE, "", 0, 0, 0, ""},
        {"one on the table, two more in hand: bomb", Cards({{3, 0}, {3, 1}, {3, 2}}), Cards({{3, 3}}), false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::BOMB, "3/0 3/3 3/1 3/2", 1, 2, 1, "3/0 3/1 3/2"},
        {"one on the table", Cards({{3, 0}, {3, 1}}), Cards({{3, 3}}), true, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::NONE, "3/0 3/3", 0, 0, 0, ""},
        {"two on the table, one more in hand: bomb", Cards({{7, 2}, {7, 0}}), Cards({{7, 1}, {7, 3}}), false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::BOMB, "7/2 7/1 7/3 7/0", 1, 1, 1, "7/2 7/0"},
        {"two of different kinds: choice", Cards({{7, 2}}), Cards({{7, 0}, {7, 3}}), false, {},
         PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, CardEventType::NONE, "", 0, 0, 0, "7/0 7/3"},
        {"the month-10 pee pair with the double: choice", Cards({{10, 0}}), Cards({{10, 1}, {10, 2}}), false, {},
         PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, CardEventType::NONE, "", 0, 0, 0, "10/1 10/2"},
        {"the month-10 single pee: the first, no choice", Cards({{10, 0}}), Cards({{10, 2}, {10, 3}}), false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::NONE, "10/0 10/2", 0, 0, 0, ""},
        {"two pee of one month: the first", Cards({{0, 0}}), Cards({{0, 3}, {0, 2}}), false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::NONE, "0/0 0/3", 0, 0, 0, ""},
        {"a ppuk stack: eat it", Cards({{9, 3}}), Cards({{9, 0}, {9, 1}, {9, 2}}), false, {},
         PlayerSelectCardResult::COMPLETED, CardEventType::EAT_PPUK, "9/3 9/0 9/1 9/2", 1, 0, 0, ""},
        {"its own ppuk stack: steal two", Cards({{9, 3}}), Cards({{9, 0}, {9, 1}, {9, 2}}), false, {9},
         PlayerSelectCardResult::COMPLETED, CardEventType::SELF_EAT_PPUK, "9/3 9/0 9/1 9/2", 2, 0, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        Position p;
        p.Hand(0, c.hand).Table(c.table).Captured(1, kOpponentPee).Turn(0);
        // Registers the month as a ppuk this seat made earlier. The two month-9 rows have the same
        // cards and differ only in this entry, which turns EAT_PPUK into SELF_EAT_PPUK and one
        // stolen card into two.
        for (std::uint8_t month : c.ownPpuks)
            p.seat(0).AddPpukCount(month);
        ZanpoEngine& e = p.engine();
        e.CurTurnState = TurnState::PutCard;

        const auto result = e.PlayerPutCard(0, c.hand[0], 3, c.shake);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(e.card_event_type, c.event) << c.name;
        EXPECT_EQ(Text(e.cards_to_give_player), c.captured) << c.name;
        EXPECT_EQ(GostopTest::StolenCount(e, 1), c.stolen) << c.name << ": " << Stolen(e, 1);
        EXPECT_EQ(p.seat(0).remainBombCount, c.bombTurns) << c.name;
        EXPECT_EQ(p.seat(0).shakingCount, c.shakes) << c.name;
        // The whole table can be compared because the rows put nothing but cards of the played
        // month on it.
        EXPECT_EQ(e.same_card_count_with_player, c.table.size()) << c.name;
        EXPECT_EQ(e.selected_slot_index, 3) << c.name;
        ASSERT_TRUE(e.cardFromPlayer.has_value()) << c.name;
        EXPECT_TRUE(e.cardFromPlayer->IsSame(c.hand[0])) << c.name;
        // Which list is meaningful depends on the event. The order matters as well: a shake lists
        // the played card last (3/1 3/2 3/0), a bomb lists it first (3/0 3/1 3/2).
        const std::string special = c.event == CardEventType::SHAKING ? Text(e.shaking_cards)
                                    : c.event == CardEventType::BOMB  ? Text(e.bomb_cards_from_player)
                                                                      : Text(e.target_cards_to_choice);
        EXPECT_EQ(special, c.special) << c.name;
        const bool choice = c.result == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER;
        // A pending choice holds the turn in PutCard, because the capture is not decided until
        // OnChooseCard answers it; a finished play moves on to the flip.
        EXPECT_EQ(e.CurTurnState, choice ? TurnState::PutCard : TurnState::FlipCard) << c.name;
        if (choice) {
            EXPECT_EQ(e._expected_result_type, c.result) << c.name;
        }
        if (c.event == CardEventType::BOMB) {
            EXPECT_EQ(p.seat(0).GetSameCardCountFromHand(c.hand[0].number), 0)
                << c.name << ": the bomb leaves the hand";
        }
    }
}

TEST(PlayTableTest, ACardNotInTheHandIsRefusedAndChangesNothing) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{3, 0}})).Table(Cards({{5, 1}})).Turn(0);
    ZanpoEngine& e = p.engine();
    e.CurTurnState = TurnState::PutCard;
    EXPECT_EQ(e.PlayerPutCard(0, Card(5, 0), 2, false), PlayerSelectCardResult::ERROR_INVALID_CARD);
    EXPECT_EQ(log.Count("invalid card! [Card] Num: 5, paeType: YEOL, position: 0"), 1);
    // The slot index is stored even though the card is refused, so it says nothing about whether
    // the play was accepted. The hand, the table and the capture list stay as they were.
    EXPECT_EQ(e.selected_slot_index, 2);
    EXPECT_FALSE(e.cardFromPlayer.has_value());
    EXPECT_EQ(Text(p.seat(0).HandCards), "3/0");
    EXPECT_EQ(SlotOf(e, 5), "5/1");
    EXPECT_TRUE(e.cards_to_give_player.empty());
}

// A play followed by one flip; the pile holds the flipped card on top and, unless lastTurn, more cards.
struct FlipCase {
    const char* name;
    std::vector<ZanpoCard> hand;  // the played card first; empty for a bomb turn
    std::vector<ZanpoCard> table;
    // In flip order. A bonus card at the front is followed by the card that ends the flipping.
    std::vector<ZanpoCard> pileTop;
    // Leaves nothing in the pile below pileTop. On such a turn a kiss steals nothing, clearing the
    // table records no CLEAN, and what would have been a ppuk captures all three cards instead.
    bool lastTurn;
    bool firstTurn;
    std::vector<ZanpoCard> opponentPee;
    PlayerSelectCardResult result;  // of the last flip
    std::vector<CardEventType> events;
    // Everything taken over the whole turn, with the cards from the play ahead of those from the
    // flip.
    const char* captured;
    // Cards that end up on the table this turn: a played or flipped card without a match, or both
    // cards that join a ppuk stack.
    const char* laid;
    int stolen;
    int ppuks;
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, so the
// remaining rows still run.
void RunFlip(const FlipCase& c) {
    Position p;
    p.Hand(0, c.hand).Table(c.table).Pile(c.pileTop).Captured(1, c.opponentPee).Turn(0, c.firstTurn);
    // A second Pile call adds below the first, so these two cards are never flipped. They only
    // keep the turn from being the last one, which would change the outcome of kiss, ppuk and
    // clean.
    if (!c.lastTurn)
        p.Pile(Cards({{1, 0}, {1, 1}}));
    ZanpoEngine& e = p.engine();
    // A bomb turn has no hand card to play, so it starts straight at FlipCard and tells
    // FlipProcess so through the cause. With nothing played, the flipped card has no partner for a
    // kiss.
    TurnResultType cause = TurnResultType::RESULT_OF_BOMB_CARD;
    if (!c.hand.empty()) {
        cause = TurnResultType::RESULT_OF_NORMAL_CARD;
        e.CurTurnState = TurnState::PutCard;
        ASSERT_EQ(e.PlayerPutCard(0, c.hand[0], 0, false), PlayerSelectCardResult::COMPLETED) << c.name;
    } else {
        e.CurTurnState = TurnState::FlipCard;
    }
    PlayerSelectCardResult result = e.FlipProcess(0, cause);
    // A flipped bonus card does not end the flip; the caller has to flip again with the same
    // cause. For Bonus(1) followed by 6/3 the first call returns BONUS_CARD and the second
    // COMPLETED.
    while (result == PlayerSelectCardResult::BONUS_CARD)
        result = e.FlipProcess(0, cause);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(std::vector<CardEventType>(e.flipped_card_event_type.begin(), e.flipped_card_event_type.end()),
              c.events)
        << c.name;
    EXPECT_EQ(Text(e.cards_to_give_player), c.captured) << c.name;
    EXPECT_EQ(Text(e.cards_to_floor), c.laid) << c.name;
    EXPECT_EQ(GostopTest::StolenCount(e, 1), c.stolen) << c.name << ": " << Stolen(e, 1);
    EXPECT_EQ(p.seat(0).ppukCount, c.ppuks) << c.name;
    // A row that ends in a choice is not settled yet, so neither the end state nor the seat's
    // cards can be checked for it.
    if (result == PlayerSelectCardResult::COMPLETED) {
        EXPECT_EQ(e.CurTurnState, TurnState::TurnEnd) << c.name;
        for (const ZanpoCard& card : e.cards_to_give_player) {
            // On a seat, "floor" means the cards it has captured, not the shared table. This shows
            // that the listed cards really reached the seat.
            EXPECT_TRUE(p.seat(0).ExistCardFromFloor(card)) << c.name << ": captured " << card.ToString();
        }
    }
}

// In the ppuk rows the play first captures 5/0 5/1; the flipped 5/2 then cancels that, so nothing
// is taken and both 5/0 and 5/2 join 5/1 on the table. In the ddadak rows the play takes 5/2 and
// the flipped 5/1 takes the remaining 5/3. The unrelated 6/1 keeps the table from being emptied,
// which would bring in CLEAN and its own steal.
TEST(FlipTableTest, EveryRowOfTheFlip) {
    const auto pee = kOpponentPee;
    // clang-format off
    const FlipCase cases[] = {
        {"kiss", Cards({{2, 3}}), Cards({{5, 1}}), Cards({{2, 2}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::KISS}, "2/2 2/3", "", 1, 0},
        {"kiss on the last turn steals nothing", Cards({{2, 3}}), Cards({{5, 1}}), Cards({{2, 2}}), true, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::KISS}, "2/2 2/3", "", 0, 0},
        {"no match at all: both laid out", Cards({{2, 3}}), Cards({{5, 1}}), Cards({{6, 3}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {}, "", "2/3 6/3", 0, 0},
        {"the flip takes another month's card", Cards({{2, 3}}), Cards({{6, 1}}), Cards({{6, 3}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {}, "6/3 6/1", "2/3", 0, 0},
        {"ppuk", Cards({{5, 0}}), Cards({{5, 1}, {6, 1}}), Cards({{5, 2}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::PPUK}, "", "5/0 5/2", 0, 1},
        {"ppuk on a first turn", Cards({{5, 0}}), Cards({{5, 1}, {6, 1}}), Cards({{5, 2}}), false, true, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::PPUK_FIRST}, "", "5/0 5/2", 0, 1},
        {"the same on the last turn captures all three", Cards({{5, 0}}), Cards({{5, 1}, {6, 1}}), Cards({{5, 2}}), true,
         false, pee, PlayerSelectCardResult::COMPLETED, {}, "5/0 5/1 5/2", "", 0, 0},
        {"ddadak", Cards({{5, 0}}), Cards({{5, 2}, {5, 3}, {6, 1}}), Cards({{5, 1}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::DDADAK}, "5/0 5/2 5/3 5/1", "", 1, 0},
        {"ddadak on a first turn", Cards({{5, 0}}), Cards({{5, 2}, {5, 3}, {6, 1}}), Cards({{5, 1}}), false, true, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::DDADAK_FIRST}, "5/0 5/2 5/3 5/1", "", 1, 0},
        {"two table pee of one kind: the first", Cards({{2, 3}}), Cards({{6, 2}, {6, 3}}), Cards({{6, 1}}), false, false,
         Cards({{4, 2}}), PlayerSelectCardResult::COMPLETED, {}, "6/1 6/2", "2/3", 0, 0},
        {"a double pee among the two: choice", Cards({{2, 3}}), Cards({{11, 3}, {11, 2}}), Cards({{11, 0}}), false,
         false, pee, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, {}, "", "", 0, 0},
        {"two kinds: choice", Cards({{2, 3}}), Cards({{6, 0}, {6, 2}}), Cards({{6, 3}}), false, false, pee,
         PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, {}, "", "", 0, 0},
        {"a ppuk stack: eat it", Cards({{2, 3}}), Cards({{9, 0}, {9, 1}, {9, 2}}), Cards({{9, 3}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::EAT_PPUK}, "9/0 9/1 9/2 9/3", "2/3", 1, 0},
        {"the table cleared", Cards({{2, 3}}), Cards({{2, 2}, {6, 1}}), Cards({{6, 3}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::CLEAN}, "2/3 2/2 6/3 6/1", "", 1, 0},
        {"the table cleared on the last turn: no clean", Cards({{2, 3}}), Cards({{2, 2}, {6, 1}}), Cards({{6, 3}}), true,
         false, pee, PlayerSelectCardResult::COMPLETED, {}, "2/3 2/2 6/3 6/1", "", 0, 0},
        {"a flipped bonus card is taken and steals one", Cards({{2, 3}}), Cards({{6, 1}}), {Bonus(1), Card(6, 3)}, false,
         false, pee, PlayerSelectCardResult::COMPLETED, {}, "13/1 6/3 6/1", "2/3", 1, 0},
        {"a bonus card flipped before a ppuk stays on the stack", Cards({{5, 0}}), Cards({{5, 1}, {6, 1}}),
         {Bonus(0), Card(5, 2)}, false, false, pee, PlayerSelectCardResult::COMPLETED, {CardEventType::PPUK}, "",
         "5/0 5/2", 0, 1},
        {"a bomb turn never kisses", {}, Cards({{6, 1}}), Cards({{2, 2}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {}, "", "2/2", 0, 0},
        {"a bomb turn takes a match", {}, Cards({{2, 1}}), Cards({{2, 2}}), false, false, pee,
         PlayerSelectCardResult::COMPLETED, {CardEventType::CLEAN}, "2/2 2/1", "", 1, 0},
    };
    // clang-format on
    for (const FlipCase& c : cases)
        RunFlip(c);
}

TEST(FlipTableTest, APpukStackWithItsBonusCardIsEatenWithAnExtraSteal) {
    Position p;
    // Seat 1 moves here, so the steals come from seat 0. TableOn puts the bonus card into the slot
    // of month 5, as if it had been flipped just before the ppuk.
    p.Hand(1, Cards({{5, 3}})).Table(Cards({{5, 1}, {5, 0}, {5, 2}, {6, 1}})).TableOn(Bonus(0), 5);
    p.Captured(0, Cards({{4, 2}, {4, 3}, {6, 2}})).Pile(Cards({{7, 3}, {11, 0}, {11, 1}})).Turn(1);
    ZanpoEngine& e = p.engine();
    ASSERT_EQ(SlotOf(e, 5), "5/1 5/0 5/2 13/0");
    e.CurTurnState = TurnState::PutCard;
    ASSERT_EQ(e.PlayerPutCard(1, Card(5, 3), 0, false), PlayerSelectCardResult::COMPLETED);
    EXPECT_EQ(e.card_event_type, CardEventType::EAT_PPUK);
    ASSERT_EQ(e.FlipProcess(1, TurnResultType::RESULT_OF_NORMAL_CARD), PlayerSelectCardResult::COMPLETED);
    // The bonus card is captured along with the stack it lies on, after the month cards, and
    // leaves the slot empty.
    EXPECT_EQ(Text(e.cards_to_give_player), "5/3 5/1 5/0 5/2 13/0");
    EXPECT_EQ(SlotOf(e, 5), "");
    EXPECT_EQ(e.floorManager.CardCount(), 2) << "6/1 and the flipped 7/3";
    EXPECT_EQ(Stolen(e, 0), "4/2 4/3") << "one for eating the stack, one for its bonus card";
    EXPECT_EQ(p.seat(1).GetJokerCountOnFloor(), 1);
}

TEST(FlipTableTest, AFlipFromAnEmptyPileFlipsNothing) {
    struct Case {
        const char* name;
        std::vector<ZanpoCard> table;
        const char* captured;
        const char* laid;
    };
    // clang-format off
    const Case cases[] = {
        {"the play took a card", Cards({{3, 1}, {8, 2}}), "3/0 3/1", ""},
        {"the play took nothing", Cards({{8, 2}}), "", "3/0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Position p;
        p.Hand(0, Cards({{3, 0}})).Table(c.table).Turn(0);
        ZanpoEngine& e = p.engine();
        // No Pile call was made, so the play below is followed by a flip with no card to turn
        // over.
        ASSERT_TRUE(e._cardQueue.IsEmpty());
        e.CurTurnState = TurnState::PutCard;
        ASSERT_EQ(e.PlayerPutCard(0, Card(3, 0), 0, false), PlayerSelectCardResult::COMPLETED);
        EXPECT_EQ(e.FlipProcess(0, TurnResultType::RESULT_OF_NORMAL_CARD), PlayerSelectCardResult::COMPLETED)
            << c.name;
        // The flip still has to settle the turn without a deck card: what the play took is kept,
        // an unmatched 3/0 is laid on the table, and the state moves on to TurnEnd.
        EXPECT_FALSE(e.cardFromDeck.has_value()) << c.name;
        EXPECT_TRUE(e.flipped_card_event_type.empty()) << c.name;
        EXPECT_EQ(Text(e.cards_to_give_player), c.captured) << c.name;
        EXPECT_EQ(Text(e.cards_to_floor), c.laid) << c.name;
        EXPECT_EQ(e.CurTurnState, TurnState::TurnEnd) << c.name;
        EXPECT_TRUE(e.IsFinished());
    }
}

TEST(ChoiceTest, AHandChoiceTakesTheChosenCardThenTheFlipFollows) {
    Position p;
    p.Hand(0, Cards({{3, 2}})).Table(Cards({{3, 0}, {3, 1}})).Pile(Cards({{8, 3}, {11, 0}, {11, 1}})).Turn(0);
    ZanpoEngine& e = p.engine();
    e.CurTurnState = TurnState::PutCard;
    ASSERT_EQ(e.PlayerPutCard(0, Card(3, 2), 0, false), PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
    EXPECT_TRUE(e.cards_to_give_player.empty()) << "nothing is taken before the answer";
    // The index counts within the offered cards, here 3/0 and 3/1, so 1 takes 3/1. The return
    // value names the choice that was resolved, not a new offer; the state tells that the flip is
    // due.
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, 1),
              PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
    EXPECT_EQ(Text(e.cards_to_give_player), "3/2 3/1");
    EXPECT_EQ(e.CurTurnState, TurnState::FlipCard);
    ASSERT_EQ(e.FlipProcess(0, TurnResultType::RESULT_OF_NORMAL_CARD), PlayerSelectCardResult::COMPLETED);
    // The card that was not chosen stays on the table, and the flipped 8/3 finds no match and
    // opens its own slot.
    EXPECT_EQ(SlotOf(e, 3), "3/0");
    EXPECT_EQ(SlotOf(e, 8), "8/3");
}

TEST(ChoiceTest, ADeckChoiceSettlesTheTurnOnceAndIgnoresARepeatedAnswer) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{2, 3}})).Table(Cards({{6, 0}, {6, 2}})).Pile(Cards({{6, 3}, {11, 0}, {11, 1}})).Turn(0);
    ZanpoEngine& e = p.engine();
    e.CurTurnState = TurnState::PutCard;
    ASSERT_EQ(e.PlayerPutCard(0, Card(2, 3), 0, false), PlayerSelectCardResult::COMPLETED);
    ASSERT_EQ(e.FlipProcess(0, TurnResultType::RESULT_OF_NORMAL_CARD),
              PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK);
    // The flip stopped at its offer, so this answer also does the settling that FlipProcess would
    // otherwise have done.
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, 255),
              PlayerSelectCardResult::COMPLETED);
    EXPECT_EQ(Text(e.cards_to_give_player), "6/3 6/0") << "an index past the offer takes the first";
    EXPECT_EQ(e.CurTurnState, TurnState::FlipCard) << "a deck choice leaves the state to its caller";
    EXPECT_EQ(SlotOf(e, 6), "6/2");
    // 6/3 is the pee and 6/0 the yeol of the pair. These counts are taken again after the repeated
    // answer, because a second settlement would raise both to 2.
    EXPECT_EQ(p.seat(0).GetCardCount(PaeType::PEE), 1);

    // A second answer finds nothing pending: the turn is not settled again.
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, 1),
              PlayerSelectCardResult::COMPLETED);
    // The first answer set the expected type back to COMPLETED, which is how the repeat is
    // recognised. It is logged and then returns the same result as before.
    EXPECT_EQ(log.Count("Invalid result type. client CHOICE_ONE_CARD_FROM_DECK, expectedCOMPLETED"), 1);
    EXPECT_EQ(Text(e.cards_to_give_player), "6/3 6/0");
    EXPECT_EQ(p.seat(0).GetCardCount(PaeType::PEE), 1);
    EXPECT_EQ(p.seat(0).GetCardCount(PaeType::YEOL), 1);
    EXPECT_EQ(SlotOf(e, 6), "6/2");
}

TEST(ChoiceTest, AnAnswerOfTheWrongTypeResolvesThePendingChoice) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{3, 2}})).Table(Cards({{3, 0}, {3, 1}})).Pile(Cards({{8, 3}})).Turn(0);
    ZanpoEngine& e = p.engine();
    ASSERT_EQ(e.PlayerPutCard(0, Card(3, 2), 0, false), PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
    // The type the engine expects wins over the one the client sends: the mismatch is logged, and
    // index 0 is applied to the pending hand choice, giving 3/0.
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, 0),
              PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
    EXPECT_EQ(
        log.Count(
            "Invalid result type. client CHOICE_ONE_CARD_FROM_DECK, expectedCHOICE_ONE_CARD_FROM_PLAYER"),
        1);
    EXPECT_EQ(Text(e.cards_to_give_player), "3/2 3/0");
}

TEST(ChoiceTest, AChoiceDroppedWithItsTurnIsRefused) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{3, 2}})).Table(Cards({{3, 0}, {3, 1}})).Turn(0);
    ZanpoEngine& e = p.engine();
    ASSERT_EQ(e.PlayerPutCard(0, Card(3, 2), 0, false), PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER);
    // Clearing the turn data discards the played card and the offer, so the late answer has
    // nothing left to resolve and gets an error instead of a capture.
    e.ClearTurnData();
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, 0),
              PlayerSelectCardResult::ERROR_INVALID_CARD);
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 1);
    EXPECT_TRUE(e.cards_to_give_player.empty());
    // Nothing pending at all: nothing changes.
    EXPECT_EQ(e.OnChooseCard(0, PlayerSelectCardResult::COMPLETED, 0), PlayerSelectCardResult::COMPLETED);
}

TEST(BonusCardTest, ABonusCardFromTheHandDrawsAndSteals) {
    Position p;
    p.Hand(0, {Bonus(1), Card(2, 0)})
        .Captured(1, Cards({{4, 2}, {10, 1}}))
        .Pile(Cards({{7, 2}, {11, 0}}))
        .Turn(0);
    ZanpoEngine& e = p.engine();
    // The last three arguments, number, type and position, must together name a bonus card in the
    // hand. The card goes to the captures, one card is drawn to replace it and one pee is stolen.
    ASSERT_TRUE(e.UseBonusCard(0, 13, PaeType::PEE, 1));
    EXPECT_EQ(Text(p.seat(0).HandCards), "2/0 7/2");
    EXPECT_EQ(Text(e.newAddedCards), "7/2");
    EXPECT_EQ(Text(e.cards_to_give_player), "13/1");
    // The opponent also has 10/1, the double pee, but the single 4/2 is the one that goes.
    EXPECT_EQ(Stolen(e, 1), "4/2");
    // Bonus(1) counts as three pee and the stolen 4/2 as one, 3 + 1 = 4.
    EXPECT_EQ(p.seat(0).GetPeeCount(false), 4);
    EXPECT_EQ(e._cardQueue.Count(), 1);
}

TEST(BonusCardTest, ABonusCardScoresAtOnceAlsoWithNothingToSteal) {
    Position p;
    // Nine single pee, one short of the first point, so that the bonus card alone makes the
    // difference.
    p.Hand(0, {Bonus(0), Card(2, 0)})
        .Captured(0, Cards({{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}}))
        .Pile(Cards({{7, 2}}))
        .Turn(0);
    ZanpoEngine& e = p.engine();
    ASSERT_EQ(p.seat(0).score, 0);
    ASSERT_TRUE(e.UseBonusCard(0, 13, PaeType::PEE, 0));
    EXPECT_EQ(Stolen(e, 1), "");
    // Bonus(0) counts as two pee, 9 + 2 = 11. Ten pee give one point and the eleventh a second, so
    // the score goes from 0 to 2 without waiting for the end of the turn.
    EXPECT_EQ(p.seat(0).GetPeeCount(false), 11);
    EXPECT_EQ(p.seat(0).score, 2);
}

TEST(BonusCardTest, ABonusCardWithAnEmptyPileDrawsNothing) {
    Position p;
    p.Hand(0, {Bonus(0), Card(2, 0)}).Turn(0);
    ZanpoEngine& e = p.engine();
    // With no card to draw the call still succeeds: the bonus card is captured and the hand simply
    // shrinks by one.
    ASSERT_TRUE(e.UseBonusCard(0, 13, PaeType::PEE, 0));
    EXPECT_EQ(Text(p.seat(0).HandCards), "2/0");
    EXPECT_TRUE(e.newAddedCards.empty());
    EXPECT_EQ(p.seat(0).GetJokerCountOnFloor(), 1);
}

TEST(BonusCardTest, OnlyABonusCardOfTheHandCanBeUsed) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, {Card(2, 0)}).Pile(Cards({{7, 2}})).Turn(0);
    ZanpoEngine& e = p.engine();
    EXPECT_FALSE(e.UseBonusCard(0, 13, PaeType::PEE, 0)) << "not in the hand";
    // 2/0 is in the hand, so this one is refused for its kind alone. Both refusals log an error
    // and must leave the hand, the pile and the captures untouched.
    EXPECT_FALSE(e.UseBonusCard(0, 2, PaeType::KWANG, 0)) << "not a bonus card";
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 2);
    EXPECT_EQ(Text(p.seat(0).HandCards), "2/0");
    EXPECT_EQ(e._cardQueue.Count(), 1);
    EXPECT_FALSE(p.seat(0).IsHaveFloorCardType(PaeType::KWANG));
}

}  // namespace
