/*
 * Checks the screen manager by the notices its screens write, each with its frame number, and by
 * the alpha of their canvas groups. The fixture registers two scenes built from LoggedScreen
 * objects; Start loads one and gives its root to the manager, after which a test requests changes
 * and steps frames. The manager is shared by the whole process, so a scene must be loaded and
 * PreInit called before screens are requested. The last test covers the canvas group switch and
 * its fades by itself, without the manager.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "foundation/ui/ScreenManager.h"
#include "support/Golden.h"

namespace {

using namespace Runtime;
using DEZoveDaz::UI::CanvasRootObject;
using DEZoveDaz::UI::ScreenBase;
using DEZoveDaz::UI::ScreenManager;
using DEZoveDaz::UI::ScreenManagerSettings;

// Writes "frame Name:Notice" for every screen notice.
class LoggedScreen : public ScreenBase {
public:
    // Must be set before the first notice, because Note writes through it without a null check.
    std::vector<std::string>* log = nullptr;
    void SetGoodsArea() override { Note("SetGoodsArea"); }
    void ShowWill() override { Note("ShowWill"); }
    void ShowDone() override { Note("ShowDone"); }
    void DismissWill() override { Note("DismissWill"); }
    void DismissDone() override { Note("DismissDone"); }

private:
    void Note(const char* what) {
        // Frames are absolute here, so a test keeps Frame() before its request and expects offsets
        // from that.
        log->push_back(std::to_string(Time::FrameCount()) + " " + name() + ":" + what);
    }
};

class ScreenManagerTest : public ::testing::Test {
protected:
    // Declared before the harness, so it is destroyed after it, and the screens never outlive the
    // list they write to.
    std::vector<std::string> log;
    Harness h;
    World& w = h.world();

    void SetUp() override {
        // The builder runs when the scene is loaded, not here. An empty second name means that no
        // screen starts inactive.
        w.Scenes().Register("Hub", [this] { BuildScreens({"VelkScreen", "ShopScreen"}, ""); });
        w.Scenes().Register("Match", [this] { BuildScreens({"InGameScreen"}, "TitleScreen"); });
    }

    // The names come by value because the inactive one is appended to them; it is built like the
    // others and then switched off.
    void BuildScreens(std::vector<std::string> names, const std::string& inactiveName) {
        GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& root = w.CreateUiObject("ScreenRoot", &canvas.transform());
        if (!inactiveName.empty()) {
            names.push_back(inactiveName);
        }
        for (const std::string& n : names) {
            GameObject& g = w.CreateUiObject(n, &root.transform());
            g.rectTransform()->StretchToParent();
            g.AddComponent<CanvasGroup>();
            g.AddComponent<CanvasScaler>();
            g.AddComponent<LoggedScreen>().log = &log;
            if (n == inactiveName) {
                g.SetActive(false);
            }
        }
    }

    ScreenManager& Start(const char* scene, float changeTime, bool both = false) {
        h.LoadScene(scene);
        ScreenManager& m = *ScreenManager::Instance();
        // The root exists only once the scene is loaded, so this can't come before LoadScene.
        m.PreInit(*w.FindByPath("Canvas/ScreenRoot", true)->transform().Parent()->Find("ScreenRoot"),
                  ScreenManagerSettings{changeTime, both});
        return m;
    }
    float Alpha(const std::string& screen) {
        return h.FindComponent<CanvasGroup>("Canvas/ScreenRoot/" + screen)->alpha();
    }
    std::uint64_t Frame() { return w.Time().FrameCount(); }
};

TEST_F(ScreenManagerTest, FirstShowFadesInOverATenthWhateverTheRequestSays) {
    ScreenManager& m = Start("Hub", 0.2f);
    EXPECT_EQ(m.GetCurrScreen(), nullptr);
    // PreInit alone already hides the screens: alpha 0 and no input, before anything is requested.
    EXPECT_EQ(Alpha("VelkScreen"), 0.0f);
    EXPECT_FALSE(h.FindComponent<CanvasGroup>("Canvas/ScreenRoot/VelkScreen")->interactable());
    const auto f = Frame();
    m.ChangeScreen("VelkScreen", -1, 0);
    h.Step();
    EXPECT_TRUE(m.IsTransitioning());
    EXPECT_EQ(m.CurScreenType(), "VelkScreen");
    EXPECT_EQ(m.GetCurrScreen()->name(), "VelkScreen");
    h.Step(6);  // the 0.1 s fade: 6.4 frames
    EXPECT_EQ(Alpha("VelkScreen"), 1.0f);
    h.Step(2);
    EXPECT_FALSE(m.IsTransitioning());
    // Request at frame f: the first two notices come at f + 1, the 6.4-frame fade is over by f +
    // 7, and ShowDone follows at f + 8. The 0.2 s given in the settings plays no part in a first
    // show.
    const std::string s = std::to_string(f + 1), d = std::to_string(f + 8);
    EXPECT_EQ(log, (std::vector<std::string>{s + " VelkScreen:SetGoodsArea", s + " VelkScreen:ShowWill",
                                             d + " VelkScreen:ShowDone"}));
}

TEST_F(ScreenManagerTest, RequestsQueueAndTheNextStartsTwoFramesAfterShowDone) {
    ScreenManager& m = Start("Hub", 0.2f);
    m.ChangeScreen("VelkScreen", -1, 0);
    m.ChangeScreen("ShopScreen", -1, 0);
    // An unknown name and an empty one are queued behind two good requests. They must change
    // nothing, so ShopScreen is still the current screen at the end.
    m.ChangeScreen("NoSuchScreen", -1, 0);
    m.ChangeScreen("", -1, 0);
    h.Step(60);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/foundation/ui/golden/screen_change.txt", [&] {
        std::string text;
        for (const auto& line : log) {
            text += line + "\n";
        }
        return text;
    }()));
    EXPECT_EQ(m.CurScreenType(), "ShopScreen");
    EXPECT_EQ(Alpha("VelkScreen"), 0.0f);
    EXPECT_EQ(Alpha("ShopScreen"), 1.0f);
}

TEST_F(ScreenManagerTest, ADelayedChangeIsCurrentAtOnceAndDismissesAfterTheDelay) {
    ScreenManager& m = Start("Hub", 0.2f);
    m.ChangeScreen("VelkScreen", -1, 0);
    // Not being in transition isn't enough, as that may also hold before the first request starts.
    // The three log lines show that the first screen has been through its ShowDone.
    h.StepUntil([&] { return !m.IsTransitioning() && log.size() == 3; }, 30);
    h.Step(2);
    log.clear();
    const auto f = Frame();
    m.ChangeScreen("ShopScreen", 0.0f, 1.0f);
    h.Step();
    EXPECT_TRUE(m.IsTransitioning());
    EXPECT_EQ(m.CurScreenType(), "ShopScreen");
    // The 1 s delay is 64 frames. Up to f + 64 nothing may be logged and the old screen stays
    // fully visible, though CurScreenType already names the new one.
    h.Step(63);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Alpha("VelkScreen"), 1.0f);
    h.Step();
    ASSERT_FALSE(log.empty());
    // The new screen's SetGoodsArea comes before the old screen's DismissWill, both in frame f +
    // 65.
    EXPECT_EQ(log.front(), std::to_string(f + 65) + " ShopScreen:SetGoodsArea");
    EXPECT_EQ(log[1], std::to_string(f + 65) + " VelkScreen:DismissWill");
    h.Step(3);  // a change time of 0 still lasts a frame per fade
    EXPECT_FALSE(m.IsTransitioning());
    EXPECT_EQ(log.back(), std::to_string(f + 67) + " ShopScreen:ShowDone");
}

TEST_F(ScreenManagerTest, DismissAndShowTogetherWhenAsked) {
    ScreenManager& m = Start("Hub", 0.25f, true);
    m.ChangeScreen("VelkScreen", -1, 0);
    h.Step(12);
    m.ChangeScreen("ShopScreen", -1, 0);
    // Ten frames into fades of 0.25 s (16 frames), both screens must be partly faded. One after
    // the other, the new screen would still be at alpha 0 here.
    h.Step(10);
    EXPECT_GT(Alpha("ShopScreen"), 0.0f);
    EXPECT_LT(Alpha("VelkScreen"), 1.0f);  // both fading at the same time
    h.Step(20);
    EXPECT_EQ(Alpha("ShopScreen"), 1.0f);
    EXPECT_EQ(Alpha("VelkScreen"), 0.0f);
    EXPECT_FALSE(m.IsTransitioning());
}

TEST_F(ScreenManagerTest, InactiveScreensAreNotRegisteredAndScenesReplaceTheScreens) {
    ScreenManager& hub = Start("Hub", 0.2f);
    hub.ChangeScreen("VelkScreen", -1, 0);
    h.Step(12);
    // A Ref can still be asked after its screen is gone, which a plain pointer could not; below it
    // must read as none once the second scene has replaced the first.
    const Ref<ScreenBase> hubScreen(hub.GetCurrScreen());

    ScreenManager& m = Start("Match", 0.0f);
    EXPECT_EQ(&m, &hub);  // one manager for the process
    EXPECT_TRUE(hubScreen.IsNone());
    EXPECT_EQ(m.GetCurrScreen(), nullptr);
    EXPECT_EQ(m.CurScreenType(), "");
    log.clear();
    // TitleScreen was inactive when the manager was set up, and VelkScreen belonged to the scene
    // before. Neither request may log a notice or make a screen current.
    m.ChangeScreen("TitleScreen", -1, 0);
    m.ChangeScreen("VelkScreen", -1, 0);
    h.Step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(m.GetCurrScreen(), nullptr);
    // The refused requests must not block the queue: an active screen of this scene can still be
    // shown.
    m.ChangeScreen("InGameScreen", -1, 0);
    h.Step(10);
    ASSERT_NE(m.GetCurrScreen(), nullptr);
    EXPECT_EQ(m.GetCurrScreen()->name(), "InGameScreen");
}

TEST(CanvasRootObjectTest, ShowAndHideWithOrWithoutItsSwitches) {
    Harness h;
    GameObject& g = h.world().CreateUiObject("Panel");
    auto& group = g.AddComponent<CanvasGroup>();
    auto& root = g.AddComponent<CanvasRootObject>();
    // A time of 0 takes effect within the call, so no frame is stepped before the checks.
    root.SetActiveCanvasGroup(false, 0);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());
    root.SetActiveCanvasGroup(true, 0.25f);
    // When showing, the switches go on at once while the alpha still has its 16 frames to run;
    // after 8 it is in between.
    EXPECT_TRUE(group.interactable());
    h.Step(8);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    root.SetActiveCanvasGroup(false, 0);  // stops the running fade
    // The old fade had 8 frames left. Stepping 20 would reveal it if it still ran, as the alpha
    // would have climbed again.
    h.Step(20);
    EXPECT_EQ(group.alpha(), 0.0f);

    root._isNotChangeGroupSetting = true;
    root.SetActiveCanvasGroup(true, 0);
    EXPECT_EQ(group.alpha(), 1.0f);
    // With the flag set only the alpha changes; the group keeps the false it had from the last
    // hiding.
    EXPECT_FALSE(group.interactable());

    // An empty component, needed only because a routine has to be started on one.
    struct Runner : Component {};
    auto& runner = g.AddComponent<Runner>();
    root._isNotChangeGroupSetting = false;
    bool done = false;
    // The lambda captures nothing and takes pointers as parameters, because a coroutine keeps
    // copies of its parameters but not of its lambda's captures.
    auto co = [](CanvasRootObject* r, bool* flag) -> Routine {
        co_await r->SetActiveCanvasGroupCo(false, 0.25f);
        *flag = true;
    };
    runner.StartRoutine(co(&root, &done));
    EXPECT_FALSE(group.interactable());  // switched before the fade
    h.Step(16);
    EXPECT_EQ(group.alpha(), 0.0f);
    // The fade reaches 0 in frame 16, but the awaiting routine continues only in the frame after
    // that.
    EXPECT_FALSE(done);
    h.Step();
    EXPECT_TRUE(done);
}

}  // namespace
