/*
 * Checks how long routines wait, how they nest, how they are stopped and what happens when they
 * throw or lose their owner. The tests start a routine on a component, step the harness by a
 * counted number of frames, and then compare a log, a counter or the frame of the resume. Starting
 * runs the routine straight to its first wait; everything after that happens inside a step. Frames
 * last 1/64 s, so the expected counts follow from the seconds times 64.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using EngineTest::Host;

class RoutineTest : public ::testing::Test {
protected:
    // Declared before host, which is created in its world and lives as long as that world does.
    Harness h;
    Host& host = h.world().CreateObject("Host").AddComponent<Host>();
    std::uint64_t Frame() { return h.world().Time().FrameCount(); }
};

// ---- how long each wait lasts, counted in frames of 1/64 s

enum class WaitCase { NextFrame, Seconds, Realtime };
// The last field is how many steps after the start the routine has to resume.
struct WaitRow {
    const char* name;
    WaitCase kind;
    float seconds;
    int frames;
};

// Writes the frame of the resume through the pointer, so the caller's variable has to live until
// the routine has ended or can no longer be resumed. The seconds play no part in the NextFrame
// case.
Routine WaitOnce(WaitCase kind, float seconds, int* resumedAt) {
    if (kind == WaitCase::NextFrame) {
        co_await NextFrame();
    } else if (kind == WaitCase::Seconds) {
        co_await WaitSeconds(seconds);
    } else {
        co_await WaitSecondsRealtime(seconds);
    }
    *resumedAt = static_cast<int>(Time::FrameCount());
}

// Half a frame still costs a whole one, and zero or negative times cost one as well. The longer
// rows are plain products: 0.5 s x 64 = 32 frames and 0.25 s x 64 = 16.
TEST_F(RoutineTest, EachWaitLastsItsFramesAndAtLeastOne) {
    const WaitRow rows[] = {
        {"next frame", WaitCase::NextFrame, 0.0f, 1},
        {"0 s", WaitCase::Seconds, 0.0f, 1},
        {"negative", WaitCase::Seconds, -1.0f, 1},
        {"one frame", WaitCase::Seconds, 1.0f / 64, 1},
        {"half a frame", WaitCase::Seconds, 0.5f / 64, 1},
        {"0.5 s", WaitCase::Seconds, 0.5f, 32},
        {"1 s", WaitCase::Seconds, 1.0f, 64},
        {"realtime 0", WaitCase::Realtime, 0.0f, 1},
        {"realtime 0.25 s", WaitCase::Realtime, 0.25f, 16},
    };
    for (const WaitRow& row : rows) {
        h.Step();
        int resumedAt = -1;
        const int startedAt = static_cast<int>(Frame());
        host.StartRoutine(WaitOnce(row.kind, row.seconds, &resumedAt));
        // Stops one frame short to catch an early resume; the single step after the check must
        // then end the wait. For the rows of one frame this is Step(0), which checks that
        // StartRoutine itself didn't resume the routine.
        h.Step(row.frames - 1);
        EXPECT_EQ(resumedAt, -1) << row.name << ": resumed early";
        h.Step();
        EXPECT_EQ(resumedAt - startedAt, row.frames) << row.name;
    }
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotFramesOrRealtime) {
    h.Step();
    Time::SetTimeScale(0.0f);
    int scaled = -1, frame = -1, real = -1;
    host.StartRoutine(WaitOnce(WaitCase::Seconds, 0.1f, &scaled));
    host.StartRoutine(WaitOnce(WaitCase::NextFrame, 0.0f, &frame));
    host.StartRoutine(WaitOnce(WaitCase::Realtime, 0.5f, &real));
    // 100 frames are more than three times the 32 that the realtime wait needs, while the scaled
    // wait makes no progress at all and still has its full 0.1 s to go.
    h.Step(100);
    EXPECT_EQ(scaled, -1);
    EXPECT_GT(frame, 0);
    EXPECT_GT(real, 0);
    Time::SetTimeScale(1.0f);
    h.Step(6);  // 0.1 s is 6.4 frames: the seventh frame ends the wait
    EXPECT_EQ(scaled, -1);
    h.Step();
    EXPECT_GT(scaled, 0);
}

TEST_F(RoutineTest, RaisedTimeScaleShortensScaledWaits) {
    h.Step();
    Time::SetTimeScale(100.0f);
    int resumed = -1;
    const int start = static_cast<int>(Frame());
    // Three frames make 4.6875 s and four make 6.25 s, so the wait of 6 s ends in the fourth.
    host.StartRoutine(WaitOnce(WaitCase::Seconds, 6.0f, &resumed));
    h.Step(4);  // 100 x 1/64 s = 1.5625 s a frame
    EXPECT_EQ(resumed - start, 4);
}

// ---- starting, nesting, stopping

Routine Steps(std::vector<std::string>* log) {
    log->push_back("a");
    co_await NextFrame();
    log->push_back("b");
}

TEST_F(RoutineTest, StartingRunsToTheFirstWait) {
    std::vector<std::string> log;
    const RoutineHandle r = host.StartRoutine(Steps(&log));
    // The first entry is there before any step, because StartRoutine runs the body on the spot up
    // to its first wait.
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_TRUE(r.IsRunning());
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(r.IsRunning());
}

Routine Child(std::vector<std::string>* log, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    log->push_back("child end " + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start " + std::to_string(Time::FrameCount()));
    co_await Child(log, 3);
    log->push_back("parent after " + std::to_string(Time::FrameCount()));
    co_await Child(log, 0);  // a child that never waits does not cost a frame
    log->push_back("parent end " + std::to_string(Time::FrameCount()));
}

// Started in frame 1, the first child waits three times and ends in frame 4. The parent goes on in
// that same frame, and as the second child has no waits, all the remaining entries carry frame 4
// too.
TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheFrameItEnds) {
    h.Step();
    std::vector<std::string> log;
    host.StartRoutine(Parent(&log));
    h.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start 1", "child end 4", "parent after 4", "child end 4",
                                             "parent end 4"}));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    std::vector<std::string> a, b, c;
    const RoutineHandle ra = host.StartRoutine(Steps(&a));
    host.StartRoutine(Steps(&b));
    Host& other = h.world().CreateObject("Other").AddComponent<Host>();
    const RoutineHandle rc = other.StartRoutine(Steps(&c));
    // Stops one of two routines of the same host. The other one and the routine on the second
    // object run to their end, so each of them logs two entries.
    host.StopRoutine(ra);
    EXPECT_FALSE(ra.IsRunning());
    h.Step(3);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(c.size(), 2u);

    std::vector<std::string> d;
    host.StartRoutine(Steps(&d));
    host.StartRoutine(Steps(&d));
    host.StopAllRoutines();
    h.Step(3);
    // Both entries are the first steps that ran inside StartRoutine; neither routine got to "b".
    EXPECT_EQ(d, (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(rc.IsRunning());
}

class SelfStopper : public Component {
public:
    int after = 0;
    RoutineHandle self;
    Routine Run() {
        // This wait is needed: StartRoutine returns the handle only once the routine has reached
        // it, so self would still be empty if StopRoutine ran before.
        co_await NextFrame();
        StopRoutine(self);
        ++after;  // runs on to the next wait, which never ends
        co_await NextFrame();
        ++after;
    }
};

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto& s = h.world().CreateObject("S").AddComponent<SelfStopper>();
    s.self = s.StartRoutine(s.Run());
    h.Step(3);
    EXPECT_EQ(s.after, 1);
}

class Waiter : public Component {
public:
    int resumed = 0;
    Routine WaitLong() {
        co_await WaitSeconds(1.0f);
        ++resumed;
    }
    Routine WaitNested(Waiter* other) {
        co_await other->WaitLong();  // bound to `other`: ends when `other` goes
        ++resumed;
    }
};

TEST_F(RoutineTest, DestroyingTheOwnerMidWaitEndsItsRoutines) {
    auto& w = h.world().CreateObject("W").AddComponent<Waiter>();
    const RoutineHandle r = w.StartRoutine(w.WaitLong());
    h.Step();
    Runtime::Destroy(w.gameObject());
    EXPECT_TRUE(r.IsRunning());  // until the end of the frame
    h.Step();
    EXPECT_FALSE(r.IsRunning());
    // 70 frames are more than the 64 of the 1 s wait, so a routine left behind would have come due
    // by now.
    h.Step(70);
    EXPECT_EQ(h.world().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineOfADestroyedComponentEndsTheWholeRoutine) {
    auto& keeper = h.world().CreateObject("Keeper").AddComponent<Waiter>();
    auto& gone = h.world().CreateObject("Gone").AddComponent<Waiter>();
    // The routine is started on keeper, but its inner wait belongs to gone. Destroying gone ends
    // both levels, even though keeper is still alive, so keeper's count stays 0.
    const RoutineHandle r = keeper.StartRoutine(keeper.WaitNested(&gone));
    h.Step();
    Runtime::Destroy(gone.gameObject());
    h.Step(80);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(keeper.resumed, 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
    std::vector<std::string> a, b;
    const RoutineHandle ra = host.StartRoutine(Steps(&a));
    // Disabling the component leaves the routine alone: it resumes in the next frame and ends
    // normally.
    host.SetEnabled(false);
    h.Step();
    EXPECT_EQ(a.size(), 2u);
    EXPECT_FALSE(ra.IsRunning());

    host.SetEnabled(true);
    const RoutineHandle rb = host.StartRoutine(Steps(&b));
    host.gameObject().SetActive(false);
    // Checked before any step, since deactivating the object stops its routines at once and not at
    // the end of the frame.
    EXPECT_FALSE(rb.IsRunning());
    h.Step();
    EXPECT_EQ(b.size(), 1u);
}

// A refused start doesn't even run the part before the first wait, so the log stays empty. The
// caller still gets a handle, one that isn't running, and a message is logged.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    ZanpoTest::LogCapture logs;
    host.gameObject().SetActive(false);
    std::vector<std::string> a;
    const RoutineHandle r = host.StartRoutine(Steps(&a));
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(logs.Count("not started", false), 1);
}

TEST_F(RoutineTest, WaitWhileGoesOnAtOnceWhenFalseAndChecksOncePerFrame) {
    struct State {
        bool busy = false;
        int checks = 0;
        int done = 0;
    } s;
    // The state comes in as a parameter because a coroutine keeps copies of its parameters,
    // whereas captures stay in the lambda object, which has to outlive the routine. The inner
    // lambda may capture st, as it copies only the pointer.
    auto run = [](State* st) -> Routine {
        co_await WaitWhile([st] {
            ++st->checks;
            return st->busy;
        });
        ++st->done;
    };
    host.StartRoutine(run(&s));
    EXPECT_EQ(s.done, 1);
    EXPECT_EQ(s.checks, 1);

    // Reuses the same state object; the first routine has finished, so only the new one reads it.
    s = State{true, 0, 0};
    host.StartRoutine(run(&s));
    h.Step(3);
    // One check inside StartRoutine and one in each of the three frames make 4.
    EXPECT_EQ(s.checks, 4);
    EXPECT_EQ(s.done, 0);
    s.busy = false;
    // The next check sees the change, and the routine finishes in that same frame.
    h.Step();
    EXPECT_EQ(s.done, 1);
}

TEST_F(RoutineTest, WaitForRoutineEndsWithTheOtherRoutine) {
    std::vector<std::string> log;
    // Started before any step, so at frame 0; its two waits bring it to its end in frame 2.
    const RoutineHandle child = host.StartRoutine(Child(&log, 2));
    auto waiter = [](RoutineHandle other, std::vector<std::string>* out) -> Routine {
        co_await WaitForRoutine(other);
        out->push_back("waited " + std::to_string(Time::FrameCount()));
    };
    host.StartRoutine(waiter(child, &log));
    h.Step(4);
    // The waiter is checked in the routine phase after the child ended (started later, resumed later).
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "child end 2");
    EXPECT_EQ(log[1], "waited 2");
}

Routine Throws() {
    // The wait makes the exception come out while the engine resumes the routine, not out of the
    // StartRoutine call in the test.
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

Routine Catches(bool* caught) {
    try {
        // An exception in an awaited routine comes out of the co_await, so an ordinary try block
        // around it can catch it.
        co_await Throws();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

TEST_F(RoutineTest, ExceptionsAreReportedOrRethrownIntoTheParent) {
    ZanpoTest::LogCapture logs;
    host.StartRoutine(Throws());
    bool caught = false;
    host.StartRoutine(Catches(&caught));
    h.Step(2);
    // Both routines throw the same message, but it is logged once: only the one without a parent
    // to catch it is reported.
    EXPECT_EQ(logs.Count("failed: broken step", false), 1);
    EXPECT_TRUE(caught);
}

}  // namespace
