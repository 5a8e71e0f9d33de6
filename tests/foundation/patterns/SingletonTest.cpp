#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "foundation/patterns/Singleton.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;

class SoundDesk : public BV_Patterns::Singleton<SoundDesk> {
public:
    int volume = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    ZanpoTest::LogCapture logs;
    Harness h;
    World& w = h.world();
};

TEST_F(SingletonTest, CreatesOneSurvivingInstanceNamedAfterTheClass) {
    SoundDesk* desk = SoundDesk::Instance();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->gameObject().name(), "[Singleton]SoundDesk");
    EXPECT_EQ(SoundDesk::Instance(), desk);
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
    EXPECT_EQ(desk->gameObject().name(), "A");
    EXPECT_EQ(logs.Count("[Singleton] Singleton more than 1...! It's wrong!"), 1);
    EXPECT_EQ(w.FindObjectsOfType<SoundDesk>().size(), 2u);
}

TEST_F(SingletonTest, DestroyingAnyInstanceClearsTheKeptOne) {
    SoundDesk* first = SoundDesk::Instance();
    Runtime::Destroy(first->gameObject());
    h.Step();
    SoundDesk* second = SoundDesk::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(Ref<SoundDesk>(second), Ref<SoundDesk>());
    EXPECT_EQ(w.FindObjectsOfType<SoundDesk>().size(), 1u);
}

}  // namespace
