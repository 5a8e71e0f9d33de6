/*
 * Checks that StopAndClear on a parent particle system also ends the system on a child object, and
 * that no particles come back on later steps.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "foundation/extensions/ParticleExtensions.h"

namespace {

TEST(ParticleExtensionsTest, StopAndClearLeavesNothingAliveBelowIt) {
    Runtime::Harness h;
    auto& parent = h.world().CreateObject("WinningParticles").AddComponent<Runtime::ParticleSystem>();
    auto& child =
        h.world().CreateObject("Sparkle", &parent.transform()).AddComponent<Runtime::ParticleSystem>();
    for (Runtime::ParticleSystem* ps : {&parent, &child}) {
        ps->emission.bursts = {{0.0f, 5.0f}};
    }
    parent.Play();
    h.Step(2);
    // Proves that playing the parent also started the child; otherwise the checks below would pass
    // without testing anything.
    ASSERT_GT(child.particleCount(), 0);
    DEZoveDaz::Extensions::StopAndClear(parent);
    EXPECT_FALSE(parent.IsAlive());
    EXPECT_FALSE(child.IsAlive());
    h.Step(2);
    EXPECT_EQ(child.particleCount(), 0);
}

}  // namespace
