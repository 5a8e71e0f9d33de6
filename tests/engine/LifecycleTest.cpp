/*
 * Checks which notices a component gets, and in which order, as its object is built, activated,
 * stepped, paused and destroyed, along with quitting, lookups and exceptions. Most tests use
 * probes that write their notices to the fixture's log. They clear the log between phases, so each
 * comparison covers only what happened since the last clear. Notices tied to a frame appear only
 * after the harness is stepped, while activation sends its notices at once.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using EngineTest::Probe;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // Has to stay declared before h: members are destroyed in reverse order, so the harness goes
    // while the log can still be written to.
    Log log;  // outlives the world, which sends OnDestroy when it goes
    Harness h;
    World& w = h.world();
    // Inside a build, so the probe is set up before its Awake.
    Probe& AddProbe(GameObject& g, std::string tag) {
        // The scope closes on return, and that is when an active object's probe gets Awake and
        // OnEnable. Without it Awake would run inside AddComponent, find log still null and record
        // nothing.
        World::BuildScope scope(w);
        Probe& p = g.AddComponent<Probe>();
        p.log = &log;
        p.tag = std::move(tag);
        return p;
    }
};

TEST_F(LifecycleTest, NoticesComeInTheirOrderOverAFrameAndADestroy) {
    GameObject& g = w.CreateObject("G");
    AddProbe(g, "p");
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"}));
    log.clear();
    h.Step();
    EXPECT_EQ(log, (Log{"p:Start", "p:Update", "p:LateUpdate"}));
    log.clear();
    Runtime::Destroy(g);
    EXPECT_NE(w.FindByPath("G", true), nullptr);  // still there until the end of the frame
    // A destroyed object still gets its whole last frame; OnDisable and OnDestroy come after
    // LateUpdate.
    h.Step();
    EXPECT_EQ(log, (Log{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(w.FindByPath("G", true), nullptr);
}

TEST_F(LifecycleTest, ABuildDefersAwakeUntilEveryValueIsSet) {
    struct Reader : Component {
        int value = 0;
        // Starts at -1 so that an Awake that hasn't run can be told from one that read the default
        // value 0.
        int seenAtAwake = -1;
        void Awake() override { seenAtAwake = value; }
    };
    Reader* r = nullptr;
    {
        // The inner block ends the build, so Awake has run by the check after it.
        World::BuildScope scope(w);
        GameObject& g = w.CreateObject("Built");
        r = &g.AddComponent<Reader>();
        r->value = 7;
        EXPECT_EQ(r->seenAtAwake, -1);
    }
    EXPECT_EQ(r->seenAtAwake, 7);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedAndStopWhenDeactivated) {
    GameObject& parent = w.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = w.CreateObject("Child", &parent.transform());
    AddProbe(child, "c");
    h.Step();
    EXPECT_TRUE(log.empty());
    // The child's own switch is still on; it is inactive only through its parent.
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (Log{"c:OnDisable"}));
    log.clear();
    h.Step();
    EXPECT_TRUE(log.empty());  // no Start and no updates while hidden
}

TEST_F(LifecycleTest, ADisabledComponentIsAwakeButNotStartedOrUpdated) {
    GameObject& g = w.CreateObject("G");
    Probe& p = AddProbe(g, "p");
    p.SetEnabled(false);
    // Drops the notices from adding and disabling the probe, so the next check sees only what a
    // frame sends to a disabled component.
    log.clear();
    h.Step();
    EXPECT_EQ(log, (Log{}));
    p.SetEnabled(true);
    // Start was only put off: it comes in the first frame in which the component is enabled.
    h.Step();
    EXPECT_EQ(log, (Log{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsThatNeverWokeGetNoDestroyNotice) {
    GameObject& g = w.CreateObject("G");
    // Has to come before AddProbe, which would otherwise wake the probe and so entitle it to
    // OnDestroy.
    g.SetActive(false);
    AddProbe(g, "p");
    Runtime::Destroy(g);
    h.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, AComponentMayDestroyItsOwnObjectDuringUpdate) {
    struct SelfDestroyer : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            Runtime::Destroy(gameObject());
        }
    };
    GameObject& g = w.CreateObject("G");
    auto& s = g.AddComponent<SelfDestroyer>();
    const Ref<SelfDestroyer> ref(&s);
    GameObject& child = w.CreateObject("Child", &g.transform());
    const Ref<GameObject> childRef(&child);
    h.Step();
    // The object, its component and its child all go at the end of the frame in which Update asked
    // for it, so both handles read as none.
    EXPECT_TRUE(ref.IsNone());
    EXPECT_TRUE(childRef.IsNone());
    // The handle throws before the field is reached, so no freed memory is read.
    EXPECT_THROW((void)ref->updates, std::logic_error);
    h.Step();
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& g = w.CreateObject("G");
    Probe& p = AddProbe(g, "p");
    log.clear();
    Runtime::Destroy(p);
    h.Step();
    EXPECT_EQ(g.GetComponent<Probe>(), nullptr);
    // The probe was marked before its first frame and still gets Start and both updates before it
    // goes.
    EXPECT_EQ(log, (Log{"p:Start", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, PauseGoesToAwakeComponentsOfActiveObjects) {
    GameObject& on = w.CreateObject("On");
    GameObject& off = w.CreateObject("Off");
    AddProbe(on, "on");
    AddProbe(off, "off");
    // The probe is already awake here, so it is only the inactive object that keeps the pause
    // notice from it.
    off.SetActive(false);
    log.clear();
    h.SendPause(true);
    h.SendPause(false);
    EXPECT_EQ(log, (Log{"on:Pause", "on:Resume"}));
}

TEST_F(LifecycleTest, QuitNoticeAndQuitRequest) {
    struct QuitProbe : Component {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto& q = w.CreateObject("Q").AddComponent<QuitProbe>();
    EXPECT_FALSE(w.QuitRequested());
    // Only raises the request; components hear of it through the separate SendApplicationQuit call
    // below.
    Application::Quit();
    EXPECT_TRUE(w.QuitRequested());
    w.SendApplicationQuit();
    EXPECT_EQ(q.quits, 1);
}

TEST_F(LifecycleTest, FindingByNamePathAndType) {
    GameObject& root = w.CreateObject("Root");
    GameObject& a = w.CreateObject("A", &root.transform());
    GameObject& b = w.CreateObject("B", &a.transform());
    AddProbe(b, "b");
    // Only B is off. The lookups that are passed true still find it or its probe, and the others
    // skip it.
    b.SetActive(false);
    EXPECT_EQ(w.FindByPath("Root/A/B", true), &b);
    EXPECT_EQ(w.FindByPath("Root/A/B", false), nullptr);
    EXPECT_EQ(GameObject::Find("A"), &a);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(w.FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(w.FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_EQ(b.Path(), "Root/A/B");
}

TEST_F(LifecycleTest, ExceptionsInNoticesAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    ZanpoTest::LogCapture logs;
    w.CreateObject("T").AddComponent<Thrower>();
    AddProbe(w.CreateObject("P"), "p");
    log.clear();
    h.Step();
    EXPECT_EQ(logs.Count("bad update", false), 1);
    // The probe's frame is complete, so the exception ended only the thrower's own Update.
    EXPECT_EQ(log, (Log{"p:Start", "p:Update", "p:LateUpdate"}));
}

}  // namespace
