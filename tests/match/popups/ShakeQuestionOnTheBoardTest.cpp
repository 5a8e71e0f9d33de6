// The shake question as the table board finds it: the real board, built by its scene builder, and the real
// match popups in the popup queue. A touch on a card of a month the hand holds three of (none of it on the
// table) opens "AskShakingPopup" with the touched card and the month's faces; every way the question ends
// plays the touched card from its slot, shaken or not, and never a card-less answer; closed by the match
// driver during auto-play, it writes nothing into the next turn's slot.
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "MatchPopupsTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "table/PlayerCardManager.h"
#include "table/board/HwatooBoard.h"
#include "table/board/TableBoardScene.h"

namespace {

using MatchPopupsTest::Face;
using MatchPopupsTest::PopupsScene;
using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Client::HwatooBoard;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Util::GameUtil::CurSelectedCard;

// The answer slot as text: "card 2/1 slot 1 shake 0", "none slot -1 ..." for a card-less answer, "" empty.
std::string Answer() {
    const auto& a = CurSelectedCard.Get();
    if (!a) {
        return "";
    }
    const std::string card = a->zanpoCard ? "card " + std::to_string(a->zanpoCard->number) + "/" +
                                                std::to_string(a->zanpoCard->position)
                                          : "none";
    return card + " slot " + std::to_string(a->slot) + " shake " + std::to_string(a->isShaking);
}

class ShakeQuestionOnTheBoard : public ::testing::Test {
protected:
    PopupsScene s;
    Zanpo::Ingame::Engine::AllCardGenerateManager cards;
    std::vector<Zanpo::Ingame::Client::PlayerCardManager> piles{2};
    BoardTest::FakeTurnManager flow;  // the match driver is not the subject here
    HwatooBoard* board = nullptr;

    void SetUp() override {
        {
            Runtime::World::BuildScope scope(s.w);
            Runtime::GameObject& canvas = s.w.CreateUiObject("Canvas");
            canvas.AddComponent<Runtime::Canvas>();
            canvas.AddComponent<Runtime::CanvasScaler>();
            Runtime::GameObject& table = s.w.CreateUiObject("Table", &canvas.transform());
            table.rectTransform()->StretchToParent();
            board = &Zanpo::Ingame::Client::TableBoardScene::Build(table);
        }
        s.h.Step();
        board->PreInit(cards, piles, &flow, nullptr);
        board->Init();
        Deal();
    }
    ZanpoCard Card(int number, PaeType kind, int position) const {
        const ZanpoCard* card = cards.FindCardOrNull(static_cast<std::uint8_t>(number), kind,
                                                     static_cast<std::uint8_t>(position));
        if (card == nullptr) {
            throw std::logic_error("no such card in the set");
        }
        return *card;
    }
    // The user holds the three cards of month 2 (none of it on the table) and three of month 5 (one on
    // the table); the deal keeps each month in this order.
    void Deal() {
        using enum PaeType;
        std::deque<ZanpoCard> centre = {Card(0, KWANG, 0), Card(1, YEOL, 0), Card(3, YEOL, 0),
                                        Card(4, YEOL, 0),  Card(5, YEOL, 0), Card(6, YEOL, 0),
                                        Card(7, KWANG, 0), Card(9, YEOL, 0)};
        std::map<int, std::deque<ZanpoCard>> hands;
        hands[0] = {Card(2, KWANG, 0), Card(2, TEE, 1),   Card(2, PEE, 2), Card(5, TEE, 1),
                    Card(5, PEE, 2),   Card(5, PEE, 3),   Card(8, PEE, 2), Card(9, PEE, 2),
                    Card(10, PEE, 2),  Card(11, KWANG, 0)};
        hands[1] = {Card(0, PEE, 2), Card(1, PEE, 2), Card(3, PEE, 2), Card(4, PEE, 2), Card(6, PEE, 2),
                    Card(7, PEE, 2), Card(0, PEE, 3), Card(1, PEE, 3), Card(3, PEE, 3), Card(4, PEE, 3)};
        Runtime::RoutineHandle deal = board->StartRoutine(board->DistributeCards(centre, hands, 0));
        ASSERT_TRUE(s.h.StepUntil([&] { return !deal.IsRunning(); }, 600));
        s.h.StepSeconds(0.3);  // the hand's last re-layout
    }
    // The driver's turn start: the slot emptied and touch on.
    void StartTurn() {
        CurSelectedCard.Clear();
        board->canCardTouch = true;
    }
    Hwatoo& HandView(int slot) const { return *board->playerHandCardList[0].GetCard(slot); }
    void Touch(const Hwatoo& view) {
        const Runtime::Vector3 at = view.transform().Position();
        s.h.TapAt({at.x, at.y});
    }
};

TEST_F(ShakeQuestionOnTheBoard, TheTouchAsksTheRealPopupAndEveryEndPlaysTheTouchedCard) {
    enum class End { Yes, No, BackKey, TimeOut, ClosedByTheDriver };
    const struct {
        const char* what;
        End end;
        std::string answer;
    } cases[] = {
        {"yes", End::Yes, "card 2/1 slot 1 shake 1"},
        {"no", End::No, "card 2/1 slot 1 shake 0"},
        {"the back key", End::BackKey, "card 2/1 slot 1 shake 0"},
        {"the time-out", End::TimeOut, "card 2/1 slot 1 shake 0"},
        // During auto-play the driver hides the question and plays its own card.
        {"closed by the driver", End::ClosedByTheDriver, "card 11/0 slot 9 shake 0"},
    };
    auto& question = *s.popups.askShaking;
    const std::string buttons = "PopupCanvas/PopupRoot/AskShakingPopup/Popup/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartTurn();
        Hwatoo& touched = HandView(1);
        ASSERT_TRUE(touched.CurCard->IsSame(Card(2, PaeType::TEE, 1)));
        touched.SetEnableTouch(true);
        Touch(touched);
        ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing("AskShakingPopup"); }, 120));
        EXPECT_EQ(Answer(), "") << "the question answers, not the touch";
        EXPECT_FALSE(board->canCardTouch);
        ASSERT_EQ(question.cardSlots.size(), 3U);
        for (int i = 0; i < 3; ++i) {
            const auto& shown = question.cardSlots[static_cast<std::size_t>(i)]->sprite();
            EXPECT_EQ(shown ? shown->name() : "none", Face(2, i)->name()) << i;
        }
        switch (c.end) {
            case End::Yes:
                ASSERT_TRUE(s.h.Tap(buttons + "YesButton"));
                break;
            case End::No:
                ASSERT_TRUE(s.h.Tap(buttons + "NoButton"));
                break;
            case End::BackKey:
                s.h.PressBackKey();
                break;
            case End::TimeOut:
                ASSERT_TRUE(s.h.StepUntil([&] { return !CurSelectedCard.IsEmpty(); }, 64 * 12));
                break;
            case End::ClosedByTheDriver: {
                ZIDer::Popup::PopupManager2::Instance()->HidePopup("AskShakingPopup", 0);
                const Hwatoo& own = HandView(9);
                CurSelectedCard.TryWrite(Zanpo::Util::CardData(own.CurCard, own.slot, 0));
                break;
            }
        }
        EXPECT_EQ(Answer(), c.answer);
        ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("AskShakingPopup"); }, 60));
        // The next turn's slot stays the next turn's: nothing of this question lands in it.
        CurSelectedCard.Clear();
        s.h.StepSeconds(12.0);
        EXPECT_EQ(Answer(), "");
    }
    // A month with one of it on the table plays at once, without the question.
    StartTurn();
    Hwatoo& five = HandView(4);
    ASSERT_EQ(five.CurCard->number, 5);
    five.SetEnableTouch(true);
    Touch(five);
    EXPECT_EQ(Answer(), "card 5/" + std::to_string(five.CurCard->position) + " slot 4 shake 0");
    s.h.Step(3);
    EXPECT_FALSE(s.Showing("AskShakingPopup"));
}

}  // namespace
