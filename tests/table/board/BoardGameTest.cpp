// Whole seeded games played through the board: the headless game loop decides, the board shows every
// step on the virtual clock, and after every turn its hands, centre and piles match the engine's.
#include <gtest/gtest.h>

#include <string>

#include "BoardGameDriver.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "support/Golden.h"
#include "support/LogCapture.h"

namespace {

using namespace BoardTest;

// The shake question answers at once: shake.
class AskShakingPopup : public DEZoveDaz::UI::PopupBase, public Zanpo::Ingame::Client::IAskShakingPopup {
public:
    // Called with the card in question and its hand slot; the sprite list is left unnamed because
    // the answer does not depend on it.
    void UpdateData(const ZanpoCard& zanpoCard, int cardSlot,
                    const std::vector<std::shared_ptr<Runtime::Sprite>>&) override {
        ++asked;
        // The answer is written before the popup is hidden, so it is already in the slot by the
        // time the popup closes.
        Zanpo::Util::GameUtil::CurSelectedCard.TryWrite(Zanpo::Util::CardData(zanpoCard, cardSlot, 1));
        ZIDer::Popup::PopupManager2::Instance()->HidePopup("AskShakingPopup", 0.0f);
    }
    int asked = 0;
};

// One table for several games. The fixture is declared first because the constructor body builds
// the popup inside its world and under its canvas.
struct GameTable {
    BoardFixture f{CoarseFrames()};
    AskShakingPopup* question = nullptr;
    GameTable() {
        Runtime::GameObject& root = f.w.CreateUiObject("PopupRoot", &f.canvas->transform());
        root.rectTransform()->StretchToParent();
        question = &DEZoveDaz::UI::BuildPopup<AskShakingPopup>(f.w, root.transform());
        // HidePopup finds the popup by this name, so the two strings must stay equal.
        question->gameObject().SetName("AskShakingPopup");
        ZIDer::Popup::PopupManager2::Instance()->PreInit({root.rectTransform()}, {});
        f.h.Step();
    }
    // The piles belong to the fixture and not to the board, so they are emptied separately before
    // the next game.
    void Reset() {
        f.board->ResetBoard();
        for (auto& piles : f.piles) {
            piles.Reset();
        }
    }
};

// Six games share one table while each gets a new driver, so mismatches and steps start empty per
// game but a view left behind by one game would still be there in the next.
TEST(BoardGame, SeededGamesKeepTheBoardInStepWithTheEngineTurnByTurn) {
    ZanpoTest::LogCapture log;
    GameTable t;
    int bombs = 0;
    int takeAways = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        BoardGameDriver driver(t.f);
        driver.onMoment = [&](const std::string& m) {
            bombs += m == "bomb";
            takeAways += m == "take-away";
        };
        // Odd seeds let seat 1 begin and even seeds seat 0, three games each.
        const Zanpo::Ingame::GameOutcome outcome = driver.Play(seed, seed % 2);
        EXPECT_NE(outcome.reason, Zanpo::Ingame::GameEndReason::Aborted);
        EXPECT_GT(driver.steps, 2);
        for (const std::string& m : driver.mismatches) {
            ADD_FAILURE() << m;
        }
        t.Reset();
        // PopList holds the views that are handed out at the moment; after a reset it must be
        // empty, or views pile up from game to game.
        EXPECT_EQ(t.f.board->hwatooCardPool->PopList.size(), 0U);
        EXPECT_EQ(t.f.board->boomCardPool->PopList.size(), 0U);
    }
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
    EXPECT_GT(takeAways, 0);
}

// Seat 0 begins here, whereas the loop above plays seed 3 with seat 1 first (3 % 2 = 1), so this
// is not the same game.
TEST(BoardGame, TheTableEventsOfOneSeededGameMatchTheirLog) {
    GameTable t;
    BoardGameDriver driver(t.f);
    driver.Play(3, 0);
    EXPECT_TRUE(driver.mismatches.empty());
    std::string text;
    for (const std::string& line : driver.eventLog) {
        text += line + "\n";
    }
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/table/board/golden/game_seed3_events.txt", text));
}

}  // namespace
