#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Life.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Runtime {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;
class World;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // back and forth
    Incremental,  // every loop goes on from where the last one ended
};

// One running tween (or sequence). Owned by the tween service; code holds TweenHandles.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    LifeToken life;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    bool ignoreTimeScale = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    const Object* target = nullptr;
    LifeId targetLife{};

    double position = 0.0;  // seconds since it was created (delay included)
    bool started = false;
    bool finished = false;  // completed or killed
    bool completed = false;

    void SetTarget(const Object* t);
    bool TargetGone() const;
    // Moves to `time` seconds since creation, applying the value and firing the callbacks on the way.
    void Goto(double time);
    void Kill(bool complete);
    // The full length: delay plus every loop (one loop for endless tweens).
    double TotalLength() const;

protected:
    virtual void CaptureStart() {}
    // `progress` is the eased position within loop `loopIndex`; exactly 0 or 1 at the ends.
    virtual void Apply(float progress, int loopIndex) = 0;
    virtual bool UsesEase() const { return true; }
    virtual void OnCompletedChildren() {}

private:
    void ApplyEnd();
    void FinishCompleted();
};

// A checked handle to a tween; reads as inactive once the tween has completed or been killed.
// Trivially copyable, so it can be awaited in a routine and captured in wait conditions.
class WaitForTween;
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenCore* core, LifeId id) : core_(core), id_(id) {}

    bool IsActive() const;
    bool IsComplete() const;
    TweenCore* CoreOrNull() const;

    // Settings, each returning the handle for chaining. Set them in the frame the tween is made.
    TweenHandle SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    TweenHandle SetIgnoreTimeScale(bool ignore = true) const;
    TweenHandle SetTarget(const Object& target) const;
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    // Stops it where it is (or, with complete, puts it on its end value and fires OnComplete first).
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    float Duration() const;
    WaitForTween WaitForCompletion() const;

private:
    TweenCore* core_ = nullptr;
    LifeId id_{};
};

// co_await tween.WaitForCompletion(): goes on once the tween has completed or was killed.
class WaitForTween {
public:
    explicit WaitForTween(TweenHandle t) : tween_(t) {}
    bool await_ready() const { return !tween_.IsActive(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait{WaitKind::Poll, 0.0, &Ready, this};
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return !static_cast<WaitForTween*>(self)->tween_.IsActive(); }

private:
    TweenHandle tween_;
};

// A timeline of tweens and callbacks played as one tween.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(TweenHandle handle) : handle_(handle) {}

    Sequence& Append(TweenHandle tween);
    // Starts with the last appended or joined tween.
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float at, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    TweenHandle Handle() const { return handle_; }
    TweenHandle OnComplete(std::function<void()> callback) const {
        return handle_.OnComplete(std::move(callback));
    }
    void Kill(bool complete = false) const { handle_.Kill(complete); }
    bool IsActive() const { return handle_.IsActive(); }
    WaitForTween WaitForCompletion() const { return handle_.WaitForCompletion(); }

private:
    TweenHandle handle_;
};

// The tweening service of a world; updated once per frame after the routines.
class TweenService {
public:
    explicit TweenService(World& world) : world_(world) {}

    TweenHandle Add(std::unique_ptr<TweenCore> tween);
    // Takes a tween out of the frame loop (it now belongs to a sequence).
    std::unique_ptr<TweenCore> Detach(TweenHandle tween);

    void Update(float deltaTime, float unscaledDeltaTime);
    void Sweep();

    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    std::size_t ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    // Back to the defaults (default ease OutQuad).
    void Init() { defaultEase_ = Ease::OutQuad; }

private:
    World& world_;
    std::vector<std::unique_ptr<TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

// Tweens on the current world. Each starts from the target's current value when it starts (after its
// delay), advances in the frame it was made (when made before the tween phase), lands exactly on its end
// value, and stops silently when its target is destroyed. Times are scaled by the time scale unless
// SetIgnoreTimeScale. Punches and shakes end on the start value and ignore the ease; their vibrato is
// direction changes per second; shake randomness (0..180 degrees) draws from the engine random.
struct Tweens {
    static TweenHandle Move(Transform& t, Vector3 to, float duration);
    static TweenHandle MoveX(Transform& t, float x, float duration);
    static TweenHandle MoveY(Transform& t, float y, float duration);
    static TweenHandle LocalMove(Transform& t, Vector3 to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float x, float duration);
    static TweenHandle LocalMoveY(Transform& t, float y, float duration);
    static TweenHandle AnchorPos(RectTransform& t, Vector2 to, float duration);
    static TweenHandle AnchorPosX(RectTransform& t, float x, float duration);
    static TweenHandle AnchorPosY(RectTransform& t, float y, float duration);
    static TweenHandle SizeDelta(RectTransform& t, Vector2 to, float duration);
    static TweenHandle Scale(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle ScaleX(Transform& t, float x, float duration);
    static TweenHandle ScaleY(Transform& t, float y, float duration);
    static TweenHandle Rotate(Transform& t, Vector3 eulerTo, float duration);
    static TweenHandle LocalRotate(Transform& t, Vector3 eulerTo, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle ColorTo(Graphic& graphic, Color to, float duration);

    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);
    static TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                          float duration);
    static TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                          float duration);
    static TweenHandle DelayedCall(float delay, std::function<void()> callback);

    static TweenHandle PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenHandle PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchAnchorPos(RectTransform& t, Vector2 punch, float duration, int vibrato = 10,
                                      float elasticity = 1.0f);
    static TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeAnchorPos(RectTransform& t, float duration, Vector2 strength, int vibrato = 10,
                                      float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);

    static Sequence NewSequence();

    // Every tween of the target (those inside sequences too); returns how many were stopped.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target) { return Kill(target, true); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static void Init();
};

}  // namespace Runtime
