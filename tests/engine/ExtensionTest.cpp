/*
 * Records what two world extensions and a component live through as strings in one shared list,
 * then compares the whole list with the expected order. The harness runs in an inner block and the
 * comparison follows it, so the entries written during teardown are included. Constructors, pause
 * notices and destructors each add their own line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/harness/Harness.h"

namespace {

// Sits outside the test because the destructors and OnDestroy still write to it while the harness
// is being torn down.
std::vector<std::string> g_events;

struct FirstSystem : Runtime::WorldExtension {
    explicit FirstSystem(Runtime::World& /*world*/) { g_events.push_back("make first"); }
    ~FirstSystem() override { g_events.push_back("drop first"); }
    void OnApplicationPause(bool paused) override {
        g_events.push_back(paused ? "first paused" : "first resumed");
    }
};

struct SecondSystem : Runtime::WorldExtension {
    explicit SecondSystem(Runtime::World& /*world*/) { g_events.push_back("make second"); }
    ~SecondSystem() override { g_events.push_back("drop second"); }
};

// Uses its world's system to the very end, as audio sources and animators do.
class User : public Runtime::Component {
protected:
    void OnApplicationPause(bool /*paused*/) override { g_events.push_back("component told"); }
    // FindExtension gives null instead of making the system, so this lookup can't create a new one
    // during teardown and hide a wrong order.
    void OnDestroy() override {
        g_events.push_back(world().FindExtension<FirstSystem>() != nullptr
                               ? "component gone, system still there"
                               : "component gone after its system");
    }
};

TEST(WorldExtension, IsMadeOnceOnFirstUseToldOfPausesAndOutlivesEveryObject) {
    g_events.clear();
    {
        Runtime::Harness h;
        EXPECT_EQ(h.world().FindExtension<FirstSystem>(), nullptr);
        FirstSystem& first = h.world().Extension<FirstSystem>();
        EXPECT_EQ(&h.world().Extension<FirstSystem>(), &first);
        // Made after the first system, so "drop second" before "drop first" in the expected list
        // shows teardown in reverse order of making.
        h.world().Extension<SecondSystem>();
        h.world().CreateObject("User").AddComponent<User>();
        h.SendPause(true);
        h.SendPause(false);
    }
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"make first", "make second", "first paused", "component told",
                                        "first resumed", "component told",
                                        "component gone, system still there", "drop second", "drop first"}));
}

}  // namespace
