/*
 * Plays short clips with events at known times and checks which events and state ends arrive, in
 * which frame and in what order. Most tests build a controller, attach it to an object that also
 * has a recorder, step the harness and compare the recorder's lists. Event and state times are
 * worked out from frame length, time scale and speeds, so large frames that cross several events
 * or a state's end are covered too. The later tests disturb playback: missing states, handlers
 * that switch state, destroy the object or throw, and periods in which the animator must stand
 * still.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorTestSupport.h"
#include "engine/harness/Harness.h"
#include "support/LogCapture.h"

namespace {

using AnimTest::EventClip;
using AnimTest::Recorder;
using Runtime::Animator;
using Runtime::AnimatorController;
using Runtime::AnimatorTransition;
using Runtime::Harness;
using ZanpoTest::LogCapture;

// Plain pointers to components owned by the world; they are good only while the harness lives and
// the object is not destroyed.
struct Rig {
    Animator* animator;
    Recorder* recorder;
};

// Each rig's object is named "Banner", the name the log checks below look for. The controller may
// be null, which is how the case without one is made.
Rig MakeRig(Harness& h, std::shared_ptr<AnimatorController> controller) {
    Runtime::GameObject& go = h.world().CreateObject("Banner");
    Rig rig{&go.AddComponent<Animator>(), &go.AddComponent<Recorder>()};
    rig.animator->SetController(std::move(controller));
    return rig;
}

// The state is called "Play" whatever the clip is named, and the end reports carry the state's
// name.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<Runtime::AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Play", std::move(clip));
    return c;
}

TEST(AnimatorEvents, FireOnceEachInTheFrameThatReachesThemAtAnyFrameStepAndTimeScale) {
    // Includes both edges of the 0.5 s clip: an event at the very start and one at the very end.
    const std::vector<double> at = {0.0, 0.1, 0.15, 0.2, 0.5};
    struct Case {
        double frame;
        float timeScale;
        Runtime::AnimatorUpdateMode mode;
    };
    const Case cases[] = {
        {1.0 / 64, 1.0f, Runtime::AnimatorUpdateMode::Normal},
        {1.0 / 64, 2.0f, Runtime::AnimatorUpdateMode::Normal},
        {0.25, 1.0f, Runtime::AnimatorUpdateMode::Normal},  // one frame spans three events
        {0.125, 2.0f, Runtime::AnimatorUpdateMode::Normal},
        {0.3125, 1.0f, Runtime::AnimatorUpdateMode::Normal},
        {1.0 / 32, 0.0f, Runtime::AnimatorUpdateMode::UnscaledTime},  // runs on while the game stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " s, time scale " + std::to_string(c.timeScale));
        Runtime::HarnessOptions options;
        options.frameSeconds = c.frame;
        Harness h(options);
        h.world().Time().SetTimeScale(c.timeScale);
        Rig rig = MakeRig(h, OneState(EventClip("Burst", 0.5, at)));
        rig.animator->SetUpdateMode(c.mode);
        rig.animator->Play("Play");
        // Enough frames for the clip at normal speed, then 20 more in which an event or end fired
        // twice would show up. With frames of 0.3125 s that is 2 + 20.
        h.Step(static_cast<int>(std::ceil(0.5 / c.frame)) + 20);
        ASSERT_EQ(rig.recorder->events, (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
        EXPECT_EQ(rig.recorder->ends, std::vector<std::string>{"Play"});
        // Each arrived in the first frame whose animator time reached it.
        const double step = c.frame * (c.mode == Runtime::AnimatorUpdateMode::Normal ? c.timeScale : 1.0);
        for (std::size_t i = 0; i < at.size(); ++i) {
            // The number of the frame that reaches the event, at least 1 because an event at 0
            // fires in the first frame. With steps of 0.3125 s, 0.5 / 0.3125 = 1.6 gives frame 2.
            // The small subtraction keeps a rounding error from pushing an exact hit into the next
            // frame.
            const double frames = std::max(1.0, std::ceil(at[i] / step - 1e-9));
            // With a time scale of 0 this is 0 for every event: the animator runs on, but the
            // recorded game time does not.
            const double expected = frames * c.frame * c.timeScale;  // the game time of that frame
            EXPECT_DOUBLE_EQ(rig.recorder->times[i], expected) << "event " << i;
        }
    }
}

TEST(AnimatorEvents, ALoopingClipFiresEveryPassWhateverTheFrameStep) {
    // The longer frame exceeds the 0.25 s clip, so a single frame can finish a pass and start or
    // even repeat events of the next.
    for (const double frame : {1.0 / 64, 0.3125}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Runtime::HarnessOptions options;
        options.frameSeconds = frame;
        Harness h(options);
        Rig rig = MakeRig(h, OneState(EventClip("Tick", 0.25, {0.0, 0.125}, true)));
        rig.animator->Play("Play");
        h.StepSeconds(1.25);
        // Passes start at 0, 0.25, ..., 1.25; five have ended.
        EXPECT_EQ(rig.recorder->Count("E0"), 6);
        // Due at 0.125, 0.375, 0.625, 0.875 and 1.125; the sixth, at 1.375, lies beyond the 1.25 s
        // played.
        EXPECT_EQ(rig.recorder->Count("E1"), 5);
        EXPECT_EQ(rig.recorder->ends.size(), 5U);
        // Normalized time counts whole passes and does not wrap: 1.25 / 0.25 = 5.
        EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 5.0f);
    }
}

TEST(AnimatorEvents, AnExitTimeInsideAFrameHandsTheRestOfTheFrameToTheNextState) {
    Runtime::HarnessOptions options;
    options.frameSeconds = 0.3125;
    Harness h(options);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("In", EventClip("In", 0.5, {0.5}));
    c->AddState("Idle", EventClip("Idle", 1.0, {0.05}, true));
    c->AddTransition(AnimatorTransition{"In", "Idle", 1.0f, {}, {}, true});
    Rig rig = MakeRig(h, c);
    rig.animator->Play("In");
    h.Step(2);  // 0.625 s: In ends at 0.5, Idle gets 0.125
    // Both events are called E0: the first is In's at 0.5 s, the second Idle's at 0.05 s, reached
    // in the time left over from the same frame.
    EXPECT_EQ(rig.recorder->events, (std::vector<std::string>{"E0", "E0"}));
    EXPECT_EQ(rig.recorder->ends, std::vector<std::string>{"In"});
    const auto info = rig.animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Idle");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f);
}

TEST(AnimatorEvents, TriggersAndBoolsTakeTheirTransitionsOnce) {
    Harness h;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", EventClip("Idle", 1.0, {}, true));
    c->AddState("Out", EventClip("Out", 0.25, {0.0}));
    c->AddState("Gone", EventClip("Gone", 0.25, {}));
    // An exit time of -1 means no waiting for the clip. This transition and the next use the same
    // trigger in opposite directions, so a trigger that was not used up would lead straight back.
    c->AddTransition(AnimatorTransition{"Idle", "Out", -1.0f, "Close", {}, true});
    c->AddTransition(AnimatorTransition{"Out", "Idle", -1.0f, "Close", {}, true});
    c->AddTransition(AnimatorTransition{"Out", "Gone", 1.0f, {}, "Leave", true});
    Rig rig = MakeRig(h, c);
    h.Step(3);
    // Nothing was played by name; the animator has entered the state that was added first.
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    rig.animator->SetTrigger("Close");
    h.Step(1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Out"));  // consumed: not back to Idle
    // Out's event at time 0 fires in the very frame that takes the transition.
    EXPECT_EQ(rig.recorder->events, std::vector<std::string>{"E0"});
    h.Step(32);  // past Out's end, but "Leave" is not set
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Out"));
    rig.animator->SetBool("Leave", true);
    h.Step(1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Gone"));
}

TEST(AnimatorEvents, TheStateLengthFollowsTheClipAndTheSpeeds) {
    Harness h;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", EventClip("ShowClip", 0.5, {0.5}));
    c->AddState("Fast", EventClip("FastClip", 0.5, {0.5}), 2.0f);
    Rig rig = MakeRig(h, c);
    rig.animator->Play("Show");
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    rig.animator->PlayInFixedTime("Fast", 0.0f);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().length, 0.25f);
    rig.animator->SetSpeed(0.5f);
    // State and animator speeds multiply: 0.5 / (2 * 0.5) = 0.5 s.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    // 16 frames are 0.25 s, half of the state, so the event on the clip's last moment must still
    // be missing. The next 16 reach it.
    h.Step(16);
    EXPECT_TRUE(rig.recorder->events.empty());
    h.Step(16);
    EXPECT_EQ(rig.recorder->events, std::vector<std::string>{"E0"});
    // Played from normalized time 1: the final pose at once, its end event and report in the next frame.
    rig.animator->Play("Show", 1.0f);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    h.Step(1);
    EXPECT_EQ(rig.recorder->events.size(), 2U);
    EXPECT_EQ(rig.recorder->ends, (std::vector<std::string>{"Fast", "Show"}));
}

TEST(AnimatorEvents, WhatCannotPlayIsLoggedAndCountsAsEndedAtOnce) {
    LogCapture log;
    Harness h;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Reset", EventClip("Reset", 0.1, {}));
    c->AddState("In", nullptr);
    Rig rig = MakeRig(h, c);
    rig.animator->Play("In");
    // No step has run since Play, so the end is reported inside the call itself. Code that waits
    // for a state's end is therefore not left hanging by a missing clip.
    EXPECT_EQ(rig.recorder->ends, std::vector<std::string>{"In"});
    rig.animator->Play("NoSuchState");
    EXPECT_EQ(rig.recorder->ends, (std::vector<std::string>{"In", "NoSuchState"}));
    Rig bare = MakeRig(h, nullptr);
    bare.animator->Play("In");
    EXPECT_EQ(bare.recorder->ends, std::vector<std::string>{"In"});
    EXPECT_EQ(log.Count("Animator of \"Banner\": the state \"In\" has no clip; it counts as ended"), 1);
    EXPECT_EQ(
        log.Count("Animator of \"Banner\" has no state \"NoSuchState\"; \"NoSuchState\" counts as ended"), 1);
    EXPECT_EQ(log.Count("Animator of \"Banner\" has no controller; \"In\" counts as ended"), 1);
    h.Step(10);
    EXPECT_EQ(rig.recorder->ends.size(), 2U);  // reported once, not again every frame
}

TEST(AnimatorEvents, AnEventThatPlaysAnotherStateEndsTheOldStatesFrame) {
    Runtime::HarnessOptions options;
    options.frameSeconds = 0.25;
    Harness h(options);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", EventClip("A", 0.5, {0.05, 0.1, 0.2}));
    c->AddState("B", EventClip("B", 0.5, {0.0}));
    Rig rig = MakeRig(h, c);
    rig.recorder->also = [&](const Runtime::AnimationEvent& e) {
        // The state name matters because B's first event is called E0 too; without it, B would
        // start itself again from its own event.
        if (e.stateName == "A" && e.functionName == "E0") {
            rig.animator->Play("B");
        }
    };
    rig.animator->Play("A");
    h.Step(1);
    // The frame covers all three of A's events, but the switch in the first drops the other two.
    // B's event at 0 waits for the next frame.
    EXPECT_EQ(rig.recorder->events, std::vector<std::string>{"E0"});
    h.Step(1);
    EXPECT_EQ(rig.recorder->events, (std::vector<std::string>{"E0", "E0"}));  // B's start
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("B"));
}

TEST(AnimatorEvents, AnEventMayDestroyItsOwnAnimator) {
    Harness h;
    // Two events share time 0 and a third lies ahead, so the clip still has events to deliver when
    // the first handler destroys the object.
    Rig rig = MakeRig(h, OneState(EventClip("Boom", 0.1, {0.0, 0.0, 0.05})));
    rig.recorder->also = [&](const Runtime::AnimationEvent&) {
        Runtime::Destroy(rig.recorder->gameObject());
    };
    rig.animator->Play("Play");
    // Taken before the step, because the rig's plain pointers can't be used to ask whether the
    // object is gone.
    const Runtime::Ref<Recorder> recorder(rig.recorder);
    h.Step(1);
    EXPECT_TRUE(recorder.IsNone());
    h.Step(10);
}

TEST(AnimatorEvents, ListenersOfGoneOwnersAreDroppedAndUnreceivedEventsWarnOnce) {
    LogCapture log;
    Harness h;
    Runtime::GameObject& go = h.world().CreateObject("Logo");
    Animator& a = go.AddComponent<Animator>();
    a.SetController(OneState(EventClip("Loop", 0.25, {0.1}, true)));
    Runtime::GameObject& screen = h.world().CreateObject("SplashScreen");
    auto& owner = screen.AddComponent<Recorder>();
    int heard = 0;
    int ended = 0;
    a.AddEventListener(owner, [&](const Runtime::AnimationEvent&) { ++heard; });
    a.AddStateEndListener(owner, [&](const std::string&) { ++ended; });
    h.StepSeconds(0.25);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ended, 1);
    Runtime::Destroy(screen);
    // Two more passes, so the event goes unreceived twice, while the log check below allows one
    // warning.
    h.StepSeconds(0.5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Count("Animator of \"Logo\": nothing receives the event \"E0\" of \"Play\""), 1);
}

TEST(AnimatorEvents, AFailingReceiverIsLoggedAndTheOthersStillHearIt) {
    LogCapture log;
    Harness h;
    Rig rig = MakeRig(h, OneState(EventClip("Once", 0.1, {0.0})));
    rig.recorder->also = [](const Runtime::AnimationEvent&) { throw std::runtime_error("no ray"); };
    int heard = 0;
    // A second receiver of the same event, which must be reached although the recorder's handler
    // throws.
    rig.animator->AddEventListener(*rig.recorder, [&](const Runtime::AnimationEvent&) { ++heard; });
    rig.animator->Play("Play");
    h.Step(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Count("failed on the event \"E0\": no ray", false), 1);
}

TEST(AnimatorEvents, StandStillWhileDisabledInactiveOrTheGameIsStopped) {
    Harness h;
    Rig rig = MakeRig(h, OneState(EventClip("Slow", 1.0, {0.5})));
    rig.animator->Play("Play");
    h.StepSeconds(0.25);
    rig.animator->SetEnabled(false);
    // Each of the three stops lasts 1 s, long enough to reach the event at 0.5 s if time still
    // counted for the animator.
    h.StepSeconds(1.0);
    rig.animator->SetEnabled(true);
    rig.animator->gameObject().SetActive(false);
    h.StepSeconds(1.0);
    rig.animator->gameObject().SetActive(true);
    h.world().Time().SetTimeScale(0.0f);
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_TRUE(rig.recorder->events.empty());
    h.world().Time().SetTimeScale(1.0f);
    // Continues from 0.25 s and lands exactly on the event at 0.5 s.
    h.StepSeconds(0.25);
    EXPECT_EQ(rig.recorder->events, std::vector<std::string>{"E0"});
}

}  // namespace
