// Notices, routines and tweens that change the world while the engine walks it. These run under the
// sanitizers in CI: a dangling pointer here is a failure even when every expectation holds.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

namespace {

using namespace Runtime;

// OnEnable is held back because the object is already off when Awake returns. Two frames change
// nothing, and switching the object on later sends OnEnable exactly once.
TEST(ReentrancyTest, SwitchingAnObjectOffInsideItsOwnAwake) {
    struct Shy : Component {
        int enables = 0;
        void Awake() override { gameObject().SetActive(false); }
        void OnEnable() override { ++enables; }
    };
    Harness h;
    auto& shy = h.world().CreateObject("Shy").AddComponent<Shy>();
    EXPECT_FALSE(shy.gameObject().activeSelf());
    EXPECT_EQ(shy.enables, 0);
    h.Step(2);
    shy.gameObject().SetActive(true);
    EXPECT_EQ(shy.enables, 1);
}

// Leaving scene A destroys First, and its OnDestroy then destroys Survivor, which
// DontDestroyOnLoad would have carried over into B. New objects thus join the list of the dying
// while the engine is working through it.
TEST(ReentrancyTest, DestroyingOtherObjectsFromOnDestroyDuringASceneSwitch) {
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            // The handle gives null if the target has already gone, so the chain works in
            // whichever order the objects are destroyed.
            if (GameObject* n = next.Get()) {
                Runtime::Destroy(*n);
            }
        }
    };
    Harness h;
    World& w = h.world();
    w.Scenes().Register("A", [&w] {
        GameObject& survivor = w.CreateObject("Survivor");
        w.DontDestroyOnLoad(survivor);
        GameObject& first = w.CreateObject("First");
        first.AddComponent<Chain>().next = Ref<GameObject>(&survivor);
    });
    w.Scenes().Register("B", [] {});
    h.LoadScene("A");
    h.LoadScene("B");
    h.Step();
    EXPECT_EQ(w.FindByPath("Survivor", true), nullptr);  // destroyed by the chain, at the same end of frame
    EXPECT_EQ(w.FindByPath("First", true), nullptr);
}

TEST(ReentrancyTest, ATweenCallbackDestroysItsTargetAndStartsAnotherTween) {
    Harness h;
    World& w = h.world();
    GameObject& a = w.CreateUiObject("A");
    GameObject& b = w.CreateUiObject("B");
    int bDone = 0;
    // The callback marks its own target for destruction, kills the tweens on it and starts one on
    // another object, all while the engine is still inside the finished tween.
    Tweens::LocalMoveX(a.transform(), 10, 0.1f).OnComplete([&] {
        Runtime::Destroy(a);
        Tweens::Kill(a.transform());
        Tweens::LocalMoveX(b.transform(), 5, 0.1f).OnComplete([&] { ++bDone; });
    });
    // A tween of 0.1 s takes 6.4 frames of 1/64 s, so about 7; 20 frames leave room for both, one
    // after the other.
    h.Step(20);
    EXPECT_EQ(w.FindByPath("A", true), nullptr);
    EXPECT_EQ(bDone, 1);
    // Compared exactly: a finished tween sets its end value and doesn't stop just short of it.
    EXPECT_EQ(b.transform().LocalPosition().x, 5.0f);
}

class Stopper : public Component {
public:
    int after = 0;
    Routine Inner() {
        co_await NextFrame();
        StopAllRoutines();  // stops the routine this frame belongs to
        // Stopping doesn't cut off code that is already running. It goes on to the next wait and
        // isn't resumed from there, so after ends at 1 and not at 3.
        ++after;
        co_await NextFrame();
        ++after;
    }
    Routine Outer() {
        co_await Inner();
        // Not reached, because the stop took the waiting outer routine along with the inner one.
        ++after;
    }
    Routine DestroysItself() {
        co_await NextFrame();
        Runtime::Destroy(gameObject());
        ++after;  // still alive until the end of the frame
        co_await WaitSeconds(1.0f);
        ++after;
    }
};

TEST(ReentrancyTest, ARoutineStoppingOrDestroyingItsOwnOwner) {
    Harness h;
    auto& s = h.world().CreateObject("S").AddComponent<Stopper>();
    s.StartRoutine(s.Outer());
    h.Step(4);
    EXPECT_EQ(s.after, 1);

    auto& d = h.world().CreateObject("D").AddComponent<Stopper>();
    const Ref<Stopper> ref(&d);
    d.StartRoutine(d.DestroysItself());
    // 80 frames are 1.25 s, longer than the 1 s wait, so a routine that outlived its owner would
    // have tried to resume by now.
    h.Step(80);
    EXPECT_TRUE(ref.IsNone());
    EXPECT_EQ(h.world().Routines().RunningCount(), 0u);
}

TEST(ReentrancyTest, ARoutineStartingRoutinesOnObjectsItCreates) {
    struct Spawner : Component {
        int spawned = 0;
        // Counts through a pointer into the Spawner, because the routine itself belongs to the new
        // child's Host.
        static Routine Tick(int* counter) {
            co_await NextFrame();
            ++*counter;
        }
        // The first child is made inside StartRoutine and one more in each of the next four
        // frames, so the list of routines grows while it is being walked. The last Tick ends in
        // the fifth frame, well within the 8 steps.
        Routine Run() {
            for (int i = 0; i < 5; ++i) {
                GameObject& g = world().CreateObject("Child" + std::to_string(i), &transform());
                auto& c = g.AddComponent<EngineTest::Host>();
                c.StartRoutine(Tick(&spawned));
                co_await NextFrame();
            }
        }
    };
    Harness h;
    auto& s = h.world().CreateObject("Spawner").AddComponent<Spawner>();
    s.StartRoutine(s.Run());
    h.Step(8);
    EXPECT_EQ(s.spawned, 5);
    EXPECT_EQ(s.transform().ChildCount(), 5);
}

TEST(ReentrancyTest, ReparentingUnderADyingObjectTakesTheChildAlong) {
    Harness h;
    World& w = h.world();
    GameObject& dying = w.CreateObject("Dying");
    GameObject& moved = w.CreateObject("Moved");
    const Ref<GameObject> ref(&moved);
    Runtime::Destroy(dying);
    // The object joins the dying parent after the Destroy call, so the children to destroy have to
    // be collected at the end of the frame and not when Destroy is called.
    moved.transform().SetParent(&dying.transform());
    h.Step();
    EXPECT_TRUE(ref.IsNone());
}

}  // namespace
