// The match's popups drawn by the engine (software renderer, Nanum fonts) over the card table's felt. Two
// are compared with golden PNGs at 960 x 540 (the 1920 x 1080 design at half size): the go/stop question
// with the warning that names the user's money, and a won game with a lightning boost. With
// ZANPO_POPUP_PICTURES=1 every popup is also written at 1920 x 1080 to build/<preset>/popup-pictures/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "MatchPopupsTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/ui/PopupManager2.h"
#include "support/GoldenImage.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::Face;
using MatchPopupsTest::PopupsScene;
using Zanpo::Ingame::Engine::PaeType;

// Channels run from 0 to 1, so each 8-bit value is divided by 255.
constexpr Runtime::Color kFelt{38 / 255.0f, 92 / 255.0f, 62 / 255.0f, 1.0f};

// Member order matters. The font metrics come first, so they are in force while the scene is built
// and until it is gone. The view pointer comes before the scene because the scene's constructor
// runs the callback that sets it; declared after, its nullptr initializer would wipe the pointer
// again.
struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    PopupsScene s;

    explicit Drawn(Runtime::Vector2 screen)
        : s(screen, [this](Runtime::World& w) -> std::shared_ptr<void> {
              auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
              // Only borrowed: the returned shared_ptr becomes the scene's attachment, which keeps
              // the view alive until the scene's destructor.
              view = v.get();
              Runtime::GameObject& table = w.CreateUiObject("Table");
              table.AddComponent<Runtime::Canvas>();
              table.AddComponent<Runtime::CanvasScaler>();
              table.AddComponent<Runtime::Image>().SetColor(kFelt);
              return v;
          }) {}
};

// Unit 1 counts in 만 (10,000), so Man(2100) is 21,000,000.
Data::Money Man(int man) {
    return Data::Money({1}, {man});
}
// Unit 2 counts in 억 (100,000,000) and the amounts are listed lowest unit first, so Eok(1, 2000)
// is 120,000,000.
Data::Money Eok(int eok, int man = 0) {
    return Data::Money({1, 2}, {man, eok});
}

// One popup in a state worth looking at, reached on the virtual clock.
struct Picture {
    // Serves both as the PNG's file name and as the key that Find looks up.
    const char* name;
    // Gets a fresh scene and leaves it at the exact frame to be captured, so changing a step time
    // in an entry changes its picture.
    std::function<void(PopupsScene&)> show;
};

const Picture kPictures[] = {
    {"go_stop_my_money",
     [](PopupsScene& s) {
         s.ShowAndWait("AskGoAndStopPopup");
         // The three go/stop entries differ in which amount is the smallest: here the second
         // (80,000,000), in go_stop_cap the first, and in go_stop_all_in the third.
         s.popups.askGoAndStop->UpdateData(3, Eok(1, 2000), Man(8000), Eok(5));
         s.h.StepSeconds(2.0);
     }},
    {"go_stop_cap",
     [](PopupsScene& s) {
         s.ShowAndWait("AskGoAndStopPopup");
         s.popups.askGoAndStop->UpdateData(5, Eok(35), Eok(120), Eok(80));
         s.h.StepSeconds(0.5);
     }},
    {"go_stop_all_in",
     [](PopupsScene& s) {
         s.ShowAndWait("AskGoAndStopPopup");
         s.popups.askGoAndStop->UpdateData(1, Man(900), Eok(3), Man(400));
         s.h.StepSeconds(0.5);
     }},
    {"kookjin", [](PopupsScene& s) { s.ShowAndWait("AskKookjinPopup"); }},
    {"shaking",
     [](PopupsScene& s) {
         // The card and the three faces are all of month 2, sprites 8 to 10.
         s.popups.askShaking->UpdateData(MatchPopupsTest::Card(2, PaeType::KWANG, 0), 4,
                                         {Face(2, 0), Face(2, 1), Face(2, 2)});
         s.ShowAndWait("AskShakingPopup");
     }},
    {"choice_card",
     [](PopupsScene& s) {
         s.ShowAndWait("ChoiceCardPopup");
         s.popups.choiceCard->UpdateData(ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER,
                                         Face(7, 1), Face(7, 2));
         s.popups.choiceCard->OnChoiceCard(1);
         // Two steps after the choice, so the picture catches the popup just as it reacts to the
         // pick.
         s.h.Step(2);
     }},
    {"shook_cards",
     [](PopupsScene& s) {
         s.popups.shookCard->UpdateData({Face(4, 0), Face(4, 2), Face(4, 3)});
         s.ShowAndWait("ShookCardPopup");
         s.h.StepSeconds(0.8);
     }},
    {"chong_tong",
     [](PopupsScene& s) {
         s.popups.chongTong->UpdateData({Face(9, 0), Face(9, 1), Face(9, 2), Face(9, 3)}, false);
         s.ShowAndWait("ChongTongPopup");
         s.h.StepSeconds(0.5);
     }},
    {"first_ppuk",
     [](PopupsScene& s) {
         s.popups.firstPpuk->UpdateData(Man(2100));
         s.ShowAndWait("FirstPpukPopup");
         s.h.StepSeconds(0.8);
     }},
    {"other_waiting",
     [](PopupsScene& s) {
         s.popups.otherWaiting->UpdateData("상대방이 고와 스톱 중에 고르고 있습니다...", false);
         // With both ends equal the range holds a single value, 5 s, and the picture is taken long
         // before that, 0.3 s after the popup is listed.
         s.popups.otherWaiting->randomDecideRange = {5.0f, 5.0f};
         s.ShowAndWait("OtherWaitingPopup");
         s.h.StepSeconds(0.3);
     }},
    {"first_player",
     [](PopupsScene& s) {
         s.popups.selectFirstPlayer->UpdateData(true);
         s.ShowAndWait("SelectFirstPlayerPopup");
         // Taps are ignored during the deal-out, about 0.9 s (0.4 + 3 x 0.15 + 0.05). On a first
         // match the opponent then picks without delay, so at 1.5 s the user's card can be opened.
         s.h.StepSeconds(1.5);
         s.popups.selectFirstPlayer->OnPressedCard(0);
         // The popup closes about 1.3 s after the user's pick, so 1 s shows the outcome while it
         // is still up.
         s.h.StepSeconds(1.0);
     }},
    {"first_player_picking",
     [](PopupsScene& s) {
         s.popups.selectFirstPlayer->UpdateData(false);
         s.ShowAndWait("SelectFirstPlayerPopup");
         // Nothing is tapped and the scene starts with auto-play off, so the user's own card is
         // left to the time-out.
         s.h.StepSeconds(4.0);
     }},
    {"result_win_boost",
     [](PopupsScene& s) {
         Zanpo::UI::Popup::ResultData r;
         r.isWin = true;
         r.baseScore = 9;
         r.isPeeBak = true;
         r.isKwangBak = true;
         Zanpo::Util::LightningAreaData l;
         l.basicLightningCount = 3;
         // The scaled count is the basic count times the scale, 3 x 2 = 6; keep the three in step
         // when editing them.
         l.scaledLightningCount = 6;
         l.lightningScale = 2;
         l.curMatchCount = 2;
         l.maxMatchCount = 5;
         l.isBoost = true;
         // Asks the queue directly, without ShowAndWait, so no frame passes before the data is
         // filled in and the 1.6 s run from the request itself.
         ZIDer::Popup::PopupManager2::Instance()->ShowPopup("GameResultPopup", 0);
         s.popups.gameResult->UpdateData(r, false, l);
         s.h.StepSeconds(1.6);
     }},
    {"result_lose",
     [](PopupsScene& s) {
         Zanpo::UI::Popup::ResultData r;
         r.baseScore = 7;
         r.goCount = 3;
         // A result without lightning data; isWin is left at its default.
         s.popups.gameResult->UpdateData(r, false, std::nullopt);
         s.ShowAndWait("GameResultPopup");
         s.h.StepSeconds(1.0);
     }},
    {"result_draw",
     [](PopupsScene& s) {
         s.popups.gameResult->UpdateDataWithDraw(2, false);
         s.ShowAndWait("GameResultPopup");
         s.h.StepSeconds(1.0);
     }},
};

TEST(PopupPictures, EveryPopupAtTheDesignSizeWhenAsked) {
    const char* asked = std::getenv("ZANPO_POPUP_PICTURES");
    // Only the exact value 1 turns the pictures on. The null check has to come first, since a
    // std::string can't be made from a null pointer.
    if (asked == nullptr || std::string(asked) != "1") {
        GTEST_SKIP() << "set ZANPO_POPUP_PICTURES=1 to write the pictures";
    }
    const std::filesystem::path folder = std::filesystem::path(ZANPO_BINARY_DIR) / "popup-pictures";
    std::filesystem::create_directories(folder);
    for (const Picture& p : kPictures) {
        // A new scene for each picture, so no open popup, clock time or answer carries over from
        // the one before.
        Drawn d({1920, 1080});
        p.show(d.s);
        // A failed save is reported under its picture's name and the loop goes on to the rest.
        EXPECT_TRUE(d.view->SavePng((folder / (std::string(p.name) + ".png")).string())) << p.name;
    }
}

}  // namespace

namespace {

const Picture& Find(const std::string& name) {
    for (const Picture& p : kPictures) {
        if (name == p.name) {
            return p;
        }
    }
    // Reached when a test asks for a name that is no longer in the table; googletest reports the
    // exception as a failure of that test.
    throw std::out_of_range(name);
}

TEST(PopupPictures, TheGoStopQuestionThatNamesTheUsersMoney) {
    Drawn d({960, 540});
    // Runs the same steps as the full-size picture, so an edit to that table entry also changes
    // what is compared with the golden here.
    Find("go_stop_my_money").show(d.s);
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/match/popups/golden/go_stop_my_money.png", d.view->Capture()));
}

TEST(PopupPictures, AWonGameWithALightningBoost) {
    Drawn d({960, 540});
    Find("result_win_boost").show(d.s);
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/match/popups/golden/result_win_boost.png", d.view->Capture()));
}

}  // namespace
