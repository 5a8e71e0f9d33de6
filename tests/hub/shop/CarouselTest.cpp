// The offer carousel through its real pages, headers, pager and buttons: the pages a player is offered,
// swipes and header presses snapping the pager, a grant and where the carousel comes back, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"

namespace {

using ShopTest::ShopScene;
using Velk::Popup::StartEventPopup;
using ZIDer::Popup::PopupManager2;

// Copies the names in queue order, the next popup to open first, so a test can compare the whole
// order.
std::vector<std::string> WaitingNames() {
    std::vector<std::string> names;
    for (const auto& a : PopupManager2::Instance()->waitingPopupQueue)
        names.push_back(a.popupName);
    return names;
}

// A swipe across the pages by dx screen pixels.
void Swipe(ShopScene& s, float dx) {
    // The drag starts at the pager's centre and moves in four equal parts at a constant height,
    // each event in a frame of its own. The last 0.4 seconds let the pager finish its snap before
    // the caller looks at positions.
    StartEventPopup& c = *s.popups.startEvent;
    const Runtime::Vector2 start = c.pager->gameObject().rectTransform()->WorldRect().Center();
    auto& input = s.w.Input();
    input.Queue({Runtime::InputEvent::Kind::PointerDown, Runtime::KeyCode::None, start});
    s.h.Step();
    for (int i = 1; i <= 4; ++i) {
        input.Queue({Runtime::InputEvent::Kind::PointerMove,
                     Runtime::KeyCode::None,
                     {start.x + dx * i / 4, start.y}});
        s.h.Step();
    }
    input.Queue({Runtime::InputEvent::Kind::PointerUp, Runtime::KeyCode::None, {start.x + dx, start.y}});
    s.h.Step();
    s.h.StepSeconds(0.4);
}

// Gives the index of the first selected header, or -1 when none is selected, which no expected
// page can equal.
int SelectedHeader(const StartEventPopup& c) {
    for (std::size_t i = 0; i < c.Headers().size(); ++i) {
        if (c.Headers()[i]->IsSelected())
            return static_cast<int>(i);
    }
    return -1;
}

// The numbers are event ids, not positions. Page 2, the insurance, is dropped while an insurance
// runs. Page 3 gives way to page 4 once pack 0 is subscribed. Page 5 needs both Android and a
// signed-in player, so the guest and the desktop player go without it.
TEST(Carousel, ThePagesFollowWhatThePlayerHas) {
    struct Case {
        const char* who;
        bool android;
        Zanpo::LoginType login;
        bool subscriptionOfPack0;
        bool insuranceRuns;
        std::vector<int> pages;
    } cases[] = {
        {"new player on Android, signed in", true, Zanpo::LoginType::Federation, false, false, {0, 2, 3, 5}},
        {"guest on Android", true, Zanpo::LoginType::Guest, false, false, {0, 2, 3}},
        {"desktop, pack 0 running", false, Zanpo::LoginType::Federation, true, false, {0, 2, 4}},
        {"desktop, insured", false, Zanpo::LoginType::Guest, false, true, {0, 3}},
    };
    // The platform flag and the login type are globals that outlive each scene. The flag's value
    // is kept here, and both are put back at the end of every round so that later tests don't
    // inherit them.
    const bool buildsFlag = Zanpo::ZanpoGlobalValue::IsAndroidOrEditor;
    for (const Case& c : cases) {
        ShopScene s;
        Zanpo::ZanpoGlobalValue::IsAndroidOrEditor = c.android;
        Zanpo::ZanpoGlobalValue::loginType = c.login;
        if (c.subscriptionOfPack0) {
            Data::MoneySubscribeData sub;
            sub.moneyIndex = 0;
            s.user->moneySubscribeDataList.push_back(sub);
        }
        if (c.insuranceRuns)
            s.user->insuranceData.endInsuranceTime = DEZoveDaz::Util::DateTime(2024, 6, 2, 0, 0, 0);
        // The filter is called directly with the tables, without showing the popup.
        const auto resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
        EXPECT_EQ(StartEventPopup::FilteredEventData(*resources), c.pages) << c.who;
        Zanpo::ZanpoGlobalValue::IsAndroidOrEditor = buildsFlag;
        Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
    }
}

TEST(Carousel, SwipesAndHeadersSnapThePagerAndSuccessiveShowsRotate) {
    ShopScene s;
    StartEventPopup& c = *s.popups.startEvent;
    ASSERT_TRUE(s.ShowAndWait(StartEventPopup::kName));
    ASSERT_EQ(c.EventDataList(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(c.CurIndex(), 0);
    // The save already holds the page for the next show, one after the page just opened.
    EXPECT_EQ(s.user->curShowIndex.val, 1);
    const float pageWidth = c.contentRoot->AsRect()->GetChild(0)->AsRect()->GetRect().width;

    struct Step {
        // Each swipe starts on the page where the last one ended. 100 pixels turn the page and 99
        // don't; 60 snap back to page 1. A left swipe on the last page, the second -300, stays
        // there.
        float dx;
        int page;
    } steps[] = {{-99, 0}, {-100, 1}, {-300, 2}, {-300, 2}, {100, 1}, {60, 1}};
    for (const Step& step : steps) {
        Swipe(s, step.dx);
        EXPECT_EQ(c.CurIndex(), step.page) << step.dx;
        EXPECT_EQ(c.pager->CurrentIndex(), step.page) << step.dx;
        EXPECT_EQ(SelectedHeader(c), step.page) << step.dx;
        // The content moves left by one page width per page, so page 2 rests at -2 x pageWidth.
        EXPECT_FLOAT_EQ(c.contentRoot->AsRect()->AnchoredPosition().x, -pageWidth * step.page) << step.dx;
    }
    ASSERT_TRUE(s.TapObject(c.Headers()[0].Get()));
    s.h.StepSeconds(0.4);
    EXPECT_EQ(c.CurIndex(), 0);
    EXPECT_FLOAT_EQ(c.contentRoot->AsRect()->AnchoredPosition().x, 0.0f);

    // The next shows open the next pages, then the first again.
    for (const int expected : {1, 2, 0}) {
        c.OnPressedCloseButton();  // on page 0 of 3: the confirmation first
        EXPECT_TRUE(c.reCheckSection->IsEnable);
        c.OnPressedCloseButton();
        s.Front();
        EXPECT_FALSE(s.popups.startEvent->IsShown);
        ASSERT_TRUE(s.ShowAndWait(StartEventPopup::kName));
        EXPECT_EQ(c.CurIndex(), expected);
        EXPECT_FLOAT_EQ(c.contentRoot->AsRect()->AnchoredPosition().x, -pageWidth * expected);
        if (expected != 0) {
            // close from the page shown: the last page closes at once
            if (expected == 2) {
                // One press is enough on the last page. The show after it wraps round to page 0,
                // and the loop ends there.
                c.OnPressedCloseButton();
                s.Front();
                EXPECT_FALSE(c.IsShown);
                ASSERT_TRUE(s.ShowAndWait(StartEventPopup::kName));
                EXPECT_EQ(c.CurIndex(), 0);
                break;
            }
            // Returns to page 0 so that the next round meets the confirmation again.
            ASSERT_TRUE(s.TapObject(c.Headers()[0].Get()));
            s.h.StepSeconds(0.4);
        }
    }
}

TEST(Carousel, AGrantIsCreditedOnceAndTheCarouselComesBackWithoutIt) {
    ShopScene s;
    StartEventPopup& c = *s.popups.startEvent;
    ASSERT_TRUE(s.ShowAndWait(StartEventPopup::kName));
    // The daily gift is already waiting, which lets the test see that the rewards and the
    // returning carousel are queued ahead of it.
    PopupManager2::Instance()->AddWaitingPopupQueue(StartEventPopup::kDailyGiftPopup, 0.0f);
    ASSERT_EQ(c.CurIndex(), 0);
    ZanpoTest::LogCapture log;
    // The position is taken before the first tap, because the grant replaces the page and its
    // button. The second tap must land on the same spot of the screen.
    const Runtime::Vector2 button =
        c.Contents()[0]->buyButton->gameObject().rectTransform()->WorldRect().Center();
    s.h.TapAt(button);
    s.h.TapAt(button);  // a second press the next frame, on the page that took the starter's place
    // The second press is refused with exactly one log line, so nothing is bought from the page
    // that moved in.
    EXPECT_EQ(log.Count("is ignored: the popup is not in front or a popup is on its way", false), 1)
        << log.Joined();
    EXPECT_EQ(WaitingNames(),
              (std::vector<std::string>{"RewardGemPopup", "StartEventPopup", "DailyGiftPopup"}));
    EXPECT_EQ(s.Front(), "RewardCoinPopup");
    EXPECT_EQ(s.rewards, (std::vector<std::string>{"coin 9억4000만냥", "gem 10 of pack 0"}));
    const Data::UserData saved = s.Saved();
    EXPECT_EQ(saved.diamond.val, 10);
    // 30만 at the start plus 9억4000만 (94,000만) makes 94,030만.
    EXPECT_EQ(*saved.gameMoney, ShopTest::Man(94030));
    // The bought starter, page 0, is gone, and page 1 has taken its place at the front.
    EXPECT_EQ(c.EventDataList(), (std::vector<int>{1, 2, 3}));

    s.CloseFront();  // the coin reward; the gem reward follows, then the carousel
    EXPECT_EQ(s.Front(), "RewardGemPopup");
    s.CloseFront();
    EXPECT_EQ(s.Front(), "StartEventPopup");
    EXPECT_EQ(c.Contents().size(), 3u);
    EXPECT_EQ(c.Headers()[0]->headerText->text(), "스페셜 프로모션");

    // The insurance page's grant: with only daily gifts waiting the carousel comes back first.
    PopupManager2::Instance()->waitingPopupQueue.clear();
    PopupManager2::Instance()->AddWaitingPopupQueue(StartEventPopup::kDailyGiftPopup, 0.0f);
    // The list is now 1, 2, 3, so index 1 is page 2, the insurance. The pager must come to rest
    // before its button is pressed.
    ASSERT_TRUE(s.TapObject(c.Headers()[1].Get()));
    s.h.StepSeconds(0.4);
    ASSERT_TRUE(s.TapObject(c.Contents()[1]->buyButton.Get()));
    EXPECT_EQ(WaitingNames(), (std::vector<std::string>{"StartEventPopup", "DailyGiftPopup"}));
    EXPECT_EQ(s.Front(), "RewardItemPopup");
    EXPECT_EQ(s.rewards.back(), "item 잔포벨크 올인 보험! / 올인 보험 30일 icon 0");
    // Thirty days from 1 June 2024, 10:00, is 1 July at the same hour. With the insurance running,
    // page 2 drops out of the list.
    EXPECT_EQ(s.Saved().insuranceData.endInsuranceTime, DEZoveDaz::Util::DateTime(2024, 7, 1, 10, 0, 0));
    EXPECT_EQ(c.EventDataList(), (std::vector<int>{1, 3}));
}

}  // namespace
