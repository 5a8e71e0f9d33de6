// Scene-tree goldens of the match's popups, each shown in a state worth reviewing (what is on, where, with
// which text and sprite). ZANPO_UPDATE_GOLDEN=1 rewrites them; look at the diff before committing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchPopupsTestSupport.h"
#include "foundation/ui/PopupManager2.h"
#include "support/Golden.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::Face;
using MatchPopupsTest::PopupsScene;
using Zanpo::Ingame::Engine::PaeType;

// Only places the request and doesn't step. An entry that fills its popup right after this does so
// before the next frame, and its step times count from the request.
void Show(const char* name) {
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup(name, 0);
}

struct Tree {
    // File name of the golden, without folder and extension.
    const char* golden;
    // Used twice: as the name in the queue's showing list and as the object's name under
    // PopupRoot, where the dump starts.
    const char* popup;
    std::function<void(PopupsScene&)> show;  // shows and fills it, then steps to the moment dumped
};

const Tree kTrees[] = {
    {"go_stop", "AskGoAndStopPopup",
     [](PopupsScene& s) {
         Show("AskGoAndStopPopup");
         // Amounts go from the low unit up: {2000, 1} is 1억 2000만, and {0, 5} is an even 5억.
         s.popups.askGoAndStop->UpdateData(3, Data::Money({1, 2}, {2000, 1}), Data::Money({1}, {8000}),
                                           Data::Money({1, 2}, {0, 5}));
         s.h.StepSeconds(1.0);
     }},
    {"kookjin", "AskKookjinPopup",
     [](PopupsScene& s) {
         Show("AskKookjinPopup");
         s.h.StepSeconds(1.0);
     }},
    {"shaking", "AskShakingPopup",
     [](PopupsScene& s) {
         Show("AskShakingPopup");
         s.popups.askShaking->UpdateData(MatchPopupsTest::Card(2, PaeType::KWANG, 0), 4,
                                         {Face(2, 0), Face(2, 1), Face(2, 2)});
         s.h.StepSeconds(1.0);
     }},
    {"choice_card", "ChoiceCardPopup",
     [](PopupsScene& s) {
         Show("ChoiceCardPopup");
         s.popups.choiceCard->UpdateData(ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER,
                                         Face(7, 1), Face(7, 2));
         // Gives the popup a second to open before the choice; the single step after the choice
         // then fixes the dump to the next frame.
         s.h.StepSeconds(1.0);
         s.popups.choiceCard->OnChoiceCard(1);
         s.h.Step();
     }},
    {"shook_cards", "ShookCardPopup",
     [](PopupsScene& s) {
         s.popups.shookCard->UpdateData({Face(4, 0), Face(4, 2), Face(4, 3)});
         Show("ShookCardPopup");
         s.h.StepSeconds(0.8);
     }},
    {"chong_tong", "ChongTongPopup",
     [](PopupsScene& s) {
         s.popups.chongTong->UpdateData({Face(9, 0), Face(9, 1), Face(9, 2), Face(9, 3)}, true);
         Show("ChongTongPopup");
         s.h.StepSeconds(1.0);
     }},
    {"first_ddadak", "FirstDdadakPopup",
     [](PopupsScene& s) {
         s.popups.firstDdadak->UpdateData(Data::Money({1}, {2100}));
         Show("FirstDdadakPopup");
         s.h.StepSeconds(0.8);
     }},
    {"other_waiting", "OtherWaitingPopup",
     [](PopupsScene& s) {
         // Set before the popup is requested, and with equal ends, so the popup works with a fixed
         // 5 s that the 0.5 s below stays well inside.
         s.popups.otherWaiting->randomDecideRange = {5.0f, 5.0f};
         Show("OtherWaitingPopup");
         s.popups.otherWaiting->UpdateData("상대방이 국진을 쌍피로 쓸지 고르고 있습니다...", false);
         s.h.StepSeconds(0.5);
     }},
    {"ai_come_waiting", "AiComeWaitingPopup",
     [](PopupsScene& s) {
         Show("AiComeWaitingPopup");
         s.h.StepSeconds(0.5);
     }},
    {"first_player", "SelectFirstPlayerPopup",
     [](PopupsScene& s) {
         Show("SelectFirstPlayerPopup");
         s.popups.selectFirstPlayer->UpdateData(true);
         // Long enough for the deal-out (about 0.9 s) and the opponent's pick of index 2. That
         // leaves 0 and 1 for the user, and the press below takes 1, the September card.
         s.h.StepSeconds(1.6);
         s.popups.selectFirstPlayer->OnPressedCard(1);
         // Stays under the roughly 1.3 s between the user's pick and the popup's closing; a longer
         // wait would fail the Showing check in the test.
         s.h.StepSeconds(1.0);
     }},
    {"result_win", "GameResultPopup",
     [](PopupsScene& s) {
         ResultData r;
         r.isWin = true;
         r.baseScore = 12;
         r.goCount = 3;
         Zanpo::Util::LightningAreaData l;
         l.basicLightningCount = 3;
         // Basic count times scale: 3 x 3 = 9.
         l.scaledLightningCount = 9;
         l.lightningScale = 3;
         l.curMatchCount = 1;
         l.maxMatchCount = 10;
         l.isBoost = true;
         Show("GameResultPopup");
         s.popups.gameResult->UpdateData(r, false, l);
         s.h.StepSeconds(1.5);
     }},
    {"result_draw", "GameResultPopup",
     [](PopupsScene& s) {
         Show("GameResultPopup");
         s.popups.gameResult->UpdateDataWithDraw(3, false);
         s.h.StepSeconds(1.0);
     }},
};

TEST(PopupTrees, EachPopupAsItShows) {
    for (const Tree& t : kTrees) {
        SCOPED_TRACE(t.golden);
        // Built without a drawing callback, so sprites have just their sizes, which is enough for
        // a text dump. Each entry gets its own scene and clock.
        PopupsScene s;
        t.show(s);
        // A popup that isn't up ends the whole test here, before its tree is compared with the
        // golden. A mismatch below only marks a failure, so one run can list several changed
        // trees.
        ASSERT_TRUE(s.Showing(t.popup));
        EXPECT_TRUE(
            ZanpoTest::MatchesGoldenText(std::string("tests/match/popups/golden/") + t.golden + ".txt",
                                         s.h.Dump(std::string("PopupCanvas/PopupRoot/") + t.popup)));
    }
}

}  // namespace
