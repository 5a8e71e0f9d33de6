/*
 * Exercises the object pool through its whole cycle: filling it up front, popping, growing when it
 * runs dry, pushing back and losing objects to a scene load. Idle objects come back last in, first
 * out, while PopList keeps the handed-out ones in pop order. The fixture supplies a world, a root
 * for idle objects and a card template, and the cards count the pool's calls to them.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "foundation/patterns/ObjectPool.h"

namespace {

using namespace Runtime;

class Card : public Component, public BV_Patterns::IManagedObject {
public:
    int preInits = 0;
    int releases = 0;
    void PreInit() override { ++preInits; }
    void Release() override { ++releases; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    Harness h;
    // Members are initialised in declaration order: w needs h, and root needs w, so this order
    // must stay.
    World& w = h.world();
    Transform& root = w.CreateUiObject("PoolRoot").transform();
    Card* Template() {
        auto prefab =
            w.Resources().RegisterPrefab("Prefabs/Card", [](GameObject& g) { g.AddComponent<Card>(); });
        return prefab->Template().GetComponent<Card>();
    }
    std::vector<std::string> Names(const std::vector<Card*>& cards) {
        std::vector<std::string> out;
        for (Card* c : cards) {
            out.push_back(c->gameObject().name());
        }
        return out;
    }
};

TEST_F(ObjectPoolTest, NamesRunOnAndThePoolGrowsByItsOverAllocation) {
    // Three cards are made up front and popped from the end: Card2, Card1, Card0. The fourth pop
    // finds the pool empty and adds two, Card3 and Card4, and hands out Card4.
    BV_Patterns::ObjectPool<Card> pool(Template(), "Card", &root, 3, 2, false, false);
    EXPECT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.GetChild(0)->gameObject().name(), "Card0");
    EXPECT_EQ(root.GetChild(0)->gameObject().GetComponent<Card>()->preInits, 1);
    EXPECT_FALSE(root.GetChild(0)->gameObject().activeSelf());
    std::vector<Card*> popped;
    for (int i = 0; i < 4; ++i) {
        popped.push_back(pool.Pop(true));
    }
    EXPECT_EQ(Names(popped), (std::vector<std::string>{"Card2", "Card1", "Card0", "Card4"}));
    EXPECT_EQ(pool.AllocCount(), 5);
    EXPECT_EQ(pool.IdleCount(), 1);  // Card3
    EXPECT_TRUE(popped[0]->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, PopsTheLastPushedFirstAndPushesEachObjectOnce) {
    BV_Patterns::ObjectPool<Card> pool(Template(), "C", &root, 3, 1, false, false);
    Card* a = pool.Pop(true);
    Card* b = pool.Pop(true);
    pool.Push(a, false, true);
    pool.Push(a, true, true);  // already idle: only re-parented and switched
    // The second push of an idle object must not release it again or add it to the idle ones
    // twice.
    EXPECT_EQ(a->releases, 1);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Pop(true), a);
    // The push took a out of the list, so popping it again puts it behind b.
    EXPECT_EQ(pool.PopList.size(), 2u);  // b and a
    EXPECT_EQ(pool.PopList[0].Get(), b);
}

TEST_F(ObjectPoolTest, PushAllReturnsEveryObjectInPopOrder) {
    BV_Patterns::ObjectPool<Card> pool(Template(), "C", &root, 3, 1, false, false);
    Card* a = pool.Pop(true);
    Card* b = pool.Pop(true);
    Card* c = pool.Pop(true);
    Transform& elsewhere = w.CreateUiObject("Elsewhere").transform();
    // Moved away so that the parent check below proves that PushAll puts objects back under the
    // root.
    c->transform().SetParent(&elsewhere);
    pool.PushAll(false);
    EXPECT_TRUE(pool.PopList.empty());
    EXPECT_EQ(c->transform().Parent(), &root);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // PushAll goes through a, b, c, so c is pushed last and lies on top.
    EXPECT_EQ(pool.Pop(true), c);
    EXPECT_EQ(pool.Pop(true), b);
    EXPECT_EQ(pool.Pop(true), a);
}

TEST_F(ObjectPoolTest, PushedObjectsKeepTheirParentWhenAsked) {
    // The constructor's last flag is true here, which makes Push leave the parent alone.
    BV_Patterns::ObjectPool<Card> pool(Template(), "C", &root, 1, 1, false, true);
    Card* a = pool.Pop(true);
    Transform& elsewhere = w.CreateUiObject("Elsewhere").transform();
    a->transform().SetParent(&elsewhere);
    pool.Push(a, false, true);
    EXPECT_EQ(a->transform().Parent(), &elsewhere);
}

TEST_F(ObjectPoolTest, AnEmptyPoolWithoutOverAllocationStillHandsOutAnObject) {
    // With a growth of zero or less the pool still adds one object per pop on empty, so two pops
    // give a count of 2.
    for (int over : {0, -3}) {
        BV_Patterns::ObjectPool<Card> pool(Template(), "Z", &root, 0, over, true, false);
        Card* first = pool.Pop(true);
        ASSERT_NE(first, nullptr) << over;
        Card* second = pool.Pop(true);
        ASSERT_NE(second, nullptr) << over;
        EXPECT_NE(first, second);
        EXPECT_EQ(pool.AllocCount(), 2);
    }
}

TEST_F(ObjectPoolTest, ObjectsThatWentAwayAreNeverHandedOut) {
    w.Scenes().Register("Next", [] {});
    BV_Patterns::ObjectPool<Card> pool(Template(), "C", &root, 2, 1, false, false);
    Card* out = pool.Pop(true);
    // The raw pointer dangles after the scene load; the Ref can still tell that its object is
    // gone.
    const Ref<Card> outRef(out);
    h.LoadScene("Next");  // the pool root and every pooled object go with the scene
    EXPECT_TRUE(outRef.IsNone());
    EXPECT_EQ(pool.IdleCount(), 0);
    pool.PushAll(false);  // the handed-out one is gone: nothing to push
    Card* fresh = pool.Pop(true);
    ASSERT_NE(fresh, nullptr);
    // Numbering goes on after the lost C0 and C1. The root is gone too, so the new object has no
    // parent.
    EXPECT_EQ(fresh->gameObject().name(), "C2");
    EXPECT_EQ(fresh->transform().Parent(), nullptr);
}

}  // namespace
