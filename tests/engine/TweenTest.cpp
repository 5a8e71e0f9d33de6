/*
 * Runs tweens in harness steps of 1/64 s and checks values, callbacks and lifetimes at exact
 * frames. Tests make tweens on UI objects under a shared canvas, or on plain floats through setter
 * functions, then step and compare. Many durations are whole numbers of frames, such as 0.25 s for
 * 16, so an end that comes one frame early or late fails. Later tests wait for tweens inside a
 * routine, replay a random shake from a seed and chain parts in a sequence.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace {

using namespace Runtime;

class TweenTest : public ::testing::Test {
protected:
    Harness h;
    World& w = h.world();
    // Its initializer calls MakeCanvas, which uses w, so it must stay declared after w and h.
    GameObject& canvas = MakeCanvas();
    GameObject& MakeCanvas() {
        GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Canvas>();
        return c;
    }
    GameObject& Ui(const char* name) { return w.CreateUiObject(name, &canvas.transform()); }
};

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
    for (Ease ease : kAllEases) {
        GameObject& g = Ui("G");
        auto& group = g.AddComponent<CanvasGroup>();
        auto& image = g.AddComponent<Image>();
        RectTransform& rt = *g.rectTransform();
        group.SetAlpha(0.0f);
        // Values such as 123.456 and -0.1 have no exact binary form, so the strict comparisons
        // below fail if the end is reached by arithmetic that rounds differently from the target.
        const Vector3 target{123.456f, -0.1f, 0.0f};
        Tweens::LocalMove(rt, target, 0.3f).SetEase(ease);
        Tweens::Scale(rt, 0.7f, 0.2f).SetEase(ease);
        Tweens::Fade(group, 0.9f, 0.25f).SetEase(ease);
        Tweens::AnchorPos(*w.CreateUiObject("A", &canvas.transform()).rectTransform(), {3.3f, 7.7f}, 0.3f)
            .SetEase(ease);
        Tweens::ColorTo(image, Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.1f).SetEase(ease);
        // 0.3 s is 19.2 frames, so the longest tweens end inside a frame, and the surplus time
        // must not carry them past the target.
        h.StepSeconds(0.3);
        EXPECT_EQ(rt.LocalPosition(), target) << EaseName(ease);
        EXPECT_EQ(rt.LocalScale(), (Vector3{0.7f, 0.7f, 0.7f})) << EaseName(ease);
        EXPECT_EQ(group.alpha(), 0.9f) << EaseName(ease);
        EXPECT_EQ(image.color(), (Color{0.1f, 0.2f, 0.3f, 0.4f})) << EaseName(ease);
        EXPECT_EQ(w.Tweens().ActiveCount(), 0u) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Removes the animated object before the next ease builds its own.
        Runtime::Destroy(g);
        h.Step();
    }
}

TEST_F(TweenTest, ATweenAdvancesInTheFrameItIsMadeAndCompletesOnTime) {
    auto& group = Ui("G").AddComponent<CanvasGroup>();
    int completed = 0;
    group.SetAlpha(0.0f);
    const TweenHandle t =
        Tweens::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    h.Step();
    // One frame is already counted: 1/64 s of 0.5 s is 1/32 of the way.
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f / 32.0f);
    // Brings the total to 31 of 32 frames, the last one in which the tween is still active.
    h.Step(30);
    EXPECT_TRUE(t.IsActive());
    h.Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 1);
    h.Step(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayLoopsAndBackAndForth) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        float endValue;
        // The delay plus the loops: 4 + 2 * 16 = 36 and 4 + 3 * 16 = 52.
        int framesToEnd;  // 0.25 s loops of 16 frames after a 4-frame delay
    };
    // An even number of yoyo loops ends back at the start and an odd number at the end value.
    // Incremental loops each go on from where the last one stopped, so three loops of 10 reach 30.
    const Row rows[] = {
        {"restart x2", 2, LoopType::Restart, 10.0f, 36},
        {"yoyo x2", 2, LoopType::Yoyo, 0.0f, 36},
        {"yoyo x3", 3, LoopType::Yoyo, 10.0f, 52},
        {"incremental x3", 3, LoopType::Incremental, 30.0f, 52},
    };
    for (const Row& row : rows) {
        float value = 0.0f;
        int done = 0;
        const TweenHandle t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.25f)
                                  .SetDelay(1.0f / 16.0f)
                                  .SetLoops(row.loops, row.type)
                                  .SetEase(Ease::InOutQuad)
                                  .OnComplete([&] { ++done; });
        h.Step(4);
        EXPECT_EQ(value, 0.0f) << row.name << ": changed during the delay";
        // Four frames have run, so this stops exactly one short of the end: for 36 that is 4 + 31
        // = 35.
        h.Step(row.framesToEnd - 5);
        EXPECT_TRUE(t.IsActive()) << row.name;
        h.Step();
        EXPECT_EQ(value, row.endValue) << row.name;
        EXPECT_EQ(done, 1) << row.name;
    }
}

TEST_F(TweenTest, EndlessBackAndForthNeverCompletesUntilKilled) {
    auto& image = Ui("Line").AddComponent<Image>();
    int done = 0;
    image.SetAlpha(1.0f);
    const TweenHandle t =
        Tweens::Fade(image, 0.0f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).OnComplete([&] {
            ++done;
        });
    // More than sixteen passes of 0.6 s, with no completion among them.
    h.StepSeconds(10.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(image.Alpha(), 0.0f);
    EXPECT_LE(image.Alpha(), 1.0f);
    // Returns how many tweens were stopped. The value stays where it was and no completion
    // callback runs.
    EXPECT_EQ(Tweens::Kill(image), 1);
    const float stoppedAt = image.Alpha();
    h.Step(5);
    EXPECT_EQ(image.Alpha(), stoppedAt);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, KillAndCompleteEveryTweenOfATarget) {
    RectTransform& rt = *Ui("G").rectTransform();
    int completed = 0;
    Tweens::LocalMove(rt, {100, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(rt, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    h.Step(3);
    EXPECT_TRUE(Tweens::IsTweening(rt));
    // Unlike Kill, this puts both tweens on their end values and runs their callbacks before it
    // returns.
    EXPECT_EQ(Tweens::Complete(rt), 2);
    EXPECT_EQ(rt.LocalPosition(), (Vector3{100, 0, 0}));
    EXPECT_EQ(rt.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(Tweens::IsTweening(rt));

    Tweens::LocalMove(rt, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    h.Step(3);
    const Vector3 at = rt.LocalPosition();
    EXPECT_EQ(Tweens::Kill(rt), 1);
    // The tween needed 64 frames, so one that had survived the kill would have arrived by now.
    h.Step(100);
    EXPECT_EQ(rt.LocalPosition(), at);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetStopsWithoutCallbacks) {
    GameObject& g = Ui("G");
    int completed = 0;
    const TweenHandle t = Tweens::LocalMoveX(g.transform(), 50.0f, 0.5f).OnComplete([&] { ++completed; });
    h.Step();
    Runtime::Destroy(g);
    // The tween would have completed at frame 32, so this passes the moment at which its callback
    // was due.
    h.Step(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(w.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { unscaled = v; }).SetIgnoreTimeScale();
    w.Time().SetTimeScale(0.0f);
    h.Step(16);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    w.Time().SetTimeScale(1.0f);
    // No scaled time went by during the stop, so the scaled tween still needs its full 16 frames.
    h.Step(16);
    EXPECT_EQ(scaled, 1.0f);
}

class Animated : public Component {
public:
    std::vector<std::string> log;
    // A coroutine that uses its component's transform and log after each wait, so the component
    // has to outlive it.
    Routine Run() {
        auto& t = transform();
        co_await Tweens::LocalMoveX(t, 10.0f, 0.25f).WaitForCompletion();
        log.push_back("moved " + std::to_string(Time::FrameCount()));
        const TweenHandle spin = Tweens::LocalRotate(t, {0, 0, 90}, 10.0f);
        // The lambda holds a copy of the handle, which kills the same tween. At 0.5 s it comes
        // long before the 10 s spin could end by itself.
        Tweens::DelayedCall(0.5f, [spin] { spin.Kill(); });
        co_await spin.WaitForCompletion();  // a killed tween ends the wait too
        log.push_back("spin ended " + std::to_string(Time::FrameCount()));
    }
};

TEST_F(TweenTest, ARoutineAwaitsATweensCompletionOrKill) {
    auto& a = Ui("A").AddComponent<Animated>();
    a.StartRoutine(a.Run());
    h.Step(60);
    // The move completes in frame 16's tween phase and the routine goes on in frame 17; the delayed kill,
    // made in frame 17, fires 32 frames of advance later (frame 48), so the routine goes on in frame 49.
    EXPECT_EQ(a.log, (std::vector<std::string>{"moved 17", "spin ended 49"}));
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStartAndShakeIsRepeatable) {
    DEZoveDaz::Util::SeededRandomSource source(42);
    // The scope refers to the source, so the source is declared first and outlives it.
    DEZoveDaz::Util::ScopedRandomSource scoped(source);
    RectTransform& rt = *Ui("G").rectTransform();
    rt.SetLocalScale({1, 1, 1});
    rt.SetLocalPosition({5, 5, 0});
    Tweens::PunchScale(rt, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 5.0f);
    const TweenHandle shake = Tweens::ShakePosition(rt, 0.2f, {35, 25, 0}, 16, 40.0f, true).SetDelay(0.02f);
    float maxScale = 1.0f;
    std::vector<Vector3> path;
    // 30 frames are about 0.47 s, enough for the punch of 0.4 s and for the shake, which ends
    // after 0.22 s with its delay.
    for (int i = 0; i < 30; ++i) {
        h.Step();
        maxScale = std::max(maxScale, rt.LocalScale().x);
        path.push_back(rt.LocalPosition());
    }
    // Shows that the punch did something; a tween that never moved would also pass the checks for
    // a return to the start.
    EXPECT_GT(maxScale, 1.05f);
    EXPECT_EQ(rt.LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(rt.LocalPosition(), (Vector3{5, 5, 0}));
    EXPECT_FALSE(shake.IsActive());

    // The same seed, start position and delay must give the same offset in each frame as the
    // recorded path.
    source.Seed(42);
    rt.SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(rt, 0.2f, {35, 25, 0}, 16, 40.0f, true).SetDelay(0.02f);
    for (int i = 0; i < 30; ++i) {
        h.Step();
        EXPECT_EQ(rt.LocalPosition(), path[static_cast<std::size_t>(i)]) << "frame " << i;
    }
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    auto& image = Ui("Crack").AddComponent<Image>();
    image.SetAlpha(0.0f);
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(image, 1.0f, 0.125f).SetDelay(0.125f))
        .AppendCallback([&] { log.push_back("shown " + std::to_string(Time::FrameCount())); })
        .Append(Tweens::Fade(image, 0.0f, 0.25f).SetDelay(0.5f));
    s.OnComplete([&] { log.push_back("done " + std::to_string(Time::FrameCount())); });
    h.Step(8);
    EXPECT_EQ(image.Alpha(), 0.0f);
    h.Step(8);
    EXPECT_EQ(image.Alpha(), 1.0f);
    h.Step(60);
    EXPECT_EQ(image.Alpha(), 0.0f);
    // Delay and fade take 8 + 8 frames, so the callback comes in frame 16. The second part adds 32
    // + 16 and ends in frame 64.
    EXPECT_EQ(log, (std::vector<std::string>{"shown 16", "done 64"}));
}

}  // namespace
