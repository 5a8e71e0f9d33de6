// The deal and the user's selection on the board: timings of the deal, bonus cards among the centre
// cards, stacking of one month, and the card touch, the shake question, the time-out pick and the bomb
// placeholders.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "BoardTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/Canvas.h"
#include "gostop/engine/AnswerSlots.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"
#include "table/CardSpriteManager.h"

namespace {

using namespace BoardTest;
using Zanpo::Util::GameUtil::CurSelectedCard;
using ZanpoTest::LogCapture;

// A power of two, so sums of whole frames stay exact in a double. The upper bounds below are
// counted in these: 30 of them are about 0.029 s.
constexpr double kFrame = 1.0 / 1024.0;

// What DistributeCards takes: the centre cards in dealing order, then the hands keyed by seat.
struct Deal {
    std::deque<ZanpoCard> floor;
    std::map<int, std::deque<ZanpoCard>> hands;
};

// Eight centre cards of months 0..7 (the given replacements after them), seat 0 the months 8..11 and more,
// seat 1 the rest.
Deal MakeDeal(const BoardFixture& f, std::vector<ZanpoCard> floor, std::vector<ZanpoCard> extra = {}) {
    // The replacements follow the floor cards in the same queue, so a floor of eight with one
    // bonus card among them makes nine entries.
    Deal d;
    for (const ZanpoCard& c : floor) {
        d.floor.push_back(c);
    }
    for (const ZanpoCard& c : extra) {
        d.floor.push_back(c);
    }
    // The months start 11, 8, 9, 10, 8, so the ascending order that the deal test checks cannot
    // simply come from the input.
    const ZanpoCard hand0[] = {f.Card(11, PaeType::PEE, 3), f.Card(8, PaeType::PEE, 2),
                               f.Card(9, PaeType::PEE, 2),  f.Card(10, PaeType::PEE, 2),
                               f.Card(8, PaeType::PEE, 3),  f.Card(9, PaeType::PEE, 3),
                               f.Card(10, PaeType::PEE, 3), f.Card(11, PaeType::KWANG, 0),
                               f.Card(8, PaeType::TEE, 1),  f.Card(9, PaeType::TEE, 1)};
    const ZanpoCard hand1[] = {f.Card(0, PaeType::PEE, 2), f.Card(1, PaeType::PEE, 2),
                               f.Card(2, PaeType::PEE, 2), f.Card(3, PaeType::PEE, 2),
                               f.Card(4, PaeType::PEE, 2), f.Card(5, PaeType::PEE, 2),
                               f.Card(6, PaeType::PEE, 2), f.Card(7, PaeType::PEE, 2),
                               f.Card(0, PaeType::PEE, 3), f.Card(1, PaeType::PEE, 3)};
    d.hands[0] = std::deque<ZanpoCard>(std::begin(hand0), std::end(hand0));
    d.hands[1] = std::deque<ZanpoCard>(std::begin(hand1), std::end(hand1));
    return d;
}

// The index of a card equals its month. The tests rely on this when they compare a slot's number
// with its cardNumber, and when they replace one entry to set up a bonus card or a pair.
std::vector<ZanpoCard> PlainFloor(const BoardFixture& f) {
    return {f.Card(0, PaeType::KWANG, 0), f.Card(1, PaeType::YEOL, 0), f.Card(2, PaeType::KWANG, 0),
            f.Card(3, PaeType::YEOL, 0),  f.Card(4, PaeType::YEOL, 0), f.Card(5, PaeType::YEOL, 0),
            f.Card(6, PaeType::YEOL, 0),  f.Card(7, PaeType::KWANG, 0)};
}

class BoardDealTest : public ::testing::Test {
protected:
    BoardFixture f;
    void SetUp() override { f.board->Init(); }
    // Takes the deal by value because its queues are moved into the routine, and returns the
    // seconds that the routine ran.
    double RunDeal(Deal d, int first) {
        return f.Run(f.board->DistributeCards(std::move(d.floor), std::move(d.hands), first));
    }
};

TEST_F(BoardDealTest, ADealWithoutBonusCardsWaitsItsTimesAndLeavesSortedHandsAndEightSlots) {
    ASSERT_EQ(f.board->deckCardsStack.size(), 50U);
    EXPECT_FALSE(f.board->autoPlayButtonObj->activeSelf());
    const double seconds = RunDeal(MakeDeal(f, PlainFloor(f)), 0);
    // 1 + 2 x (4 x 0.02 + 0.1 + 10 x 0.02), each wait ending in the first frame at or past its time.
    EXPECT_GE(seconds, 1.76 - 1e-9);
    // Every wait may overrun by part of a frame, so the upper bound leaves 30 frames of slack
    // above 1.76 s.
    EXPECT_LE(seconds, 1.76 + 30 * kFrame);
    EXPECT_EQ(f.Count("Sound: Card_Distribute"), 2);
    // 28 is the eight centre cards plus ten for each of the two hands.
    EXPECT_EQ(f.board->deckCardsStack.size(), 50U - 28U);
    EXPECT_TRUE(f.board->autoPlayButtonObj->activeSelf());
    for (int slot = 0; slot < 8; ++slot) {
        const auto& s = f.board->floorUiSlots[static_cast<std::size_t>(slot)];
        ASSERT_EQ(s.GetCardCount(), 1) << slot;
        EXPECT_EQ(s.cardNumber, slot);
    }
    // The routine ends before the card positions are checked; these 0.3 s give the views time to
    // reach their anchors.
    f.StepSeconds(0.3);
    for (int seat = 0; seat < 2; ++seat) {
        const auto& hand = f.board->playerHandCardList[static_cast<std::size_t>(seat)];
        ASSERT_EQ(hand.GetCardCount(), 10);
        for (int i = 0; i < 10; ++i) {
            const Hwatoo& v = *hand.GetCard(i);
            EXPECT_EQ(v.slot, i);
            if (i > 0) {
                // Equal months are allowed next to each other, since both hands hold pairs; just a
                // falling month number fails.
                EXPECT_LE(hand.GetCard(i - 1)->CurCard->number, v.CurCard->number);
            }
            const Runtime::Vector3 anchor = f.board->PositionOf(seat)->GetHandPosition(i);
            EXPECT_NEAR(v.transform().Position().x, anchor.x, 0.01);
            EXPECT_EQ(v.IsAiCard, seat == 1);
        }
    }
    // The opponent's hand shows backs only.
    EXPECT_EQ(f.board->playerHandCardList[1].GetCard(0)->cardImage->sprite(),
              Zanpo::Ingame::Client::CardSpriteManager::GetBackCardSprite());
}

TEST_F(BoardDealTest, ABonusCardAmongTheCentreCardsGoesToTheFirstPlayersPeeAndItsReplacementTakesItsPlace) {
    std::vector<ZanpoCard> floor = PlainFloor(f);
    const ZanpoCard bonus = f.Card(13, PaeType::PEE, 0);
    // The bonus card takes the place of month 2, and the replacement is again a month 2 card.
    // After the deal, slot 2 must therefore look as it does in a plain deal.
    floor[2] = bonus;
    const ZanpoCard replacement = f.Card(2, PaeType::KWANG, 0);
    // The test puts the bonus card into the agent's own pile by hand, before the board runs the
    // deal that moves the view.
    f.flow.agents[1].AddCardToFloor(bonus);
    const double seconds = RunDeal(MakeDeal(f, floor, {replacement}), 1);
    // One bonus card lengthens the deal by 0.02 + 0.3 s, so the lower bound is 1.76 + 0.32 = 2.08
    // s.
    EXPECT_GE(seconds, 1.76 + 0.02 + 0.3 - 1e-9);
    EXPECT_LE(seconds, 1.76 + 0.32 + 40 * kFrame);
    ASSERT_EQ(f.piles[1].GetCardCount(PaeType::PEE), 1);
    EXPECT_TRUE(f.piles[1].GetCardAt(PaeType::PEE, 0)->CurCard->IsSame(bonus));
    const auto& slot2 = f.board->floorUiSlots[2];
    ASSERT_EQ(slot2.GetCardCount(), 1);
    EXPECT_TRUE(slot2.GetFirstCardOrNull()->CurCard->IsSame(replacement));
    // Every other centre card kept its slot.
    for (int slot : {0, 1, 3, 4, 5, 6, 7}) {
        EXPECT_EQ(f.board->floorUiSlots[static_cast<std::size_t>(slot)].cardNumber, slot);
    }
    const auto& box = *f.board->PositionOf(1)->miniScoreBoxDic[PaeType::PEE];
    EXPECT_FLOAT_EQ(box.group->alpha(), 1.0f);
    // The pile holds a single view, yet the box reads 2: the number shown is the worth of the pee,
    // not the count of cards.
    EXPECT_EQ(box.scoreText->text(), "2");
}

TEST_F(BoardDealTest, TwoCentreCardsOfOneMonthStackOnTheSlotOfTheFirst) {
    std::vector<ZanpoCard> floor = PlainFloor(f);
    // The sixth centre card now shares its month with the second. It has to join slot 1, and slot
    // 5 has to stay empty instead of being filled by the cards that follow.
    floor[5] = f.Card(1, PaeType::TEE, 1);
    RunDeal(MakeDeal(f, floor), 0);
    f.StepSeconds(0.3);
    const auto& slot1 = f.board->floorUiSlots[1];
    ASSERT_EQ(slot1.GetCardCount(), 2);
    EXPECT_EQ(f.board->floorUiSlots[5].GetCardCount(), 0);
    const Runtime::Vector2 bottom = Pos(*slot1.cardHwatoos[0]);
    const Runtime::Vector2 top = Pos(*slot1.cardHwatoos[1]);
    // The upper card lies 20 to the right of and 14 below the lower one. The 0.3 s wait before
    // this lets both views settle, since a card still on its way would give another offset.
    EXPECT_NEAR(top.x - bottom.x, 20.0f, 0.01);
    EXPECT_NEAR(top.y - bottom.y, -14.0f, 0.01);
    // Slots 0 to 4, 6 and 7 are taken, which leaves 5 as the free one for the next card.
    EXPECT_EQ(f.board->FindEmptyFloorSlot(), 5);
}

// ---- selection ---------------------------------------------------------------------------------------

class FakeTimer : public Runtime::Component, public Zanpo::Ingame::Client::ICardTimer {
public:
    // Counts the calls so that a test can tell a stopped timer from one that was left running.
    void StopTimer() override { ++stops; }
    int stops = 0;
};

class BoardTouchTest : public ::testing::Test {
protected:
    BoardFixture f{CoarseFrames()};
    FakeTimer* timer = nullptr;
    void SetUp() override {
        f.board->Init();
        // The timer is a component of the table object, so the fixture's pointer and the board's
        // pointer both refer to an object that the table holds.
        timer = &f.table->AddComponent<FakeTimer>();
        f.board->cardTimer = timer;
    }
    // Tells whether the answer slot is filled after the tap, not whether this tap filled it. A
    // test that taps twice has to clear the slot in between or compare the card in it.
    bool Tap(const Hwatoo& v) {
        f.h.TapAt(Pos(v));
        return !CurSelectedCard.IsEmpty();
    }
};

TEST_F(BoardTouchTest, ATouchPlaysTheCardOnceAndOnlyWhileTouchIsOn) {
    Hwatoo& a = f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
    Hwatoo& b = f.PutInHand(0, f.Card(6, PaeType::PEE, 2));
    f.h.Step();
    EXPECT_FALSE(Tap(a)) << "touch is off until the driver turns it on";
    f.board->canCardTouch = true;
    // Starts from 1 so that the reset to 0 by a touch of the user's own can be seen.
    Zanpo::ZanpoGlobalValue::autoPutCardCount = 1;
    ASSERT_TRUE(Tap(b));
    EXPECT_FALSE(f.board->canCardTouch);
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::autoPutCardCount, 0);
    const Zanpo::Util::CardData answer = *CurSelectedCard.Get();
    EXPECT_TRUE(answer.zanpoCard->IsSame(*b.CurCard));
    // The touched card was the second one put into the hand, so its slot is 1.
    EXPECT_EQ(answer.slot, 1);
    EXPECT_EQ(answer.isShaking, 0);
    // A second touch and the time-out change nothing.
    f.board->canCardTouch = true;
    Tap(a);
    f.board->SetRandomCardToCurSelectedCard(0);
    EXPECT_TRUE(CurSelectedCard.Get()->zanpoCard->IsSame(*b.CurCard));
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::autoPutCardCount, 0);
}

TEST_F(BoardTouchTest, ThreeOfAMonthWithNoneOnTheTableOpenTheShakeQuestionAndStopTheTimer) {
    ShakeQuestion& question = RegisterShakeQuestion(f);
    f.PutInHand(0, f.Card(2, PaeType::KWANG, 0));
    Hwatoo& second = f.PutInHand(0, f.Card(2, PaeType::TEE, 1));
    f.PutInHand(0, f.Card(2, PaeType::PEE, 2));
    f.h.Step();
    f.board->canCardTouch = true;
    // False here means that the question was opened and no answer has been written yet. The card,
    // its slot and the three sprites go to the question instead.
    EXPECT_FALSE(Tap(second));
    EXPECT_EQ(question.calls, 1);
    EXPECT_TRUE(question.card.IsSame(*second.CurCard));
    EXPECT_EQ(question.slot, 1);
    EXPECT_EQ(question.spriteCount, 3);
    EXPECT_EQ(timer->stops, 1);
    EXPECT_FALSE(f.board->canCardTouch);

    // With one of the month on the table the card plays at once.
    CurSelectedCard.Clear();
    f.PutOnFloor(f.Card(2, PaeType::PEE, 3), 0);
    f.board->canCardTouch = true;
    second.SetEnableTouch(true);
    EXPECT_TRUE(Tap(second));
    EXPECT_EQ(question.calls, 1);
}

// The same three cards as in the test before, but no question is registered. The touch must still
// give an answer, with isShaking 0, and log the absence once; otherwise the user's turn would get
// no answer.
TEST_F(BoardTouchTest, WithoutTheShakeQuestionTheTouchedCardIsPlayedWithoutShaking) {
    LogCapture log;
    f.PutInHand(0, f.Card(2, PaeType::KWANG, 0));
    f.PutInHand(0, f.Card(2, PaeType::TEE, 1));
    Hwatoo& third = f.PutInHand(0, f.Card(2, PaeType::PEE, 2));
    f.h.Step();
    f.board->canCardTouch = true;
    ASSERT_TRUE(Tap(third));
    EXPECT_EQ(CurSelectedCard.Get()->isShaking, 0);
    EXPECT_EQ(log.Count("the shake question", false), 1);
}

TEST_F(BoardTouchTest, APlaceholderPlaysNoCardAndRemovesExactlyOnePlaceholder) {
    f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
    // One card plus two placeholders gives a hand of three, with the placeholders at indexes 1 and
    // 2.
    f.board->AddBoomCardToHand(0, 2);
    f.h.Step();
    const auto& hand = f.board->playerHandCardList[0];
    ASSERT_EQ(hand.GetCardCount(), 3);
    Hwatoo& placeholder = *hand.GetCard(2);
    EXPECT_TRUE(placeholder.isBoomTempCard);
    // The placeholder answers the tap below although this flag is false, so the flag does not tell
    // whether a placeholder can be played.
    EXPECT_FALSE(placeholder.IsCanTouch);
    f.board->canCardTouch = true;
    ASSERT_TRUE(Tap(placeholder));
    // An answer without a card and with slot -1 stands for a turn played with a placeholder. The
    // touch itself takes the view out, so the hand goes from 3 to 2 and one popped view is left in
    // the pool's list.
    EXPECT_FALSE(CurSelectedCard.Get()->zanpoCard.has_value());
    EXPECT_EQ(CurSelectedCard.Get()->slot, -1);
    EXPECT_EQ(hand.GetCardCount(), 2);
    EXPECT_EQ(f.board->boomCardPool->PopList.size(), 1U);
}

TEST_F(BoardTouchTest, TheTimeOutPicksAHandCardAndCountsTheAutomaticPick) {
    // The seed makes the pick repeatable, but the checks do not depend on which card it hits: they
    // look up the hand card at the answered slot and compare it with the answered card.
    DEZoveDaz::Util::SeededRandomSource seeded(7);
    DEZoveDaz::Util::ScopedRandomSource use(seeded);
    f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
    f.PutInHand(0, f.Card(6, PaeType::PEE, 2));
    f.board->canCardTouch = true;
    f.board->SetRandomCardToCurSelectedCard(0);
    ASSERT_FALSE(CurSelectedCard.IsEmpty());
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::autoPutCardCount, 1);
    EXPECT_TRUE(f.board->canCardTouch) << "the filled slot blocks later touches";
    const int slot = CurSelectedCard.Get()->slot;
    EXPECT_TRUE(
        CurSelectedCard.Get()->zanpoCard->IsSame(*f.board->playerHandCardList[0].GetCard(slot)->CurCard));
}

TEST_F(BoardTouchTest, TheTurnLineBlinksForItsSeatOnly) {
    f.board->SetTurnLine(1);
    EXPECT_FLOAT_EQ(f.board->turnLineArr[1]->alpha(), 1.0f);
    f.h.Step(10);
    EXPECT_LT(f.board->turnLineArr[1]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(f.board->turnLineArr[0]->alpha(), 0.0f);
    // There are lines for seats 0 and 1; seat 2 must neither fail nor put out the line that is
    // blinking.
    f.board->SetTurnLine(2);
    EXPECT_GT(f.board->turnLineArr[1]->alpha(), 0.0f) << "a seat without a line changes nothing";
    f.board->StopAllTurnLine();
    // Ten more frames run after the stop, so a blink that was still going would raise the alpha
    // again and be noticed.
    f.h.Step(10);
    EXPECT_FLOAT_EQ(f.board->turnLineArr[1]->alpha(), 0.0f);
}

// A card that left the hand without a touch (the timer's pick, the auto-play brain's answer, the other
// cards of a bomb, a bonus card played by the timer) and the opponent's bomb placeholders take no touch:
// tapped at the user's next turn they give no answer, while the user's hand still does.
TEST(BoardTouch, OnlyTheUsersHandTakesATouchAfterCardsLeftItWithoutOne) {
    using Zanpo::Util::CardData;
    using CardEventType = Zanpo::Ingame::Network::CardEventType;
    struct Case {
        const char* how;
        // Plays the user's turn without touching the card that is tapped later; returns that card's view.
        std::function<Hwatoo*(BoardFixture&)> play;
    };
    // Moves the answered card to the centre as the turn would. The view is looked up before the
    // move because the slot counts within the hand, and once the card has left, that slot may hold
    // another card or none.
    const auto playAnswer = [](BoardFixture& f, CardEventType event, std::vector<ZanpoCard> bomb) {
        const CardData answer = *CurSelectedCard.Get();
        Hwatoo* view = f.board->playerHandCardList[0].GetCard(answer.slot);
        f.Run(f.board->MovePlayerCardsToCenterFloor(0, event, 0, std::move(bomb), answer.slot,
                                                    answer.zanpoCard));
        return view;
    };
    const Case cases[] = {
        {"the timer's pick",
         [playAnswer](BoardFixture& f) {
             f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
             f.board->canCardTouch = true;
             f.board->SetRandomCardToCurSelectedCard(0);
             return playAnswer(f, CardEventType::NONE, {});
         }},
        {"the auto-play brain's answer on a matching card",
         [playAnswer](BoardFixture& f) {
             f.PutOnFloor(f.Card(6, PaeType::YEOL, 0), 3);
             Hwatoo& played = f.PutInHand(0, f.Card(6, PaeType::PEE, 2));
             f.board->canCardTouch = true;
             // Writes the answer straight into the slot, as a player without touches does, so the
             // view leaves the hand without having been tapped.
             CurSelectedCard.TryWrite(CardData(*played.CurCard, played.slot, 0));
             return playAnswer(f, CardEventType::NONE, {});
         }},
        {"the other cards of a touched bomb",
         [playAnswer](BoardFixture& f) {
             f.PutOnFloor(f.Card(2, PaeType::PEE, 3), 2);
             std::vector<ZanpoCard> bomb{f.Card(2, PaeType::KWANG, 0), f.Card(2, PaeType::TEE, 1),
                                         f.Card(2, PaeType::PEE, 2)};
             for (const ZanpoCard& c : bomb) {
                 f.PutInHand(0, c);
             }
             f.h.Step();
             f.board->canCardTouch = true;
             f.board->OnCardTouch(*f.board->playerHandCardList[0].GetCard(0));
             // Fetched before the move takes the three cards out of the hand. The card at index 0
             // was the touched one, so index 2 is a bomb card that left without a touch.
             Hwatoo* last = f.board->playerHandCardList[0].GetCard(2);
             playAnswer(f, CardEventType::BOMB, bomb);
             return last;
         }},
        {"a bonus card played by the timer",
         [](BoardFixture& f) {
             const ZanpoCard bonus = f.Card(13, PaeType::PEE, 0);
             Hwatoo* view = &f.PutInHand(0, bonus);
             f.board->canCardTouch = true;
             f.board->SetRandomCardToCurSelectedCard(0);
             // The bonus card leaves the hand and a month 9 card comes in as the new card, while
             // the view returned is still the bonus card's.
             f.Run(f.board->MoveAfterUseBonusCard(0, {bonus}, {f.Card(9, PaeType::PEE, 2)}, {}));
             return view;
         }},
        {"the opponent's bomb placeholder",
         [](BoardFixture& f) {
             f.board->AddBoomCardToHand(1, 2);
             return f.board->playerHandCardList[1].GetCard(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BoardFixture f{CoarseFrames()};
        f.board->Init();
        // The answer slot is shared by the whole process and the case before ends with it filled,
        // so without this clear its answer would block the next case.
        CurSelectedCard.Clear();
        Hwatoo* left = c.play(f);
        ASSERT_NE(left, nullptr);
        f.StepSeconds(0.5);
        // The user's next turn.
        CurSelectedCard.Clear();
        Hwatoo& inHand = f.PutInHand(0, f.Card(11, PaeType::PEE, 3));
        f.h.Step();
        f.board->canCardTouch = true;
        // The card that left is tapped first, while the slot is empty and touch is on, so nothing
        // but the view itself can refuse the tap.
        f.h.TapAt(Pos(*left));
        EXPECT_TRUE(CurSelectedCard.IsEmpty()) << "the tap was taken as the user's pick";
        EXPECT_TRUE(f.board->canCardTouch);
        EXPECT_FALSE(left->IsCanTouch);
        // The counter-check: in the same state a hand card does give an answer, so the silence of
        // the first tap was not caused by touch being off.
        f.h.TapAt(Pos(inHand));
        ASSERT_FALSE(CurSelectedCard.IsEmpty()) << "the user's hand takes the touch";
        EXPECT_TRUE(CurSelectedCard.Get()->zanpoCard->IsSame(*inHand.CurCard));
    }
}

}  // namespace
