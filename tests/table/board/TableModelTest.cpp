// The table's view models: centre slots, hands and captured piles, and a seat's anchors with its pile
// spreading, mini scores and bak warnings.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/anim/Animator.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"
#include "table/board/MiniScoreBox.h"

namespace {

using namespace BoardTest;
using Zanpo::Ingame::Client::PlayerCardManager;
using Zanpo::Ingame::Client::PlayerCardPosition;
using Zanpo::Ingame::Client::PlayerHandCard;
using Zanpo::Ingame::Client::VisualFloorSlot;
using ZanpoTest::LogCapture;

// GoogleTest makes a new object for each test, so every test starts with its own fixture, whose
// constructor has run PreInit, and a board that has just been through Init.
class TableModelTest : public ::testing::Test {
protected:
    BoardFixture f;
    void SetUp() override { f.board->Init(); }
    // Takes a view off the deck and gives it a card without a sprite. The view joins no slot, hand
    // or pile; the test adds it to the model under test.
    Hwatoo& View(const ZanpoCard& card) {
        Hwatoo* v = f.board->deckCardsStack.back().Get();
        f.board->deckCardsStack.pop_back();
        v->UpdateCard(card, nullptr, false, false, false);
        return *v;
    }
};

// Number 3 stays after bonus card 13 joins, and the slot returns to its empty number once both are
// gone. The second half shows the limit of the rule: in an empty slot the bonus card is the first
// card, so the slot takes 13.
TEST_F(TableModelTest, ACentreSlotTakesTheMonthOfItsFirstCardAndABonusCardNeverChangesIt) {
    VisualFloorSlot slot(3);
    Hwatoo& march = View(f.Card(3, PaeType::YEOL, 0));
    Hwatoo& bonus = View(f.Card(13, PaeType::PEE, 0));
    slot.AddCard(march);
    slot.AddCard(bonus);
    EXPECT_EQ(slot.cardNumber, 3);
    EXPECT_EQ(slot.GetFirstCardOrNull(), &march);
    EXPECT_EQ(slot.FindCard(f.Card(13, PaeType::PEE, 0)), &bonus);
    slot.RemoveCard(march);
    slot.RemoveCard(bonus);
    EXPECT_EQ(slot.cardNumber, VisualFloorSlot::kEmptyNumber);

    VisualFloorSlot empty(4);
    empty.AddCard(bonus);
    EXPECT_EQ(empty.cardNumber, 13);
}

TEST_F(TableModelTest, AHandSortsByMonthKeepingTheOrderWithinAMonthAndPlaceholdersLast) {
    PlayerHandCard hand;
    Hwatoo& a = View(f.Card(5, PaeType::PEE, 3));
    Hwatoo& b = View(f.Card(1, PaeType::PEE, 2));
    Hwatoo& c = View(f.Card(5, PaeType::TEE, 1));
    // Built from a card numbered 0, which would lead the hand if sorted by that number. Ending up
    // last shows that placeholders are ordered apart from the months.
    Hwatoo& placeholder = View(f.Card(0, PaeType::PEE, 2));
    placeholder.UpdateToBackCard(true, true);
    Hwatoo& d = View(f.Card(5, PaeType::YEOL, 0));
    for (Hwatoo* v : {&a, &placeholder, &b, &c, &d}) {
        hand.Add(*v);
    }
    hand.SortByNumber();
    std::vector<Hwatoo*> order;
    for (const auto& r : hand.cards) {
        order.push_back(r.Get());
    }
    // Added as 5, placeholder, 1, 5, 5. The 1 moves to the front while a, c and d keep their
    // order, so the sort has to be stable.
    EXPECT_EQ(order, (std::vector<Hwatoo*>{&b, &a, &c, &d, &placeholder}));
    EXPECT_EQ(hand.GetSameNumberCount(5), 3);
    const std::vector<ZanpoCard> may = hand.GetSameNumberCards(5);
    ASSERT_EQ(may.size(), 3U);
    EXPECT_TRUE(may[0].IsSame(a.CurCard.value()));
    EXPECT_TRUE(may[2].IsSame(d.CurCard.value()));

    LogCapture log;
    // The first call takes out the hand's single placeholder; the second finds none, returns null
    // and logs one line.
    EXPECT_EQ(hand.RemoveBombCard(), &placeholder);
    EXPECT_EQ(hand.RemoveBombCard(), nullptr);
    EXPECT_EQ(log.Count("Can't BombCard.."), 1);
    hand.Remove(c);
    // Five views less the placeholder and c leave three. Removing c again is reported in the log.
    EXPECT_EQ(hand.GetCardCount(), 3);
    hand.Remove(c);
    EXPECT_EQ(log.Count("Cannot remove the card!"), 1);
}

TEST_F(TableModelTest, ThePeeValueCountsDoublesTriplesAndAKookjinStillAmongTheAnimals) {
    PlayerCardManager piles;
    piles.Add(View(f.Card(0, PaeType::PEE, 2)));
    piles.Add(View(f.Card(10, PaeType::PEE, 1)));  // a double pee
    piles.Add(View(f.Card(13, PaeType::PEE, 1)));  // the bonus card worth three
    EXPECT_EQ(piles.GetPeeCount(), 1 + 2 + 3);
    Hwatoo& kookjin = View(f.Card(8, PaeType::YEOL, 0));
    // The set supplies this status, and the total below depends on it, so the test stops here if
    // it differs.
    ASSERT_EQ(kookjin.CurCard->status, CardStatus::KOOKJIN);
    piles.Add(kookjin);
    piles.Add(View(f.Card(0, PaeType::KWANG, 0)));
    // The kookjin adds 2 to the earlier 6 although it lies in the YEOL pile, and the bright adds
    // nothing. GetCardCount looks at cards rather than their worth, so it still gives 3.
    EXPECT_EQ(piles.GetPeeCount(), 6 + 2);
    EXPECT_EQ(piles.GetCardCount(PaeType::PEE), 3);
    EXPECT_EQ(piles.GetCardCount(PaeType::PEE, CardStatus::TWO_PEE), 1);
    const auto all = piles.GetAllTypeCards();
    ASSERT_EQ(all.size(), 5U);
    // Types come out in a fixed order, not the order of adding: the bright went in last yet stands
    // first, and the pees close the list.
    EXPECT_EQ(all[0]->CurCard->paeType, PaeType::KWANG);
    EXPECT_EQ(all[1]->CurCard->paeType, PaeType::YEOL);
    EXPECT_EQ(all[4]->CurCard->paeType, PaeType::PEE);
    EXPECT_EQ(piles.GetCard(8, PaeType::YEOL, 0), &kookjin);
    piles.Reset();
    EXPECT_EQ(piles.GetAllTypeCards().size(), 0U);
}

TEST_F(TableModelTest, APileSpreadsFiftyApartAndShrinksInStepsOfFiveUntilItFits) {
    PlayerCardPosition& seat = *f.board->PositionOf(0);
    const Runtime::Vector3 start = seat.GetFloorTargetSlot(PaeType::PEE);
    struct Case {
        int count;
        float step;
    };
    // The expected steps fit a limit on count times step. Nine cards at 50 take 450; ten would
    // take 500, so the step drops to 45 and the product is 450 again. Twelve go down to 35, giving
    // 420. The last card lies count - 1 steps from the start.
    for (const Case c : {Case{2, 50.0f}, Case{9, 50.0f}, Case{10, 45.0f}, Case{12, 35.0f}, Case{20, 20.0f}}) {
        const Runtime::Vector3 last = seat.GetFloorPosition(c.count, c.count - 1, PaeType::PEE);
        EXPECT_FLOAT_EQ(last.x - start.x, c.step * static_cast<float>(c.count - 1)) << c.count << " cards";
        EXPECT_FLOAT_EQ(last.y, start.y);
    }
    // The brights' pile is only 120 wide: three cards at 40.
    EXPECT_FLOAT_EQ(seat.GetFloorPosition(3, 1, PaeType::KWANG).x - seat.GetFloorTargetSlot(PaeType::KWANG).x,
                    40.0f);
}

TEST_F(TableModelTest, AMiniScoreShowsPointsOrTheCountAndHidesWithoutCards) {
    Zanpo::Ingame::Client::MiniScoreBox& box = *f.board->PositionOf(0)->miniScoreBoxDic[PaeType::PEE];
    // The arguments are points, then card count. With 0 points the count is shown in a small box;
    // with 12 points the text is longer, so the font shrinks and the box widens to 70.
    box.UpdateScore(0, 5, {300.0f, 200.0f, 0.0f});
    EXPECT_EQ(box.scoreText->text(), "5");
    EXPECT_EQ(box.scoreText->fontSize(), 28);
    EXPECT_EQ(box.rectTrs->SizeDelta(), Runtime::Vector2(40.0f, 40.0f));
    EXPECT_FLOAT_EQ(box.group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(box.transform().Position().x, 300.0f);
    box.UpdateScore(12, 14, {320.0f, 200.0f, 0.0f});
    EXPECT_EQ(box.scoreText->text(), "12점");
    EXPECT_EQ(box.scoreText->fontSize(), 20);
    EXPECT_EQ(box.rectTrs->SizeDelta(), Runtime::Vector2(70.0f, 40.0f));
    // A count of 0 hides the box through its alpha and leaves the old text, even though 3 points
    // are passed. ClearBox is what empties the text.
    box.UpdateScore(3, 0, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(box.group->alpha(), 0.0f);
    EXPECT_EQ(box.scoreText->text(), "12점");
    box.ClearBox();
    EXPECT_EQ(box.scoreText->text(), "");
    EXPECT_TRUE(box.isFirstShow);
}

TEST_F(TableModelTest, TheBakWarningsShowOnceWhileTheirConditionHolds) {
    PlayerCardPosition& seat = *f.board->PositionOf(0);
    struct Case {
        int me, other;
        bool shows;
    };
    // The cases mark the edges: the seat needs 1 to 7 while the other has at least 11. A seat with
    // 0 gets no warning, and neither 8 against 11 nor 7 against 10 is enough.
    for (const Case c :
         {Case{7, 11, true}, Case{1, 20, true}, Case{7, 10, false}, Case{8, 11, false}, Case{0, 11, false}}) {
        // Init clears the warning left by the previous case, so each case starts from the hidden
        // state.
        seat.Init();
        seat.UpdatePeeBak(c.me, c.other);
        EXPECT_EQ(seat.isPeeBakShowing, c.shows) << c.me << " against " << c.other;
        EXPECT_EQ(seat.peeBakAnimator->GetCurrentAnimatorStateInfo().name, c.shows ? "Show" : "Reset");
    }
    seat.Init();
    // The cases above have already played this sound, so the check uses the difference. Two
    // updates in a row that both meet the condition add one sound, and 9 then ends the warning.
    const int before = f.Count("Sound: Text_PeeBak");
    seat.UpdatePeeBak(5, 12);
    seat.UpdatePeeBak(6, 12);
    EXPECT_EQ(f.Count("Sound: Text_PeeBak"), before + 1);
    seat.UpdatePeeBak(9, 12);
    EXPECT_FALSE(seat.isPeeBakShowing);

    // Unlike the pee warning, this one shows at 0 for the seat, and a first bright takes it away.
    seat.UpdateGwangBak(0, 3);
    EXPECT_TRUE(seat.isGwangBakShowing);
    seat.UpdateGwangBak(1, 3);
    EXPECT_FALSE(seat.isGwangBakShowing);
    EXPECT_EQ(seat.gwangBakAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
}

}  // namespace
