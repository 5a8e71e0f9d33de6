// Answers of the outside services: on the main thread, in a later frame, before the updates.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/harness/Harness.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceEvent.h"
#include "support/LogCapture.h"

namespace {

using Platform::AnswerPoster;
using Platform::MainThreadQueue;

// Notes in which frame its Update ran, and what the log held then.
class Watcher : public Runtime::Component {
public:
    // Has to be set before the first frame, because Update uses it without a check.
    std::vector<std::string>* log = nullptr;
    std::string ToString() const override { return "Watcher"; }
    void Update() override { log->push_back("update " + std::to_string(Runtime::Time::FrameCount())); }
};

// Members are destroyed in reverse order, so the poster goes first and takes its waiting answers
// with it before the log they write to is gone.
struct QueueTest : ::testing::Test {
    Runtime::Harness h;
    std::vector<std::string> log;
    AnswerPoster poster;

    // Adds the current frame number, so that one comparison checks both the order of the answers
    // and the frame they ran in.
    void Note(const std::string& what) {
        log.push_back(what + " " + std::to_string(Runtime::Time::FrameCount()));
    }
};

TEST_F(QueueTest, AnswersComeInALaterFrameBeforeTheUpdatesAndInPostingOrder) {
    Watcher& watcher = h.world().CreateObject("W").AddComponent<Watcher>();
    watcher.log = &log;
    // The answers below are posted in frame 1, so a delay of one frame means frame 2 and a delay
    // of two means frame 3.
    h.Step();  // frame 1: the watcher starts
    log.clear();
    poster.AfterFrames(2, [&] { Note("late"); });
    poster.AfterFrames(1, [&] { Note("first"); });
    poster.AfterFrames(0, [&] { Note("zero counts as one"); });
    poster.AfterFrames(1, [&] { Note("second"); });
    EXPECT_TRUE(log.empty()) << "nothing answers inside the call";
    h.Step(3);
    // "late" was posted first but is due a frame later. The three answers due in frame 2 keep
    // their posting order, and each frame's answers come before its update.
    EXPECT_EQ(log, (std::vector<std::string>{"first 2", "zero counts as one 2", "second 2", "update 2",
                                             "late 3", "update 3", "update 4"}));
}

TEST_F(QueueTest, AnAnswerPostedByAnAnswerWaitsForALaterFrame) {
    poster.AfterFrames(1, [&] {
        Note("outer");
        poster.AfterFrames(1, [&] { Note("inner"); });
    });
    h.Step(3);
    // The inner answer is posted during frame 1 and runs in frame 2. If the queue ran new answers
    // in the same pass, an answer that posts itself again would never let the frame end.
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 2"}));
}

TEST_F(QueueTest, SecondsAreUnscaledSoATimeScaleOfZeroHoldsNothingBack) {
    h.world().Time().SetTimeScale(0);
    poster.AfterSeconds(0.25, [&] { Note("quarter"); });  // 16 frames of 1/64 s
    poster.AfterSeconds(0, [&] { Note("now"); });
    h.Step(20);
    // 0.25 s at 1/64 s a frame makes 16 frames. A delay of zero seconds still waits for the next
    // frame, as zero frames do.
    EXPECT_EQ(log, (std::vector<std::string>{"now 1", "quarter 16"}));
}

TEST_F(QueueTest, AnswersOfAGoneOrDroppedPosterAreNotRun) {
    {
        // The poster ends with this block while its answer still waits. Running that answer later
        // could use objects that died with the poster's owner.
        AnswerPoster shortLived;
        shortLived.AfterFrames(1, [&] { Note("gone"); });
    }
    poster.AfterFrames(1, [&] { Note("dropped"); });
    // Drop discards what is waiting but does not close the poster, so the answer posted after it
    // still runs.
    poster.Drop();
    poster.AfterFrames(1, [&] { Note("kept"); });
    h.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"kept 1"}));
}

TEST_F(QueueTest, ACallbackIsCalledLaterWithTheArgumentsAsTheyWereAndAnEmptyOneNotAtAll) {
    std::string text = "asked";
    poster.CallAfterFrames(
        2, [&](const std::string& what, int n) { Note(what + " " + std::to_string(n)); }, text, 7);
    // The arguments are copied when the call is posted, so this change must not reach the
    // callback, which still gets "asked".
    text = "changed";
    // Calling an empty std::function would throw, so a caller that wants no answer may pass one
    // and it is skipped.
    poster.CallAfterFrames(1, std::function<void(int)>{}, 3);
    h.Step();
    EXPECT_TRUE(log.empty()) << "not before its frame";
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"asked 7 2"}));
}

TEST_F(QueueTest, AFailingAnswerIsLoggedAndTheOthersStillRun) {
    ZanpoTest::LogCapture capture;
    // The exception is caught around this one answer, so the next one, due in the same frame, is
    // not lost with it.
    poster.AfterFrames(1, [] { throw std::runtime_error("broken"); });
    poster.AfterFrames(1, [&] { Note("after"); });
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"after 1"}));
    EXPECT_EQ(capture.Count("A service answer failed: broken"), 1);
}

// No harness is created here, so there is no current queue. The answer is neither kept for a later
// world nor run on the spot.
TEST(QueueWithoutWorld, AnAnswerWithNoWorldToRunItIsDroppedWithAnErrorLine) {
    ZanpoTest::LogCapture capture;
    AnswerPoster poster;
    bool ran = false;
    poster.AfterFrames(1, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(capture.Count("A service answer was dropped: no world runs to deliver it"), 1);
    EXPECT_EQ(MainThreadQueue::Current(), nullptr);
}

TEST(ServiceEventTest, HandlersAddedOrRemovedWhileItRunsTakeEffectAsDocumented) {
    Platform::ServiceEvent<int> event;
    std::vector<std::string> log;
    // Declared before the first handler, which captures it by reference and needs the id of a
    // handler added only after it.
    int second = 0;
    event.Add([&](int v) {
        log.push_back("a" + std::to_string(v));
        event.Remove(second);                                                  // not called any more
        event.Add([&](int w) { log.push_back("late" + std::to_string(w)); });  // from the next raise
    });
    second = event.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // In the first raise "a" removes "b" before its turn, and the handler it adds is not called
    // yet. The second raise calls "a" and that one added handler.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "late2"}));
    // The handler "a" remains, together with one "late" handler from each of the two raises.
    EXPECT_EQ(event.Count(), 3u);
}

}  // namespace
