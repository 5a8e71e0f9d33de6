// The popup queue's timelines on the virtual clock (1/64 s a frame). Each case is a list of calls made
// before a given frame and the timeline that follows: the frames at which the list of showing popups
// changes (a popup counts as shown from the frame it joins the list), the popups' notices and the
// queue's log lines. Frame 0 is the frame after which the manager was set up; every popup fades in and
// out over 0.25 s (16 frames) unless a case says otherwise.
//
// How the frames come about: the processing routine looks at the queue once per frame; an action it
// takes waits its delay first (a delay of 0 still lasts one frame), then runs; after an action it waits
// one more frame before it looks again. A show with no movement ends in the frame it starts; a hide
// with no movement lasts its hiding time.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/ui/PopupTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using DEZoveDaz::UI::PopupBase;
using DEZoveDaz::UI::PopupHideTransitionType;
using DEZoveDaz::UI::PopupShowTransitionType;
using ZIDer::Popup::PopupManager2;

struct Call {
    int frame;  // made after this many frames
    std::string what;
    std::function<void(PopupManager2&)> run;
};
Call Show(int f, std::string n, float delay = 0) {
    return {f, "show " + n, [n, delay](PopupManager2& m) { m.ShowPopup(n, delay); }};
}
Call Hide(int f, std::string n) {
    return {f, "hide " + n, [n](PopupManager2& m) { m.HidePopup(n, 0); }};
}
Call Pop(int f) {
    return {f, "pop", [](PopupManager2& m) { m.PopHidePopup(0); }};
}
Call Wait(int f, std::string n, float delay = 0) {
    return {f, "wait " + n, [n, delay](PopupManager2& m) { m.AddWaitingPopupQueue(n, delay); }};
}
Call Insert(int f, std::string n, int index) {
    return {f, "insert " + n, [n, index](PopupManager2& m) { m.InsertWaitingPopupQueue(n, index, 0); }};
}
Call Stack(int f, std::string n) {
    return {f, "stack " + n, [n](PopupManager2& m) { m.AddLastPopupStack(n, 0); }};
}

struct Transition {
    PopupShowTransitionType show = PopupShowTransitionType::None;
    PopupHideTransitionType hide = PopupHideTransitionType::None;
};

struct TimelineCase {
    const char* name;
    std::vector<Call> calls;
    std::vector<std::string> timeline;
    int frames = 40;
    std::map<std::string, Transition> transitions = {};
    bool onlyOne = true;
};

// clang-format off
const TimelineCase kTimelines[] = {
    {"ShowWithoutMovementCountsAsShownInItsFirstFrame",
     {Show(0, "A")},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]"}},
    {"ADelayIsWaitedBeforeTheAction",
     {Show(0, "A", 0.25f)},
     {"17 A:ShowWill", "17 A:ShowDone", "17 list=[A]"}},
    {"ScaleUpCountsAsShownWhenItsMovementHasEnded",
     {Show(0, "A")},
     {"2 A:ShowWill", "18 A:ShowDone", "18 list=[A]"},
     40,
     {{"A", {PopupShowTransitionType::ScaleUp, PopupHideTransitionType::None}}}},
    {"HideLeavesTheListFirstAndThenRunsItsTransition",
     {Show(0, "A"), Hide(0, "A"), Show(0, "B")},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 list=[]", "4 A:HideWill", "20 A:Hidden",
      "22 B:ShowWill", "22 B:ShowDone", "22 list=[B]"}},
    {"OnlyOnePopupCoversTheTopAndPopHideReopensIt",
     {Show(0, "A"), Show(0, "B"), Pop(0)},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 B:ShowWill", "4 A:TemporarilyHidden", "4 B:ShowDone",
      "4 list=[A,B]", "6 list=[A]", "6 B:HideWill", "22 B:Hidden", "22 A:SetGoodsArea", "22 A:ReOpened"}},
    {"AReopenOfAMovingPopupEndsAtOnceWithoutShowDone",
     {Show(0, "A"), Show(0, "B"), Pop(0)},
     {"2 A:ShowWill", "18 A:ShowDone", "18 list=[A]", "20 B:ShowWill", "20 A:TemporarilyHidden",
      "20 B:ShowDone", "20 list=[A,B]", "22 list=[A]", "22 A:SetGoodsArea", "22 A:ReOpened", "22 B:HideWill",
      "38 B:Hidden"},
     40,
     {{"A", {PopupShowTransitionType::ScaleUp, PopupHideTransitionType::None}}}},
    {"HidingTheTopWhileAnotherActionWaitsReopensNothing",
     {Show(0, "A"), Show(0, "B"), Hide(0, "B"), Show(0, "C")},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 B:ShowWill", "4 A:TemporarilyHidden", "4 B:ShowDone",
      "4 list=[A,B]", "6 list=[A]", "6 B:HideWill", "22 B:Hidden", "24 C:ShowWill", "24 A:TemporarilyHidden",
      "24 C:ShowDone", "24 list=[A,C]"}},
    {"WithoutOnlyOnePopupTheCoveredPopupStaysVisible",
     {Show(0, "A"), Show(0, "B"), Pop(0)},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 B:ShowWill", "4 B:ShowDone", "4 list=[A,B]",
      "6 list=[A]", "6 B:HideWill", "22 B:Hidden"},
     40,
     {},
     false},
    {"ShowingAShowingPopupAgainIsAnOverlap",
     {Show(0, "A"), Show(0, "A")},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 log: Popup is overlap.. popup: A"}},
    {"ShowingTwiceInOneFrameBeforeTheFirstHasShownIsAnOverlapToo",
     {Show(0, "A"), Show(1, "A")},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 log: Popup is overlap.. popup: A"}},
    {"HidingAPopupThatIsNotShowingChangesNothing",
     {Hide(0, "X"), Show(0, "A")},
     {"2 log: It Is not have in ShowingPopupList / name: X", "4 A:ShowWill", "4 A:ShowDone",
      "4 list=[A]"}},
    {"AnUnregisteredNameIsDroppedAndTheQueueGoesOn",
     {Show(0, "Nope"), Show(0, "A"), Pop(0), Show(0, "Nope")},
     {"2 log: PopupManager2: no popup is registered under the name \"Nope\"; the show is dropped",
      "4 A:ShowWill", "4 A:ShowDone", "4 list=[A]", "6 list=[]", "6 A:HideWill", "22 A:Hidden",
      "24 log: PopupManager2: no popup is registered under the name \"Nope\"; the show is dropped"}},
    {"TheWaitingListOpensTheNextOnlyWhenNothingShows",
     {Wait(0, "A"), Wait(0, "B"), Hide(10, "A")},
     {"3 A:ShowWill", "3 A:ShowDone", "3 list=[A]", "12 list=[]", "12 A:HideWill", "28 A:Hidden",
      "31 B:ShowWill", "31 B:ShowDone", "31 list=[B]"}},
    {"AWaitingPopupWaitsForTheQueuedActionsToo",
     {Show(0, "A"), Wait(0, "B"), Pop(0)},
     {"2 A:ShowWill", "2 A:ShowDone", "2 list=[A]", "4 list=[]", "4 A:HideWill", "20 A:Hidden",
      "23 B:ShowWill", "23 B:ShowDone", "23 list=[B]"}},
    {"InsertionsAreClampedToTheWaitingList",
     {Wait(0, "A"), Insert(0, "B", -5), Insert(0, "C", 99), Pop(4), Pop(24)},
     {"3 B:ShowWill", "3 B:ShowDone", "3 list=[B]", "6 list=[]", "6 B:HideWill", "22 B:Hidden",
      "25 A:ShowWill", "25 A:ShowDone", "25 list=[A]", "27 list=[]", "27 A:HideWill", "43 A:Hidden",
      "46 C:ShowWill", "46 C:ShowDone", "46 list=[C]"},
     50},
    {"AStackedNameKeepsTheWaitingListClosedUntilItIsHidden",
     {Stack(0, "A"), Wait(0, "B"), Stack(0, "Nope"), Hide(8, "A")},
     {"log: PopupManager2: no popup is registered under the name \"Nope\"; it is not put on the stack",
      "10 list=[]", "10 A:HideWill", "26 A:Hidden", "29 B:ShowWill", "29 B:ShowDone", "29 list=[B]"}},
};
// clang-format on

class PopupQueueTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(PopupQueueTimeline, Runs) {
    const TimelineCase& c = GetParam();
    ZanpoTest::LogCapture capture;
    PopupTest::PopupScene s;
    Transform& root = s.BuildCanvas();
    for (const char* n : {"A", "B", "C"}) {
        PopupTest::LoggedPopup& p = s.AddPopup(root, n);
        if (const auto it = c.transitions.find(n); it != c.transitions.end()) {
            p.popupShowType = it->second.show;
            p.popupHideType = it->second.hide;
        }
    }
    s.h.Step(8);  // the scene has run a while; the popup canvas has its size
    PopupManager2& m = s.StartManager(root, c.onlyOne);
    std::size_t seenLog = 0;
    auto collectLog = [&] {
        for (; seenLog < capture.Lines().size(); ++seenLog) {
            const std::string& text = capture.Lines()[seenLog].text;
            if (text.rfind("[singleton]", 0) == 0) {
                continue;
            }
            const std::uint64_t frame = s.w.Time().FrameCount() - s.frameZero;
            s.log.push_back((frame == 0 ? std::string() : std::to_string(frame) + " ") + "log: " + text);
        }
    };
    for (int frame = 0; frame <= c.frames; ++frame) {
        for (const Call& call : c.calls) {
            if (call.frame == frame) {
                call.run(m);
            }
        }
        collectLog();
        s.h.Step();
        collectLog();
    }
    EXPECT_EQ(s.log, c.timeline);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupQueueTimeline, ::testing::ValuesIn(kTimelines),
                         [](const ::testing::TestParamInfo<TimelineCase>& param) {
                             return param.param.name;
                         });

}  // namespace
