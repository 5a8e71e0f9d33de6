// The announcement and waiting popups: how long each shows (scaled time), that the back key leaves them
// alone, what they show, and their sounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchPopupsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/PopupManager2.h"
#include "support/LogCapture.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::Face;
using MatchPopupsTest::PopupsScene;

// Draws the upper end of every float range.
class HighRandom final : public DEZoveDaz::Util::RandomSource {
public:
    // The bound is exclusive for integers, so the highest value is one below it, while the float
    // range includes its upper end. That makes the random wait of the opponent popup a fixed 1.4 s
    // for the range 0.6 to 1.4.
    int Range(int, int maxExclusive) override { return maxExclusive - 1; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
    float Value() override { return 1.0f; }
};

// Reads the length of the opening clip from the animator, so the expected times follow the clip
// when it changes. Without an "In" state the result is -1, which makes the expected time negative
// and fails the comparison.
float InLength(DEZoveDaz::UI::AnimatorPopup& popup) {
    for (const auto& state : popup.popupAnimator->runtimeAnimatorController()->states()) {
        if (state.name == "In") {
            return static_cast<float>(state.clip->length());
        }
    }
    return -1.0f;
}

TEST(AnnouncementPopups, EachShowsForItsTimeAndIgnoresTheBackKey) {
    HighRandom random;
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    struct Case {
        const char* popup;
        float timeScale;
        std::function<void(PopupsScene&)> fill;
        std::function<double(PopupsScene&)> expected;  // seconds of game time shown
        const char* sound;
    };
    // Popups that close after their opening animation are expected to stay for one frame of 1/64 s
    // plus the clip. The others wait a time of their own: 2 s for ChongTongPopup, a drawn time for
    // OtherWaitingPopup, and 0.1 s for the latter in auto-play.
    const Case cases[] = {
        {"ShookCardPopup", 1.0f,
         [](PopupsScene& s) {
             s.popups.shookCard->UpdateData({Face(1, 0), Face(1, 1), Face(1, 2)});
         },
         [](PopupsScene& s) { return 1.0 / 64 + InLength(*s.popups.shookCard); }, "CardEvent_Shook"},
        {"FirstPpukPopup", 1.0f,
         [](PopupsScene& s) { s.popups.firstPpuk->UpdateData(Data::Money({1}, {2100})); },
         [](PopupsScene& s) { return 1.0 / 64 + InLength(*s.popups.firstPpuk); }, "Noti_Ask_Popup"},
        {"FirstDdadakPopup", 1.0f,
         [](PopupsScene& s) { s.popups.firstDdadak->UpdateData(Data::Money({1}, {700})); },
         [](PopupsScene& s) { return 1.0 / 64 + InLength(*s.popups.firstDdadak); }, "Noti_Ask_Popup"},
        {"ChongTongPopup", 1.0f,
         [](PopupsScene& s) {
             s.popups.chongTong->UpdateData({Face(3, 0), Face(3, 1), Face(3, 2), Face(3, 3)}, false);
         },
         [](PopupsScene&) { return 2.0; }, "Noti_Ask_Popup"},
        {"ChongTongPopup at the catch-up time scale", 4.0f,
         [](PopupsScene& s) {
             s.popups.chongTong->UpdateData({Face(3, 0), Face(3, 1), Face(3, 2), Face(3, 3)}, true);
         },
         [](PopupsScene&) { return 2.0; }, "Noti_Ask_Popup"},
        {"OtherWaitingPopup", 1.0f,
         [](PopupsScene& s) {
             // The range is set before UpdateData so that it is in place whenever the popup draws
             // its waiting time.
             s.popups.otherWaiting->randomDecideRange = {0.6f, 1.4f};
             s.popups.otherWaiting->UpdateData("상대방이 국진을 쌍피로 쓸지 고르고 있습니다...", false);
         },
         [](PopupsScene&) { return 1.4; }, "Noti_Ask_Popup"},
        {"OtherWaitingPopup in auto-play", 1.0f,
         [](PopupsScene& s) {
             s.popups.otherWaiting->UpdateData("상대방이 고와 스톱 중에 고르고 있습니다...", true);
         },
         [](PopupsScene&) { return 0.1; }, "Noti_Ask_Popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // The label may carry a remark after the popup's name, so only the part before the first
        // space is used. A label without a space gives npos, and substr then keeps the whole text.
        const std::string name = std::string(c.popup).substr(0, std::string(c.popup).find(' '));
        PopupsScene s;
        // The scale is set before the popup is shown, so its whole showing runs at it. At scale 4
        // the expected 2 s of game time pass in half a second of real time.
        s.w.Time().SetTimeScale(c.timeScale);
        c.fill(s);
        ASSERT_TRUE(s.ShowAndWait(name));
        const double shown = s.Now();
        s.h.PressBackKey();
        EXPECT_TRUE(s.Showing(name));
        // Game time; the hide starts when the wait ends and the list drops the name in the frame after.
        const double shownFor = s.StepWhileShowing(name);
        // The tolerance is three frames of game time and grows with the scale: about 0.05 s at
        // scale 1, about 0.19 s at scale 4, where each frame advances 4/64 s.
        EXPECT_NEAR(shownFor, c.expected(s), 3.0 * c.timeScale / 64) << "shown at " << shown;
        EXPECT_EQ(s.PlayedSounds(), std::vector<std::string>{c.sound});
    }
}

TEST(AnnouncementPopups, WhatTheyShow) {
    PopupsScene s;
    ZanpoTest::LogCapture log;
    // Four of a month in both hands: the user's four come first, and only four images' worth show.
    std::vector<std::shared_ptr<Runtime::Sprite>> both = {Face(5, 0), Face(5, 1), Face(5, 2), Face(5, 3),
                                                          Face(9, 0), Face(9, 1), Face(9, 2), Face(9, 3)};
    // The flag chooses the text only. It says the opponent has the four cards here, while the
    // images still come from the first four sprites handed over.
    s.popups.chongTong->UpdateData(both, true);
    EXPECT_EQ(s.popups.chongTong->descText->text(), "상대방이 총통 입니다");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.popups.chongTong->cardSlots[static_cast<std::size_t>(i)]->sprite(), Face(5, i));
    }
    s.popups.chongTong->UpdateData({Face(0, 0), Face(0, 1), Face(0, 2), Face(0, 3)}, false);
    EXPECT_EQ(s.popups.chongTong->descText->text(), "총통 입니다!");

    s.popups.firstPpuk->UpdateData(Data::Money({1}, {2100}));
    EXPECT_EQ(s.popups.firstPpuk->moneyText->text(), "2100만냥!");
    // Unit 1 is man and unit 2 is eok. The amounts are given with the smaller unit first, but the
    // text must start with the larger one.
    s.popups.firstDdadak->UpdateData(Data::Money({1, 2}, {5000, 1}));
    EXPECT_EQ(s.popups.firstDdadak->moneyText->text(), "1억5000만냥!");

    // Images are filled in the order of the list, not by card position: position 3 lands in the
    // third image because position 1 is missing.
    s.popups.shookCard->UpdateData({Face(7, 0), Face(7, 2), Face(7, 3)});
    EXPECT_EQ(s.popups.shookCard->cardSlots[2]->sprite(), Face(7, 3));
    s.popups.otherWaiting->UpdateData("상대방이 가져갈 카드를 고르고 있습니다...", false);
    EXPECT_EQ(s.popups.otherWaiting->descText->text(), "상대방이 가져갈 카드를 고르고 있습니다...");
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0);
}

TEST(AnnouncementPopups, AShowAfterTheLastHideStartsTheWaitAgain) {
    PopupsScene s;
    s.popups.chongTong->UpdateData({Face(3, 0), Face(3, 1), Face(3, 2), Face(3, 3)}, false);
    // The data is set once, before the loop. The second round must run the full 2 s again, so
    // neither a used-up timer nor the missing UpdateData may shorten it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(s.ShowAndWait("ChongTongPopup"));
        EXPECT_NEAR(s.StepWhileShowing("ChongTongPopup"), 2.0, 3.0 / 64);
        s.h.StepSeconds(0.5);
    }
}

TEST(AnnouncementPopups, TheNewOpponentCoverWaitsForTheController) {
    PopupsScene s;
    ASSERT_TRUE(s.ShowAndWait("AiComeWaitingPopup"));
    s.h.PressBackKey();
    // Far longer than the time of any popup above, so a timer left running in this one would show.
    // Only the hide request below may end it.
    s.h.StepSeconds(30.0);
    EXPECT_TRUE(s.Showing("AiComeWaitingPopup"));
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("AiComeWaitingPopup", 0);
    EXPECT_TRUE(s.h.StepUntil([&] { return !s.Showing("AiComeWaitingPopup"); }, 10));
    // Unlike the other announcements, the cover must open and close without a sound.
    EXPECT_TRUE(s.PlayedSounds().empty());
}

}  // namespace
