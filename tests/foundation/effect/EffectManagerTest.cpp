/*
 * Checks how effects are pooled, played and given back. Prefabs are registered under resource
 * folders, PreInit builds a pool for each template in the folder it is given, and PlayEffect takes
 * a copy, places it and starts it. Stepping the harness lets the effect's lifetime run out, after
 * which it returns to its pool, or is destroyed if that pool has gone. The registrations therefore
 * come before PreInit, and every test builds a world of its own.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/effect/EffectManager.h"

namespace {

using DEZoveDaz::Effect::EffectBase;
using DEZoveDaz::Effect::EffectManager;
using DEZoveDaz::Effect::MultipleParticle;
using DEZoveDaz::Effect::ParticleEffect;
using Runtime::Harness;
using Runtime::ParticleSystem;

// One burst of 6 at time 0 and no steady rate, so the particle count is exact. The system neither
// loops nor starts by itself, which leaves the start to the effect. The upper end of the lifetime
// range decides how long the effect is in use.
void Burst(ParticleSystem& ps, float lifeMin, float lifeMax) {
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 0.1f;
    ps.main.startLifetime = {lifeMin, lifeMax};
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 6.0f}};
}

// Two effect folders as the scenes register them: a smoke puff, a tear made of two systems, and an
// effect above the popups.
struct EffectScene {
    Harness h;
    Runtime::World& w = h.world();
    Runtime::GameObject& effectRoot = w.CreateObject("EffectRoot");
    Runtime::GameObject& canvas = w.CreateUiObject("PopupEffectCanvas");
    Runtime::GameObject& popupRoot = w.CreateUiObject("PopupEffectRoot", &canvas.transform());

    EffectScene() {
        canvas.AddComponent<Runtime::Canvas>();
        canvas.AddComponent<Runtime::CanvasScaler>();
        auto& store = w.Resources();
        // The folder part of the path decides which effects a scene gets, and the last part is the
        // name to play them by.
        store.RegisterPrefab(
            "Prefabs/Effects/ZanpoScene/Hwatoo_Smoke",
            [](Runtime::GameObject& o) {
                Burst(o.AddComponent<ParticleSystem>(), 0.25f, 0.5f);
                auto& e = o.AddComponent<ParticleEffect>();
                // The number of copies the pool makes in advance; isActiveOnOff keeps a copy
                // inactive while it is idle.
                e.effectCount = 1;
                e.isActiveOnOff = true;
            },
            false);
        store.RegisterPrefab(
            "Prefabs/Effects/ZanpoScene/Hwatoo_Tear",
            [](Runtime::GameObject& o) {
                auto& e = o.AddComponent<MultipleParticle>();
                // The two parts live for different times, so the effect as a whole has to last as
                // long as the longer one, 0.75.
                for (const float life : {0.5f, 0.75f}) {
                    Runtime::GameObject& part = o.world().CreateObject("Part", &o.transform());
                    auto& ps = part.AddComponent<ParticleSystem>();
                    Burst(ps, 0.1f, life);
                    e.particleSystems.emplace_back(&ps);
                }
                e.effectCount = 2;
            },
            false);
        store.RegisterPrefab("Prefabs/Effects/ZanpoScene/BigWinFlash", [](Runtime::GameObject& o) {
            Burst(o.AddComponent<ParticleSystem>(), 1.0f, 1.0f);
            // This flag sends the copy to the popup root instead of the effect root.
            o.AddComponent<ParticleEffect>().isOnPopupEffect = true;
        });
        store.RegisterPrefab(
            "Prefabs/Effects/VelkScene/BuildingBuyParticle",
            [](Runtime::GameObject& o) { o.AddComponent<ParticleEffect>(); }, false);
    }

    // Call it once per scene. Each PreInit sets the pools up afresh, and effects still playing
    // from the earlier ones no longer have a pool to return to.
    EffectManager& Manager() {
        EffectManager& m = *EffectManager::Instance();
        m.PreInit(&effectRoot.transform(), &popupRoot.transform(), "Prefabs/Effects/ZanpoScene");
        return m;
    }
};

TEST(EffectManager, PoolsEveryTemplateOfTheSceneFolder) {
    EffectScene s;
    EffectManager& m = s.Manager();
    EXPECT_TRUE(m.HasEffect("Hwatoo_Smoke"));
    EXPECT_TRUE(m.HasEffect("Hwatoo_Tear"));
    EXPECT_FALSE(m.HasEffect("BuildingBuyParticle"));  // the hub's folder
    EXPECT_EQ(m.PoolOf("Hwatoo_Tear")->AllocCount(), 2);
    // One smoke and two tears; the flash is the single child of the popup root.
    EXPECT_EQ(s.effectRoot.transform().ChildCount(), 3);
    EXPECT_EQ(s.popupRoot.transform().ChildCount(), 1);
    // The smoke lives only while it plays; the others stay active in their pools.
    EXPECT_FALSE(s.effectRoot.transform().Find("Hwatoo_Smoke0")->gameObject().activeSelf());
    EXPECT_TRUE(s.effectRoot.transform().Find("Hwatoo_Tear0")->gameObject().activeSelf());
}

TEST(EffectManager, AnEffectPlaysWhereItIsToldAndReturnsAfterItsLongestLifetime) {
    EffectScene s;
    EffectManager& m = s.Manager();
    m.PlayEffect("Hwatoo_Smoke", {640.0f, 360.0f}, Runtime::Quaternion::Euler(0, 0, 30));
    const auto* pool = m.PoolOf("Hwatoo_Smoke");
    // PopList holds the copies in use, and IdleCount tells how many are waiting.
    ASSERT_EQ(pool->PopList.size(), 1U);
    EffectBase* smoke = pool->PopList.front().Get();
    EXPECT_TRUE(smoke->gameObject().activeSelf());
    EXPECT_EQ(smoke->transform().Position(), Runtime::Vector3(640.0f, 360.0f, 0.0f));
    EXPECT_FLOAT_EQ(smoke->transform().EulerAngles().z, 30.0f);
    // The longest particle lifetime, the top of the range 0.25..0.5. The system's duration of 0.1
    // is not added.
    EXPECT_FLOAT_EQ(smoke->GetEffectingTime(), 0.5f);
    s.h.Step(1);
    EXPECT_EQ(smoke->GetComponent<ParticleSystem>()->particleCount(), 6);
    // With the single frame before, 31 frames have passed and the effect is still in use; the next
    // one returns it.
    s.h.Step(30);
    EXPECT_EQ(pool->PopList.size(), 1U);  // half a second is 32 frames
    s.h.Step(1);
    EXPECT_TRUE(pool->PopList.empty());
    EXPECT_FALSE(smoke->gameObject().activeSelf());
    EXPECT_EQ(pool->IdleCount(), 1);

    // The time can be read from an idle copy, without playing it.
    auto* tear = s.effectRoot.transform().Find("Hwatoo_Tear0")->gameObject().GetComponent<MultipleParticle>();
    ASSERT_NE(tear, nullptr);
    EXPECT_FLOAT_EQ(tear->GetEffectingTime(), 0.75f);
}

TEST(EffectManager, PlayingMoreThanThePoolHoldsMakesAnotherCopy) {
    EffectScene s;
    EffectManager& m = s.Manager();
    m.PlayEffect("Hwatoo_Smoke", {0, 0}, Runtime::Quaternion::Identity());
    // The pool was made with one smoke and that one is still playing, so a second is created
    // rather than the first being cut short.
    m.PlayEffect("Hwatoo_Smoke", {10, 0}, Runtime::Quaternion::Identity());
    // A name without a pool is ignored.
    m.PlayEffect("No_Such_Effect", {0, 0}, Runtime::Quaternion::Identity());
    EXPECT_EQ(m.PoolOf("Hwatoo_Smoke")->AllocCount(), 2);
    EXPECT_EQ(m.PoolOf("Hwatoo_Smoke")->PopList.size(), 2U);
    s.h.StepSeconds(0.6);
    // 0.6 seconds outlast the 0.5 of the effect. The extra copy is kept, so the pool stays at two.
    EXPECT_EQ(m.PoolOf("Hwatoo_Smoke")->IdleCount(), 2);
}

TEST(EffectManager, AnEffectWhosePoolWentAwayIsDestroyedInsteadOfReturned) {
    EffectScene s;
    EffectManager& m = s.Manager();
    m.PlayEffect("Hwatoo_Tear", {0, 0}, Runtime::Quaternion::Identity());
    // A Ref is kept, not a raw pointer, because it can still be asked whether its object exists
    // after that object is destroyed.
    const Runtime::Ref<EffectBase> tear = m.PoolOf("Hwatoo_Tear")->PopList.front();
    // The new pools do not take over the playing tear. It runs out its 0.75 seconds and is then
    // destroyed, within the 1 second stepped here.
    m.PreInit(&s.effectRoot.transform(), nullptr, "Prefabs/Effects/ZanpoScene");  // set up again mid-life
    s.h.StepSeconds(1.0);
    EXPECT_TRUE(tear.IsNone());

    m.PlayEffect("Hwatoo_Smoke", {0, 0}, Runtime::Quaternion::Identity());
    const Runtime::Ref<EffectBase> smoke = m.PoolOf("Hwatoo_Smoke")->PopList.front();
    // The smoke is a child of the effect root, not of the manager, so it outlives the manager and
    // finds no pool when it ends.
    Runtime::Destroy(m.gameObject());  // the manager itself goes
    s.h.StepSeconds(1.0);
    EXPECT_TRUE(smoke.IsNone());
}

}  // namespace
