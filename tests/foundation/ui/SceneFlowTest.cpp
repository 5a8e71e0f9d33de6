// A whole small program on the engine: two scenes with a scene root that sets up the screen manager,
// a back-key handler, and a hand-over to the next scene loaded in the background with its activation
// held. It pins how the pieces meet over frames, the way the game's scenes use them.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/harness/Harness.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/ui/ScreenManager.h"
#include "support/Golden.h"

namespace {

using namespace Runtime;
using DEZoveDaz::UI::ScreenBase;
using DEZoveDaz::UI::ScreenManager;

// Starts the hand-over as soon as it is fully shown, and counts back presses so that the test can
// see that the key reached it.
class LogoScreen : public ScreenBase {
public:
    int backPresses = 0;
    SceneLoadOperation handOver;
    void ShowDone() override { StartRoutine(LoadNextAndChange()); }
    void OnPressedBackKey() override { ++backPresses; }

private:
    Routine LoadNextAndChange() {
        handOver = SceneManager::LoadSceneAsync("HubScene");
        // Activation is held right after the load starts, so that a quick load can't replace the
        // logo before its minimum time is up.
        handOver.SetAllowSceneActivation(false);
        co_await WaitSeconds(1.0f);  // the logo's minimum time
        handOver.SetAllowSceneActivation(true);
        // The wait captures its own copy of the handle, so its condition never reads this screen's
        // member while the scenes change over.
        const SceneLoadOperation op = handOver;
        co_await WaitUntil([op] { return op.IsDone(); });
    }
};

class HubScreen : public ScreenBase {};

class BackKeyManager : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            // No screen may be current yet, for instance before the first change has started; the
            // key press is then dropped.
            if (ScreenBase* screen = ScreenManager::Instance()->GetCurrScreen()) {
                screen->OnPressedBackKey();
            }
        }
    }
};

// Brings a scene up in two steps: Awake sets the frame rate and the tweens, and Start then hands
// the screens to the manager and asks for the first one. PreInit must come before ChangeScreen, as
// it tells the manager where this scene's screens are.
class SceneRoot : public Component {
public:
    std::string firstScreen;
    Ref<Transform> screenRoot;
    float changeTime = 0.2f;

protected:
    void Awake() override {
        Application::SetTargetFrameRate(60);
        Tweens::Init();
    }
    void Start() override {
        DEZoveDaz::Util::DeviceUtil::isLandScapeGame = true;
        ScreenManager::Instance()->PreInit(*screenRoot, {changeTime, false});
        ScreenManager::Instance()->ChangeScreen(firstScreen, -1, 0);
    }
};

template <class ScreenType>
void BuildScene(World& w, const std::string& screenName) {
    GameObject& rootObject = w.CreateObject("SceneRoot");
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<BackKeyManager>();
    GameObject& screens = w.CreateUiObject("Screens", &canvas.transform());
    screens.rectTransform()->StretchToParent();
    GameObject& screen = w.CreateUiObject(screenName, &screens.transform());
    screen.rectTransform()->StretchToParent();
    screen.AddComponent<CanvasGroup>();
    screen.AddComponent<ScreenType>();
    GameObject& title = w.CreateUiObject("Title", &screen.transform());
    title.AddComponent<Text>().SetText(screenName);
    auto& root = rootObject.AddComponent<SceneRoot>();
    // Both fields are filled only after the component is added, which is why SceneRoot reads them
    // in Start and not in Awake.
    root.firstScreen = screenName;
    root.screenRoot = Ref<Transform>(&screens.transform());
}

// Collects a dump of the scene at five moments and compares them as one text with the golden file,
// so a change in timing or structure shows up at the moment it happens.
TEST(SceneFlowTest, StartUpShowsTheLogoAndHandsOverToTheHub) {
    Harness h;
    World& w = h.world();
    w.Scenes().Register("SplashScene", [&w] { BuildScene<LogoScreen>(w, "SplashScreen"); });
    w.Scenes().Register("HubScene", [&w] { BuildScene<HubScreen>(w, "HubScreen"); });
    h.LoadScene("SplashScene");
    std::string trace = "-- after the load\n" + h.Dump();
    h.Step(4);
    trace += "-- fading in\n" + h.Dump();
    ASSERT_TRUE(h.StepUntil([&] { return !ScreenManager::Instance()->IsTransitioning(); }, 30));
    h.PressBackKey();
    EXPECT_EQ(h.FindComponent<LogoScreen>("Canvas/Screens/SplashScreen")->backPresses, 1);
    trace += "-- logo shown\n" + h.Dump();

    // 120 frames of 1/64 s are 1.875 s, which leaves room for the logo's 1 s (64 frames) and the
    // activation after it.
    ASSERT_TRUE(h.StepUntil([&] { return w.Scenes().ActiveSceneName() == "HubScene"; }, 120));
    trace += "-- hub loaded\n" + h.Dump();
    ASSERT_TRUE(h.StepUntil(
        [&] {
            // The name is checked too, because a manager that hasn't started on the hub's request
            // yet is also not in transition.
            return ScreenManager::Instance()->CurScreenType() == "HubScreen" &&
                   !ScreenManager::Instance()->IsTransitioning();
        },
        30));
    trace += "-- hub shown\n" + h.Dump();
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/foundation/ui/golden/scene_flow.txt", trace));
    EXPECT_EQ(w.TargetFrameRate(), 60);
    // The flag is static and outlives the harness, so it is put back for the tests that run after
    // this one.
    DEZoveDaz::Util::DeviceUtil::isLandScapeGame = false;
}

}  // namespace
