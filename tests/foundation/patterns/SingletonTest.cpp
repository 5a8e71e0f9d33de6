/*
 * Checks how a single instance of a component is found, made, kept and dropped, first through the
 * Singleton base class and then through KeptInstance with rules of its own. In both, an instance
 * already in the scene is preferred, a new named object is made only when there is none, and
 * several instances log one error while the first is used. Made objects survive scene loads. The
 * main difference lies in found ones: a found SoundDesk goes with its scene, while for
 * KeptInstance the rules decide.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "foundation/patterns/Singleton.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;

class SoundDesk : public BV_Patterns::Singleton<SoundDesk> {
public:
    // Tells a placed instance, set to 5 by its scene, from a freshly made one, which starts at 0.
    int volume = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    // Declared before the harness, so it captures from the harness's construction on and outlives
    // it.
    ZanpoTest::LogCapture logs;
    Harness h;
    World& w = h.world();
};

TEST_F(SingletonTest, CreatesOneSurvivingInstanceNamedAfterTheClass) {
    SoundDesk* desk = SoundDesk::Instance();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->gameObject().name(), "[Singleton]SoundDesk");
    EXPECT_EQ(SoundDesk::Instance(), desk);
    // The type name is computed, since the spelling of a name in an unnamed namespace depends on
    // the compiler.
    EXPECT_EQ(
        logs.Count("[singleton] [Singleton]SoundDesk (" + QualifiedTypeName(typeid(SoundDesk)) + ") created"),
        1);
    w.Scenes().Register("Other", [] {});
    h.LoadScene("Other");
    EXPECT_EQ(SoundDesk::Instance(), desk);
    EXPECT_EQ(w.FindObjectsOfType<SoundDesk>().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceOfAnUnloadedSceneIsNeverHandedOutAgain) {
    w.Scenes().Register("WithDesk", [this] { w.CreateObject("Desk").AddComponent<SoundDesk>().volume = 5; });
    w.Scenes().Register("Empty", [] {});
    h.LoadScene("WithDesk");
    // The desk placed by the scene is found and returned under its own name, and nothing new is
    // made.
    SoundDesk* placed = SoundDesk::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->volume, 5);
    EXPECT_EQ(placed->gameObject().name(), "Desk");

    h.LoadScene("Empty");
    SoundDesk* fresh = SoundDesk::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name(), "[Singleton]SoundDesk");
    EXPECT_EQ(fresh->volume, 0);
}

TEST_F(SingletonTest, TwoPlacedInstancesAreAnErrorAndNothingIsCreated) {
    w.CreateObject("A").AddComponent<SoundDesk>();
    w.CreateObject("B").AddComponent<SoundDesk>();
    SoundDesk* desk = SoundDesk::Instance();
    ASSERT_NE(desk, nullptr);
    // The instance created first is the one handed out, and the error does not stop the call from
    // returning it.
    EXPECT_EQ(desk->gameObject().name(), "A");
    EXPECT_EQ(logs.Count("[Singleton] Singleton more than 1...! It's wrong!"), 1);
    EXPECT_EQ(w.FindObjectsOfType<SoundDesk>().size(), 2u);
}

TEST_F(SingletonTest, DestroyingAnyInstanceClearsTheKeptOne) {
    SoundDesk* first = SoundDesk::Instance();
    Runtime::Destroy(first->gameObject());
    // Destroy takes effect only as the frame runs, so a step is needed before asking again.
    h.Step();
    SoundDesk* second = SoundDesk::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(Ref<SoundDesk>(second), Ref<SoundDesk>());
    EXPECT_EQ(w.FindObjectsOfType<SoundDesk>().size(), 1u);
}

// A manager that is no Singleton subclass and keeps its single instance with its own rules.
class Drawer : public Component {};

// The text is the error line logged when several instances are found; the flag says whether a
// found instance is kept across scene loads.
constexpr BV_Patterns::InstanceRules kKeepFound{"[Drawer] more than one", true};
constexpr BV_Patterns::InstanceRules kLeaveFound{"[Drawer] more than one", false};

TEST_F(SingletonTest, AKeptInstanceMakesANamedObjectOnceAndSaysSo) {
    BV_Patterns::KeptInstance<Drawer> kept;
    EXPECT_TRUE(kept.IsNone());
    bool made = false;
    Drawer& drawer = kept.FindOrMake(w, "[Drawer] main", kKeepFound, &made);
    EXPECT_TRUE(made);
    EXPECT_EQ(drawer.gameObject().name(), "[Drawer] main");
    EXPECT_EQ(kept.Get(), &drawer);
    // With an instance already kept, the new name is ignored and made is written back to false.
    EXPECT_EQ(&kept.FindOrMake(w, "[Drawer] other", kKeepFound, &made), &drawer);
    EXPECT_FALSE(made) << "the kept one is handed out again";
    w.Scenes().Register("Other", [] {});
    h.LoadScene("Other");
    EXPECT_EQ(kept.Get(), &drawer) << "a made object survives scene loads";
    EXPECT_EQ(logs.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0);
}

TEST_F(SingletonTest, AFoundInstanceSurvivesSceneLoadsOnlyWhenTheRulesKeepIt) {
    w.Scenes().Register("WithDrawer", [this] { w.CreateObject("Placed").AddComponent<Drawer>(); });
    w.Scenes().Register("Empty", [] {});
    for (const BV_Patterns::InstanceRules* rules : {&kKeepFound, &kLeaveFound}) {
        SCOPED_TRACE(rules->keepFound ? "keepFound" : "leave found");
        h.LoadScene("WithDrawer");
        BV_Patterns::KeptInstance<Drawer> kept;
        // Starts as the opposite of the expected result, so the check proves that FindOrMake wrote
        // it.
        bool made = true;
        Drawer& found = kept.FindOrMake(w, "[Drawer] main", *rules, &made);
        EXPECT_FALSE(made);
        EXPECT_EQ(found.gameObject().name(), "Placed");
        h.LoadScene("Empty");
        if (rules->keepFound) {
            EXPECT_EQ(kept.Get(), &found);
            // The survivor has to go before the next pass, or loading WithDrawer again would leave
            // two drawers in the world.
            Runtime::Destroy(found.gameObject());
            h.Step();
        } else {
            EXPECT_TRUE(kept.IsNone()) << "it went with its scene";
        }
    }
}

TEST_F(SingletonTest, SeveralFoundInstancesAreTheRulesErrorLineAndTheFirstIsKept) {
    Drawer& first = w.CreateObject("A").AddComponent<Drawer>();
    w.CreateObject("B").AddComponent<Drawer>();
    BV_Patterns::KeptInstance<Drawer> kept;
    bool made = true;
    EXPECT_EQ(&kept.FindOrMake(w, "[Drawer] main", kKeepFound, &made), &first);
    EXPECT_FALSE(made);
    EXPECT_EQ(logs.Count("[Drawer] more than one"), 1);
    // The line comes from the rules passed in, not from the Singleton class's fixed text.
    EXPECT_EQ(logs.Count("[Singleton] Singleton more than 1...! It's wrong!"), 0);
    EXPECT_EQ(w.FindObjectsOfType<Drawer>().size(), 2u);
}

TEST_F(SingletonTest, ForgettingDropsOnlyTheKeptInstance) {
    Drawer& first = w.CreateObject("A").AddComponent<Drawer>();
    Drawer& other = w.CreateObject("B").AddComponent<Drawer>();
    BV_Patterns::KeptInstance<Drawer> kept;
    kept.FindOrMake(w, "[Drawer] main", kKeepFound);
    // Forgetting a drawer that is not the kept one changes nothing, so a duplicate that goes away
    // cannot clear the real one.
    kept.Forget(&other);
    EXPECT_EQ(kept.Get(), &first);
    kept.Forget(&first);
    EXPECT_TRUE(kept.IsNone());
}

}  // namespace
