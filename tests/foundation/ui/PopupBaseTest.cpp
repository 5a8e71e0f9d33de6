// The popup base on its own: its layout checks, its six show and hide transitions, re-opens and
// temporary hides, and what happens to popups that go away while the queue works on them.
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "foundation/ui/LoadingPopup.h"
#include "foundation/ui/PopupTestSupport.h"
#include "support/Golden.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using DEZoveDaz::UI::CanvasRootObject;
using DEZoveDaz::UI::PopupBase;
using DEZoveDaz::UI::PopupHideTransitionType;
using DEZoveDaz::UI::PopupShowTransitionType;
using PopupTest::LoggedPopup;
using ZanpoTest::LogCapture;
using ZIDer::Popup::PopupManager2;

// A popup whose custom transitions wait a tenth of a second.
class CustomPopup : public LoggedPopup {
public:
    // 0.1 s is 6.4 frames, so both waits end in the 7th frame, as the tables below expect. Neither
    // touches the panel: what moves or fades in a custom case comes from the base.
    Routine ShowPopupCustom() override { return Wait(0.1f); }
    Routine HidePopupCustom() override { return Wait(0.1f); }

private:
    Routine Wait(float seconds) { co_await WaitSeconds(seconds); }
};

class PopupBaseTest : public ::testing::Test {
protected:
    PopupTest::PopupScene s;
    Transform& root = s.BuildCanvas();

    // Builds a popup and brings it to its prepared, hidden state without a manager. Its times of
    // 0.25 s are 16 frames each. The canvas size must have been read before a slide can start,
    // hence the four frames after PreInit (0.05 s is 3.2 frames). Frame zero is set last, so
    // logged frames count from the end of the latest call.
    template <class T = LoggedPopup>
    T& Prepared(const std::string& name, DEZoveDaz::UI::PopupLayoutOptions options = {}) {
        T& p = DEZoveDaz::UI::BuildPopup<T>(s.w, root, options, name);
        p.log = &s.log;
        p.frameZero = &s.frameZero;
        p.showingTime = 0.25f;
        p.hidingTime = 0.25f;
        s.h.Step();
        p.PreInit(*root.AsRect(), 0.2f);
        s.h.Step(4);  // the canvas size is read 0.05 s after PreInit
        s.frameZero = s.w.Time().FrameCount();
        return p;
    }
    static Transform& Panel(PopupBase& p) { return *p._popupTrs; }
    static float PanelAlpha(PopupBase& p) { return p._popupRoot->canvasGroup->alpha(); }
};

TEST_F(PopupBaseTest, PreInitHidesThePanelAndSwitchesTheDimmingOff) {
    LoggedPopup& p = Prepared("A");
    EXPECT_TRUE(p.IsPrepared());
    EXPECT_FALSE(p.IsShown);
    EXPECT_EQ(PanelAlpha(p), 0.0f);
    EXPECT_FALSE(p._popupRoot->canvasGroup->blocksRaycasts());
    EXPECT_FALSE(p._dimmingImg->enabled());
    EXPECT_EQ(p._screenSize, (Vector2{1920, 1080}));
    EXPECT_EQ(p._dimmingTime, 0.2f);
}

// The flags from panel to dimmingImage say what the test builds; dimmingHave is what the popup
// asks for. A missing dimming is therefore an error in one case and fine in another.
struct LayoutCase {
    const char* name;
    bool panel, panelRoot, dimming, dimmingImage, dimmingHave;
    const char* error;  // nullptr: prepared
};

class PopupLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PopupLayoutTest, PreInitChecksTheLayoutOnceAndAnIncompletePopupIsNeverShown) {
    const LayoutCase& c = GetParam();
    LogCapture capture;
    PopupTest::PopupScene s;
    Transform& root = s.BuildCanvas();
    GameObject& object = s.w.CreateUiObject("P", &root);
    auto& popup = object.AddComponent<LoggedPopup>();
    popup.dimmingHave = c.dimmingHave;
    if (c.panel) {
        GameObject& panel = s.w.CreateUiObject("Popup", &object.transform());
        panel.AddComponent<CanvasGroup>();
        if (c.panelRoot) {
            panel.AddComponent<CanvasRootObject>();
        }
    }
    if (c.dimming) {
        GameObject& dimming = s.w.CreateUiObject("Dimming", &object.transform());
        if (c.dimmingImage) {
            dimming.AddComponent<Image>();
        }
    }
    // Prepared is not used here: starting the manager has to run the popup's PreInit. The object's
    // name "P" is the name it is shown under.
    PopupManager2& m = s.StartManager(root);
    EXPECT_EQ(popup.IsPrepared(), c.error == nullptr);
    EXPECT_EQ(capture.Count(c.error != nullptr ? c.error : "no error line"), c.error != nullptr ? 1 : 0);
    m.ShowPopup("P", 0);
    s.h.Step(20);
    EXPECT_EQ(m.showingPopupList.empty(), c.error != nullptr);
    EXPECT_EQ(popup.IsShown, c.error == nullptr);
}

// Each failing case leaves out one part of the layout. NoPanel clears panelRoot as well, since
// that component sits on the panel.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupLayoutTest,
    ::testing::Values(LayoutCase{"Complete", true, true, true, true, true, nullptr},
                      LayoutCase{"NoDimmingWanted", true, true, false, false, false, nullptr},
                      LayoutCase{"NoPanel", false, false, true, true, true, "Popup is not exist! name: P"},
                      LayoutCase{"PanelWithoutCanvasRoot", true, false, true, true, true,
                                 "Popup is not have CanvasRootObject.. name: P"},
                      LayoutCase{"NoDimming", true, true, false, false, true,
                                 "Dimming is not exist! name: P"},
                      LayoutCase{"DimmingWithoutImage", true, true, true, false, true,
                                 "Dimming's Image is not exist! name: P"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// Start values hold right after the call, end values 40 frames later. A movement is done at frame
// 17: 16 frames for its 0.25 s and one more. None is done at frame 0, while its alpha has yet to
// rise from 0 to 1. Slides start one canvas height or width away (1080 or 1920) and end at the
// origin, not at (40, 25).
struct ShowCase {
    PopupShowTransitionType type;
    Vector3 startPosition;
    Vector3 startScale;
    float startAlpha;
    int showDoneFrame;  // frames after the start
    Vector3 endPosition;
    float endAlpha;  // a custom transition fades nothing by itself
};

// The panel sits at (40, 25) in the scene; every show first puts it back there.
// clang-format off
const ShowCase kShows[] = {
    {PopupShowTransitionType::None, {40, 25, 0}, {1, 1, 1}, 0.0f, 0, {40, 25, 0}, 1.0f},
    {PopupShowTransitionType::ScaleUp, {40, 25, 0}, {0.5f, 0.5f, 0}, 0.5f, 17, {40, 25, 0}, 1.0f},
    {PopupShowTransitionType::Up, {0, -1080, 0}, {1, 1, 1}, 0.5f, 17, {0, 0, 0}, 1.0f},
    {PopupShowTransitionType::Down, {0, 1080, 0}, {1, 1, 1}, 0.5f, 17, {0, 0, 0}, 1.0f},
    {PopupShowTransitionType::Left, {-1920, 0, 0}, {1, 1, 1}, 0.5f, 17, {0, 0, 0}, 1.0f},
    {PopupShowTransitionType::Right, {1920, 0, 0}, {1, 1, 1}, 0.5f, 17, {0, 0, 0}, 1.0f},
    {PopupShowTransitionType::Custom, {40, 25, 0}, {1, 1, 1}, 0.0f, 7, {40, 25, 0}, 0.0f},
};
// clang-format on

TEST_F(PopupBaseTest, EveryShowTransitionStartsWhereItShouldAndCallsShowDoneWhenItHasEnded) {
    for (const ShowCase& c : kShows) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CustomPopup& p = Prepared<CustomPopup>("P" + std::to_string(static_cast<int>(c.type)));
        Panel(p).AsRect()->SetAnchoredPosition({40, 25});
        p._oriLocalPos = {40, 25};
        p.popupShowType = c.type;
        // A left-over scale the show has to replace: ScaleUp must start at 0.5 and the other types
        // at 1, not at 2.
        Panel(p).SetLocalScale({2, 2, 2});
        s.log.clear();
        // StartRoutine runs the routine up to its first wait at once, so the start state can be
        // checked before a frame passes. The manager is not involved, which is why the log holds
        // ShowDone but no ShowWill.
        p.StartRoutine(p.ShowPopup(false));
        EXPECT_EQ(Panel(p).LocalPosition(), c.startPosition);
        EXPECT_EQ(Panel(p).LocalScale(), c.startScale);
        EXPECT_EQ(PanelAlpha(p), c.startAlpha);
        EXPECT_TRUE(p._dimmingImg->enabled());
        EXPECT_EQ(p.transform().GetSiblingIndex(), root.ChildCount() - 1);
        s.h.Step(40);
        EXPECT_EQ(s.log,
                  (std::vector<std::string>{std::to_string(c.showDoneFrame) + " " + p.name() + ":ShowDone"}));
        EXPECT_TRUE(p.IsShown);
        EXPECT_EQ(Panel(p).LocalPosition(), c.endPosition);
        EXPECT_EQ(Panel(p).LocalScale(), Vector3::One());
        EXPECT_EQ(PanelAlpha(p), c.endAlpha);
    }
}

// Frames count from the start of the hide: 16 for None, which waits out its hiding time, 17 with a
// movement and 7 for the custom wait. The panel is expected to stay where the movement left it.
struct HideCase {
    PopupHideTransitionType type;
    int hiddenFrame;
    Vector3 endPosition;
    Vector3 endScale;
};

// clang-format off
const HideCase kHides[] = {
    {PopupHideTransitionType::None, 16, {0, 0, 0}, {1, 1, 1}},
    {PopupHideTransitionType::ScaleDown, 17, {0, 0, 0}, {0, 0, 0}},
    {PopupHideTransitionType::Up, 17, {0, 1080, 0}, {1, 1, 1}},
    {PopupHideTransitionType::Down, 17, {0, -1080, 0}, {1, 1, 1}},
    {PopupHideTransitionType::Left, 17, {-1920, 0, 0}, {1, 1, 1}},
    {PopupHideTransitionType::Right, 17, {1920, 0, 0}, {1, 1, 1}},
    {PopupHideTransitionType::Custom, 7, {0, 0, 0}, {1, 1, 1}},
};
// clang-format on

TEST_F(PopupBaseTest, EveryHideTransitionFadesOutSwitchesTheDimmingOffAndEndsWithItsMovement) {
    for (const HideCase& c : kHides) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CustomPopup& p = Prepared<CustomPopup>("P" + std::to_string(static_cast<int>(c.type)));
        p.popupHideType = c.type;
        p.StartRoutine(p.ShowPopup(false));
        // 20 frames complete the 16-frame fade-in, so the hide starts from a fully visible panel.
        s.h.Step(20);
        s.frameZero = s.w.Time().FrameCount();
        s.log.clear();
        p.StartRoutine(p.HidePopup(false));
        EXPECT_FALSE(p.IsShown);
        EXPECT_FALSE(p._dimmingImg->enabled());
        s.h.Step(40);
        EXPECT_EQ(s.log,
                  (std::vector<std::string>{std::to_string(c.hiddenFrame) + " " + p.name() + ":Hidden"}));
        EXPECT_EQ(Panel(p).LocalPosition(), c.endPosition);
        EXPECT_EQ(Panel(p).LocalScale(), c.endScale);
        // This holds for the custom type too, although its routine just waits: the base fades a
        // custom hide out but does not fade a custom show in.
        EXPECT_EQ(PanelAlpha(p), 0.0f);
    }
}

// With None, a re-open waits showingTime, 16 frames, before the popup counts as shown; with
// ScaleUp it is finished within the starting call. So Scaling logs first although Still was
// started first.
TEST_F(PopupBaseTest, AReopenWaitsTheShowingTimeOnlyWithoutMovement) {
    LoggedPopup& still = Prepared("Still");
    LoggedPopup& scaling = Prepared("Scaling");
    scaling.popupShowType = PopupShowTransitionType::ScaleUp;
    s.log.clear();
    still.StartRoutine(still.ShowPopup(true));
    scaling.StartRoutine(scaling.ShowPopup(true));
    EXPECT_EQ(s.log, (std::vector<std::string>{"0 Scaling:SetGoodsArea", "0 Scaling:ReOpened"}));
    EXPECT_TRUE(scaling.IsShown);
    EXPECT_FALSE(still.IsShown);
    s.h.Step(16);
    EXPECT_EQ(s.log.back(), "16 Still:ReOpened");
    EXPECT_TRUE(still.IsShown);
}

// The Right hide type would end at x = 1920. The panel staying at 0 shows that a temporary hide
// leaves the movement out and fades over the 16 frames of hidingTime, while the notice and IsShown
// do not wait for the fade.
TEST_F(PopupBaseTest, ATemporaryHideLeavesThePanelWhereItIsAndEndsAtOnce) {
    LoggedPopup& p = Prepared("A");
    p.popupShowType = PopupShowTransitionType::Left;
    p.popupHideType = PopupHideTransitionType::Right;
    p.StartRoutine(p.ShowPopup(false));
    s.h.Step(20);
    s.frameZero = s.w.Time().FrameCount();
    s.log.clear();
    p.BeginTemporaryHide();
    EXPECT_EQ(s.log, (std::vector<std::string>{"0 A:TemporarilyHidden"}));
    EXPECT_FALSE(p.IsShown);
    EXPECT_FALSE(p._dimmingImg->enabled());
    s.h.Step(8);
    EXPECT_GT(PanelAlpha(p), 0.0f);
    s.h.Step(8);
    EXPECT_EQ(PanelAlpha(p), 0.0f);
    EXPECT_EQ(Panel(p).LocalPosition(), (Vector3{0, 0, 0}));
}

// A's re-open starts together with B's hide, at about frame 8, and would finish 32 frames later.
// B's hide takes just 4 frames (0.05 s), so the queue is free to take A's hide inside that wait.
// The hide must end the re-open, or A would count as shown while it is off the list.
TEST_F(PopupBaseTest, APopupHiddenWhileItIsBeingReopenedStaysHidden) {
    LoggedPopup& a = Prepared("A");
    LoggedPopup& b = Prepared("B");
    a.showingTime = 0.5f;  // its re-open waits half a second
    b.hidingTime = 0.05f;
    PopupManager2& m = s.StartManager(root);
    m.ShowPopup("A", 0);
    m.ShowPopup("B", 0);
    s.h.Step(6);
    m.PopHidePopup(0);
    s.h.Step(12);  // B is gone, A's re-open still waits
    ASSERT_EQ(m.showingPopupList, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(a.IsShown);
    m.HidePopup("A", 0);
    s.h.Step(60);
    EXPECT_FALSE(a.IsShown);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), s.log.back()), 1);
    EXPECT_TRUE(std::none_of(s.log.begin(), s.log.end(),
                             [](const std::string& l) { return l.find("ReOpened") != std::string::npos; }));
    EXPECT_EQ(PanelAlpha(a), 0.0f);
}

// Typed calls find the popup by its class and return it before the queue has run. An unregistered
// class gives null, yet its show is still queued: two shows are pending, while the waiting popup
// sits in its own list.
TEST_F(PopupBaseTest, TypedShowsReturnThePopupOrNothing) {
    class RewardCoinPopup : public LoggedPopup {};
    auto& reward = DEZoveDaz::UI::BuildPopup<RewardCoinPopup>(s.w, root);
    PopupManager2& m = s.StartManager(root);
    EXPECT_EQ(m.ShowPopup<RewardCoinPopup>(0), &reward);
    EXPECT_EQ(m.AddWaitingPopupQueue<RewardCoinPopup>(0), &reward);
    EXPECT_EQ(m.ShowPopup<CustomPopup>(0), nullptr);
    EXPECT_EQ(m.PendingActions().size(), 2u);
    EXPECT_EQ(m.waitingPopupQueue.size(), 1u);
}

TEST_F(PopupBaseTest, APopupThatGoesAwayDuringItsShowDoesNotStopTheQueue) {
    LogCapture capture;
    LoggedPopup& a = Prepared("A");
    Prepared("B");
    a.popupShowType = PopupShowTransitionType::ScaleUp;
    PopupManager2& m = s.StartManager(root);
    m.ShowPopup("A", 0);
    m.ShowPopup("B", 0);
    // A's ScaleUp runs from frame 2 to frame 18, so it is destroyed in mid-movement and its
    // ShowDone cannot come. The queue has to notice that and go on to B.
    s.h.Step(6);
    Destroy(a.gameObject());
    ASSERT_TRUE(s.h.StepUntil([&] { return m.showingPopupList == std::vector<std::string>{"B"}; }, 10));
    EXPECT_EQ(
        capture.Count("PopupManager2: the popup of \"A\" went away during its transition; the queue goes on"),
        1);
    EXPECT_EQ(m.Find("A"), nullptr);
}

TEST_F(PopupBaseTest, ASceneChangeLetsGoOfItsPopupsAndTheNextSceneReplacesThem) {
    LogCapture capture;
    // Runs when the scene is loaded, so it captures the fixture and builds a fresh canvas with C
    // as its one popup.
    s.w.Scenes().Register("Next", [this] {
        Transform& next = s.BuildCanvas();
        s.AddPopup(next, "C");
    });
    Prepared("A");
    PopupManager2& m = s.StartManager(root);
    m.ShowPopup("A", 0);
    m.AddWaitingPopupQueue("B", 0);
    s.h.Step(4);
    const Ref<PopupBase> a(m.Find("A"));
    ASSERT_TRUE(a);
    s.h.LoadScene("Next");
    EXPECT_TRUE(a.IsNone());
    EXPECT_EQ(m.Find("A"), nullptr);
    m.HidePopup("A", 0);  // still listed: taken off the list, and its hide dropped
    s.h.Step(4);
    EXPECT_TRUE(m.showingPopupList.empty());
    EXPECT_EQ(
        capture.Count("PopupManager2: no popup is registered under the name \"A\"; the hide is dropped"), 1);

    Transform& next = *s.w.FindByPath("Canvas/PopupRoot", true)->transform().AsRect();
    // The same manager is set up again with the new scene's popup root, which leaves C as the
    // single registered popup.
    m.PreInit({next.AsRect()}, {true, 0.1f, false, nullptr});
    EXPECT_TRUE(m.waitingPopupQueue.empty());  // what the old scene queued is dropped
    EXPECT_EQ(m.PopupDic.size(), 1u);
    m.ShowPopup("C", 0);
    s.h.Step(3);
    EXPECT_EQ(m.showingPopupList, std::vector<std::string>{"C"});
}

TEST_F(PopupBaseTest, TheLoadingPopupClosesItselfFifteenSecondsAfterItsShow) {
    using Velk::Popup::LoadingPopup;
    auto& loading = DEZoveDaz::UI::BuildPopup<LoadingPopup>(s.w, root);
    PopupManager2& m = s.StartManager(root);
    m.ShowPopup("LoadingPopup", 0);
    ASSERT_TRUE(s.h.StepUntil([&] { return loading.IsShown; }, 10));
    const std::uint64_t shown = s.w.Time().FrameCount();
    // The key must not close the popup: the time measured below is still the full 15 s.
    loading.OnPressedBackKey();
    ASSERT_TRUE(s.h.StepUntil([&] { return m.showingPopupList.empty(); }, 15 * 64 + 10));
    // 15 s of frames, then the hide action's own frame of waiting and its run
    EXPECT_EQ(s.w.Time().FrameCount() - shown, 15u * 64u + 2u);
}

TEST_F(PopupBaseTest, ALoadingPopupHiddenEarlyKeepsNoTimerForItsNextShow) {
    using Velk::Popup::LoadingPopup;
    auto& loading = DEZoveDaz::UI::BuildPopup<LoadingPopup>(s.w, root);
    PopupManager2& m = s.StartManager(root);
    m.ShowPopup("LoadingPopup", 0);
    s.h.StepSeconds(10);
    m.HidePopup("LoadingPopup", 0);  // the ad ended
    // The second show starts about 14.5 s after the first, so a timer left over from the first
    // would close it half a second later. At 17.5 s it must still be open. Another 13 s on, 16 s
    // into the second showing, its own timer has closed it.
    s.h.StepSeconds(4.5);
    m.ShowPopup("LoadingPopup", 0);  // the next ad
    s.h.StepSeconds(3);              // past the first showing's 15 s
    EXPECT_TRUE(loading.IsShown);
    EXPECT_EQ(m.showingPopupList, std::vector<std::string>{"LoadingPopup"});
    s.h.StepSeconds(13);
    EXPECT_TRUE(m.showingPopupList.empty());
}

// Compares three dumps, joined into one text, with a golden file. The second is taken at frame 8,
// while A, covered at frame 4, is still fading out, so a changed step count or fade time changes
// the text. The last comes 40 frames after the pop, enough for B's hide and A's re-open, which run
// side by side.
TEST_F(PopupBaseTest, ThePopupSceneAsATree) {
    DEZoveDaz::UI::PopupLayoutOptions small, wide;
    small.panelSize = {600, 400};
    wide.panelSize = {900, 300};
    wide.dimming = false;
    Prepared("A", small);
    Prepared("B", wide);
    s.AddPopup(root, "C");
    PopupManager2& m = s.StartManager(root);
    std::string trace = "-- registered\n" + s.h.Dump();
    m.ShowPopup("A", 0);
    m.ShowPopup("B", 0);
    s.h.Step(8);
    trace += "-- B over A\n" + s.h.Dump();
    m.PopHidePopup(0);
    s.h.Step(40);
    trace += "-- A again\n" + s.h.Dump();
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/foundation/ui/golden/popup_stack.txt", trace));
}

}  // namespace
