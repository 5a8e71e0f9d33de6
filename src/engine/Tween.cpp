/*
 * Moves values over time and hands each result to a setter callback. The facade at the end packs a
 * getter, a setter and an end value into a tween core, gives it to the current world's
 * TweenService and returns a handle that turns inert once the core is destroyed. Update advances
 * the clocks; a core reads its start value when its delay has run out, not when it is created. A
 * sequence takes cores out of the service and drives them from its own clock. Ended cores are only
 * marked finished, and Sweep destroys them, so Sweep must not run from inside a tween callback.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;

// ---- core ----------------------------------------------------------------------------------------------

void TweenCore::SetTarget(const Object* t) {
    // The life id is stored beside the pointer because the object may be destroyed while the tween
    // lives. The pointer then serves for comparison only, and the id tells whether it still names
    // the same object.
    target = t;
    targetLife = t != nullptr ? t->Life() : LifeId{};
}

// A tween without a target never counts as gone, so it runs until it finishes or is killed.
bool TweenCore::TargetGone() const {
    return target != nullptr && !LifeTable::IsAlive(targetLife);
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. An endless
// tween (loops below 0) and loops of 0 are both measured as one loop.
double TweenCore::TotalLength() const {
    const int n = loops <= 0 ? 1 : loops;
    return static_cast<double>(delay) + static_cast<double>(duration) * n;
}

// Sets the clock to an absolute time, counted from before the delay, and applies the matching
// value. Update passes the old position plus the frame's step; a sequence passes its local time
// minus the item's start.
void TweenCore::Goto(double time) {
    if (finished) {
        return;
    }
    // Checked before any getter, setter or callback runs, because those hold raw pointers to the
    // target.
    if (TargetGone()) {
        finished = true;  // its target is gone: it stops without callbacks
        return;
    }
    position = time;
    if (!started) {
        // The position is already stored, so the waiting time adds up from call to call.
        if (position < delay) {
            return;
        }
        started = true;
        // The start value is read before onStart runs, so a change that onStart makes to the
        // animated value does not alter where the tween begins.
        CaptureStart();
        if (onStart) {
            onStart();
        }
        // onStart may have killed this tween through its handle; nothing more may be applied then.
        if (finished) {
            return;
        }
    }
    const double p = position - delay;
    // A negative count stays negative here, which makes the n > 0 test below fail and keeps the
    // tween endless.
    const int n = loops == 0 ? 1 : loops;
    // A zero duration ends at once, even for an endless tween, and so never reaches the divisions
    // below. A step past the end lands here too, so the exact end value is applied however large
    // the step was.
    if (duration <= 0.0f || (n > 0 && p >= static_cast<double>(duration) * n)) {
        ApplyEnd();
        FinishCompleted();
        return;
    }
    // With duration 2 and p = 2.5 the loop index is 1 and raw is 0.25; a Yoyo tween plays odd
    // loops backwards, so t becomes 0.75. The subtraction is done in double to keep the fraction
    // precise after many loops.
    const int loopIndex = static_cast<int>(std::floor(p / duration));
    const float raw = static_cast<float>((p - static_cast<double>(loopIndex) * duration) / duration);
    const bool forward = !(loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    const float t = forward ? raw : 1.0f - raw;
    Apply(UsesEase() ? Evaluate(ease, t, overshoot) : t, loopIndex);
    if (onUpdate) {
        onUpdate();
    }
}

// Applies the final value without easing. A Yoyo tween with an even loop count ends on its start
// value: with 2 loops, last is 1 and progress is 0. The loop index matters for Incremental only,
// which adds one whole from-to distance per earlier loop.
void TweenCore::ApplyEnd() {
    const int n = loops <= 0 ? 1 : loops;
    const int last = n - 1;
    const bool forward = !(loopType == LoopType::Yoyo && last % 2 == 1);
    Apply(forward ? 1.0f : 0.0f, loopType == LoopType::Incremental ? last : 0);
    OnCompletedChildren();
}

// Both flags are set before the callbacks, so a Kill or Goto made from inside them returns at
// once. onKill follows onComplete, so it also reports normal completion.
void TweenCore::FinishCompleted() {
    completed = true;
    finished = true;
    if (onComplete) {
        onComplete();
    }
    if (onKill) {
        onKill();
    }
}

// Without complete the value stays where it is and only onKill runs. With complete the tween jumps
// to its end and runs onComplete and then onKill. If the target is gone, complete is ignored,
// since the setter would reach a dead object.
void TweenCore::Kill(bool complete) {
    if (finished) {
        return;
    }
    if (complete && !TargetGone()) {
        // Killed during its delay, the tween has no start value yet, and the end value may depend
        // on it (Yoyo, Incremental, punches and shakes). onStart is not called on this path.
        if (!started) {
            started = true;
            CaptureStart();
        }
        ApplyEnd();
        FinishCompleted();
        return;
    }
    finished = true;
    if (onKill) {
        onKill();
    }
}

namespace {

// Returns the end values themselves at 0 and 1, because a + (b - a) can miss b by rounding: from
// 1e8 to 1 in float it gives 0. Other values of t are not clamped, so an ease that overshoots goes
// past the end.
float LerpExact(float a, float b, float t) {
    return t == 1.0f ? b : (t == 0.0f ? a : a + (b - a) * t);
}
Vector2 LerpExact(Vector2 a, Vector2 b, float t) {
    return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t)};
}
Vector3 LerpExact(Vector3 a, Vector3 b, float t) {
    return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t), LerpExact(a.z, b.z, t)};
}
Color LerpExact(Color a, Color b, float t) {
    return {LerpExact(a.r, b.r, t), LerpExact(a.g, b.g, t), LerpExact(a.b, b.b, t), LerpExact(a.a, b.a, t)};
}
float Times(float v, int n) {
    return v * static_cast<float>(n);
}
Vector2 Times(Vector2 v, int n) {
    return v * static_cast<float>(n);
}
Vector3 Times(Vector3 v, int n) {
    return v * static_cast<float>(n);
}
Color Times(Color c, int n) {
    const float f = static_cast<float>(n);
    return {c.r * f, c.g * f, c.b * f, c.a * f};
}
// Colours are added channel by channel without clamping. These plain overloads win over the
// templates below when the arguments are colours.
Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <class V>
V Plus(V a, V b) {
    return a + b;
}
template <class V>
V Minus(V a, V b) {
    return a - b;
}

// Interpolates from a start value to to_. The start is either given by SetFrom or read through the
// getter when the tween starts, so a tween later in a sequence begins from what the earlier ones
// left behind.
template <class V>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void SetFrom(V from) {
        from_ = from;
        hasFrom_ = true;
    }

protected:
    void CaptureStart() override {
        // A start set by SetFrom wins; the getter may be empty in that case.
        if (!hasFrom_ && get_) {
            from_ = get_();
        }
    }
    void Apply(float progress, int loopIndex) override {
        V v = LerpExact(from_, to_, progress);
        // Each finished loop shifts the value by one whole distance: from 0 to 10 in loop 2 at
        // progress 0.5 gives 5 + 20 = 25.
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            v = Plus(v, Times(Minus(to_, from_), loopIndex));
        }
        set_(v);
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{};
    V to_;
    bool hasFrom_ = false;
};

// A punch or a shake: an offset from the start value that ends at 0.
class OffsetTween : public TweenCore {
public:
    // Both functions must be callable: the getter is called without a test when the tween starts.
    OffsetTween(std::function<Vector3()> get, std::function<void(Vector3)> set)
        : get_(std::move(get)), set_(std::move(set)) {}

protected:
    // The curve comes from Offset alone, so an ease set on the handle has no effect on punches and
    // shakes.
    bool UsesEase() const override { return false; }
    void CaptureStart() override {
        base_ = get_();
        // Runs after the delay, when the duration is final; Prepare derives its number of swings
        // from it.
        Prepare();
    }
    void Apply(float progress, int /*loopIndex*/) override {
        // Both ends write the captured value itself, so no rounding error of the offset remains
        // after the tween.
        set_(progress >= 1.0f || progress <= 0.0f ? base_ : base_ + Offset(progress));
    }
    virtual void Prepare() {}
    virtual Vector3 Offset(float t) const = 0;

    // Vibrato is a rate per second, turned into a count for the whole duration: 10 over 0.35
    // seconds gives 3.5, cut to 3. The minimum of 2 leaves a shake at least one point between its
    // two resting ends.
    int Changes(int vibrato) const {
        return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 base_{};
};

// A sine swing along a fixed vector that dies away linearly. The elasticity, clamped to 0..1,
// scales the swings against the punch direction; at 0 the value only moves to one side.
class PunchTween final : public OffsetTween {
public:
    PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, int vibrato,
               float elasticity)
        : OffsetTween(std::move(get), std::move(set)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void Prepare() override { halfWaves_ = Changes(vibrato_); }
    // With 4 half waves and elasticity 0.5, t = 0.125 gives a wave of 1 and 0.875 of the punch; t
    // = 0.375 gives -1, halved to -0.5, and so -0.3125 of the punch.
    Vector3 Offset(float t) const override {
        float wave = std::sin(Mathf::kPi * static_cast<float>(halfWaves_) * t);
        if (wave < 0.0f) {
            wave *= elasticity_;
        }
        return punch_ * ((1.0f - t) * wave);
    }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    int halfWaves_ = 2;
};

// Walks in straight segments through random points that are drawn once at the start, so further
// loops repeat the same path.
class ShakeTween final : public OffsetTween {
public:
    ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength, int vibrato,
               float randomness, bool fadeOut, bool angular)
        : OffsetTween(std::move(get), std::move(set)),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)),
          fadeOut_(fadeOut),
          angular_(angular) {}

protected:
    void Prepare() override {
        const int n = Changes(vibrato_);
        // There are n + 1 points for n segments. The first and the last stay zero, so the shake
        // leaves from and returns to the captured value without a jump.
        points_.assign(static_cast<std::size_t>(n) + 1, Vector3{});
        float angle = EngineRandom::Range(0.0f, 360.0f);
        for (int i = 1; i < n; ++i) {
            // With n = 5 the fade falls from 1 at the first inner point to 0.4 at the fourth.
            const float fade = fadeOut_ ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
            // Turning by half a circle puts the next point on the opposite side, and the
            // randomness in degrees bends that direction. With 0 the points stay on one line
            // through the centre.
            angle += 180.0f + EngineRandom::Range(-randomness_, randomness_);
            const float rad = angle * Mathf::kPi / 180.0f;
            // In angular mode the points alternate in sign along the strength vector, at half to
            // full size, so the components keep their proportions. Otherwise the angle gives a
            // direction, with x on the cosine and y and z sharing the sine.
            if (angular_) {
                const float side = (i % 2 == 1) ? 1.0f : -1.0f;
                const float size = EngineRandom::Range(0.5f, 1.0f);
                points_[static_cast<std::size_t>(i)] = strength_ * (side * size * fade);
            } else {
                points_[static_cast<std::size_t>(i)] = {std::cos(rad) * strength_.x * fade,
                                                        std::sin(rad) * strength_.y * fade,
                                                        std::sin(rad) * strength_.z * fade};
            }
        }
    }
    // Needs the points from Prepare. With 5 segments, t = 0.5 gives pos 2.5, which is halfway
    // between points 2 and 3.
    Vector3 Offset(float t) const override {
        const float segments = static_cast<float>(points_.size() - 1);
        const float pos = t * segments;
        // The index is held at the last segment, so that i + 1 stays inside the array even when
        // rounding takes pos up to the number of segments.
        const auto i = static_cast<std::size_t>(std::min(pos, segments - 1.0f));
        const float f = pos - static_cast<float>(i);
        return Vector3::LerpUnclamped(points_[i], points_[i + 1], f);
    }

private:
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    bool angular_;
    std::vector<Vector3> points_;
};

// Changes no value; it lends its delay and callbacks to DelayedCall.
class EmptyTween final : public TweenCore {
protected:
    void Apply(float, int) override {}
};

// A timeline of tweens and callbacks. It owns its tweens, which the service no longer updates, and
// its duration follows the latest end among its items.
class SequenceTween final : public TweenCore {
public:
    // An entry holds either a tween or a callback; at is its start in seconds on the sequence's
    // own time, after the sequence's delay.
    struct Item {
        double at = 0.0;
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    // The tween's length is measured here, so its delay, duration and loops have to be set before
    // it is added.
    void Add(double at, std::unique_ptr<TweenCore> tween, std::function<void()> callback) {
        if (tween) {
            if (tween->loops < 0) {
                Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
                tween->loops = 1;
            }
            // The service may already have advanced the tween; its clock starts over on the
            // sequence's time.
            tween->position = 0.0;
            end_ = std::max(end_, at + tween->TotalLength());
            // Only tweens move this mark, so a Join after a callback or an interval still lines up
            // with the last added tween.
            lastStart_ = at;
        } else {
            end_ = std::max(end_, at);
        }
        items_.push_back(Item{at, std::move(tween), std::move(callback), false});
        duration = static_cast<float>(end_);
    }
    double End() const { return end_; }
    double LastStart() const { return lastStart_; }
    // Never shortens the sequence.
    void ExtendTo(double end) {
        end_ = std::max(end_, end);
        duration = static_cast<float>(end_);
    }
    std::vector<Item>& Items() { return items_; }

protected:
    bool UsesEase() const override { return false; }
    void Apply(float progress, int /*loopIndex*/) override {
        // At the end the double end_ is used directly, because duration is its float copy and may
        // be rounded. Items starting exactly at the end are thus reached.
        const double local = progress >= 1.0f ? end_ : static_cast<double>(progress) * end_;
        // Items run in the order they were added, not by start time. A step may pass several of
        // them, and each one reached gets its turn in the same call.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (local < item.at) {
                continue;
            }
            if (item.tween) {
                // A child that has finished returns from Goto at once, so it can be called on
                // every later step.
                item.tween->Goto(local - item.at);
            } else if (!item.fired) {
                item.fired = true;
                if (item.callback) {
                    item.callback();
                }
            }
            if (finished) {
                return;  // a callback killed the sequence
            }
        }
    }

private:
    std::vector<Item> items_;
    double end_ = 0.0;
    double lastStart_ = 0.0;
};

// Looked up on each call, so tweens land in the world that is current when they are created.
TweenService& Service() {
    return World::Current().Tweens();
}

// Fills in the default ease and the target before registering; setters chained on the returned
// handle override them. The getter is not called here but when the tween starts.
template <class V>
TweenHandle MakeValue(const Object* target, std::function<V()> get, std::function<void(V)> set, V to,
                      float duration) {
    auto t = std::make_unique<ValueTween<V>>(std::move(get), std::move(set), to);
    t->duration = duration;
    t->ease = Service().DefaultEase();
    t->SetTarget(target);
    return Service().Add(std::move(t));
}

// Sets no ease, since offset tweens do not use one.
TweenHandle MakeOffset(const Object* target, std::unique_ptr<OffsetTween> t, float duration) {
    t->duration = duration;
    t->SetTarget(target);
    return Service().Add(std::move(t));
}

}  // namespace

// ---- handles -------------------------------------------------------------------------------------------

TweenCore* TweenHandle::CoreOrNull() const {
    return core_ != nullptr && LifeTable::IsAlive(id_) ? core_ : nullptr;
}

bool TweenHandle::IsActive() const {
    const TweenCore* c = CoreOrNull();
    return c != nullptr && !c->finished && !c->TargetGone();
}

// True only while the completed core still exists; once it has been swept this returns false
// again, so false does not prove that the tween is still running.
bool TweenHandle::IsComplete() const {
    const TweenCore* c = CoreOrNull();
    return c != nullptr && c->completed;
}

// Runs the statement if the core is alive and returns the handle for chaining. Two assignments
// joined by a comma need their own parentheses, or the preprocessor would take them for two
// arguments.
#define ZANPO_TWEEN_SET(stmt)          \
    if (TweenCore* c = CoreOrNull()) { \
        stmt;                          \
    }                                  \
    return *this

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    ZANPO_TWEEN_SET((c->ease = ease, c->overshoot = overshoot));
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
    ZANPO_TWEEN_SET(c->delay = std::max(0.0f, seconds));
}
// A negative count means endless, and 0 plays once.
TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    ZANPO_TWEEN_SET((c->loops = loops, c->loopType = type));
}
// Update reads this flag for the tweens it owns; a tween inside a sequence follows the sequence's
// time.
TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    ZANPO_TWEEN_SET(c->ignoreTimeScale = ignore);
}
TweenHandle TweenHandle::SetTarget(const Object& target) const {
    ZANPO_TWEEN_SET(c->SetTarget(&target));
}
TweenHandle TweenHandle::OnStart(std::function<void()> cb) const {
    ZANPO_TWEEN_SET(c->onStart = std::move(cb));
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> cb) const {
    ZANPO_TWEEN_SET(c->onUpdate = std::move(cb));
}
// Like the other callback setters, this replaces the callback set before instead of adding one.
TweenHandle TweenHandle::OnComplete(std::function<void()> cb) const {
    ZANPO_TWEEN_SET(c->onComplete = std::move(cb));
}
TweenHandle TweenHandle::OnKill(std::function<void()> cb) const {
    ZANPO_TWEEN_SET(c->onKill = std::move(cb));
}

#undef ZANPO_TWEEN_SET

// Only marks the core as finished; the memory stays until the next Sweep.
void TweenHandle::Kill(bool complete) const {
    if (TweenCore* c = CoreOrNull()) {
        c->Kill(complete);
    }
}

float TweenHandle::Duration() const {
    const TweenCore* c = CoreOrNull();
    return c != nullptr ? c->duration : 0.0f;
}

WaitForTween TweenHandle::WaitForCompletion() const {
    return WaitForTween(*this);
}

// ---- sequences -----------------------------------------------------------------------------------------

namespace {
// Null for a dead handle as well as for a tween that is not a sequence.
SequenceTween* AsSequence(TweenHandle h) {
    return dynamic_cast<SequenceTween*>(h.CoreOrNull());
}
}  // namespace

// Moves the tween from the service into the sequence. The core's address stays the same, so the
// caller's handle keeps working. If the sequence is refused, the tween stays in the service and
// plays on its own.
Sequence& Sequence::Insert(float at, TweenHandle tween) {
    SequenceTween* seq = AsSequence(handle_);
    if (seq == nullptr || seq->started) {
        Log::Warning("Sequence: tweens are added before the sequence starts");
        return *this;
    }
    if (std::unique_ptr<TweenCore> core = Service().Detach(tween)) {
        seq->Add(at, std::move(core), nullptr);
    }
    return *this;
}

// Starts the tween at the current end. After a 1 second tween, an appended one starts at 1; a 2
// second tween joined to it also starts at 1 and moves the end to 3.
Sequence& Sequence::Append(TweenHandle tween) {
    SequenceTween* seq = AsSequence(handle_);
    return seq != nullptr ? Insert(static_cast<float>(seq->End()), tween) : *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    SequenceTween* seq = AsSequence(handle_);
    return seq != nullptr ? Insert(static_cast<float>(seq->LastStart()), tween) : *this;
}

// Moves the end without adding an item, so the next Append starts after the gap. Negative times
// count as 0.
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceTween* seq = AsSequence(handle_)) {
        seq->ExtendTo(seq->End() + std::max(0.0f, seconds));
    }
    return *this;
}

// The callback runs on the first step whose time reaches at, so it may come up to one step late.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (SequenceTween* seq = AsSequence(handle_)) {
        seq->Add(at, nullptr, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceTween* seq = AsSequence(handle_);
    return seq != nullptr ? InsertCallback(static_cast<float>(seq->End()), std::move(callback)) : *this;
}

// ---- service -------------------------------------------------------------------------------------------

TweenHandle TweenService::Add(std::unique_ptr<TweenCore> tween) {
    TweenCore* raw = tween.get();
    tweens_.push_back(std::move(tween));
    return TweenHandle(raw, raw->life.Id());
}

// Finds only tweens the service owns itself; one that already belongs to a sequence gives nullptr.
// The slot is left in place because erasing it would shift the indexes of a running Update.
std::unique_ptr<TweenCore> TweenService::Detach(TweenHandle handle) {
    TweenCore* core = handle.CoreOrNull();
    if (core == nullptr) {
        return nullptr;
    }
    for (auto& slot : tweens_) {
        if (slot.get() == core) {
            return std::move(slot);  // the empty slot is swept at the end of the frame
        }
    }
    return nullptr;
}

// The count is fixed before the loop, so a tween started by a callback gets its first step in the
// next Update. Access is by index because such an addition may reallocate the list.
void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t == nullptr || t->finished) {
            continue;
        }
        t->Goto(t->position + (t->ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    }
}

// Destroys finished cores and drops the slots emptied by Detach. Handles to these cores become
// inert.
void TweenService::Sweep() {
    std::erase_if(tweens_, [](const std::unique_ptr<TweenCore>& t) { return t == nullptr || t->finished; });
}

namespace {
// Kills a tween with this target, or searches a sequence that has another target or none. A
// matching sequence counts as one and its items are not searched; otherwise the sequence plays on
// with its remaining items.
int KillMatching(TweenCore& t, const Object& target, bool complete) {
    int n = 0;
    if (t.finished) {
        return 0;
    }
    // The address alone is not enough, since a new object may occupy the place of a destroyed one;
    // the life id tells them apart.
    if (t.target == &target && LifeTable::IsAlive(t.targetLife)) {
        t.Kill(complete);
        return 1;
    }
    if (auto* seq = dynamic_cast<SequenceTween*>(&t)) {
        for (auto& item : seq->Items()) {
            if (item.tween) {
                n += KillMatching(*item.tween, target, complete);
            }
        }
    }
    return n;
}
}  // namespace

int TweenService::Kill(const Object& target, bool complete) {
    int n = 0;
    // The size is read again on each pass, so tweens that callbacks add for the same target during
    // the loop are killed too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (TweenCore* t = tweens_[i].get()) {
            n += KillMatching(*t, target, complete);
        }
    }
    return n;
}

// Counts the tweens in the service's list, so a sequence counts as one whatever it holds.
int TweenService::KillAll(bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (TweenCore* t = tweens_[i].get(); t != nullptr && !t->finished) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

// A tween still waiting in its delay counts. Only the service's own list is examined, not the
// items inside sequences.
bool TweenService::IsTweening(const Object& target) const {
    for (const auto& t : tweens_) {
        if (t && !t->finished && t->target == &target && LifeTable::IsAlive(t->targetLife)) {
            return true;
        }
    }
    return false;
}

std::size_t TweenService::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->finished; }));
}

// ---- the facade ----------------------------------------------------------------------------------------

TweenHandle Tweens::Move(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeValue<Vector3>(
        p, [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, d);
}
// Single-axis tweens read the whole vector again on each step and replace one component, so MoveX
// and MoveY can run together on one object.
TweenHandle Tweens::MoveX(Transform& t, float x, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->Position().x; },
        [p](float v) {
            Vector3 w = p->Position();
            w.x = v;
            p->SetPosition(w);
        },
        x, d);
}
TweenHandle Tweens::MoveY(Transform& t, float y, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->Position().y; },
        [p](float v) {
            Vector3 w = p->Position();
            w.y = v;
            p->SetPosition(w);
        },
        y, d);
}
// LocalPosition is virtual, so a RectTransform answers with its own version.
TweenHandle Tweens::LocalMove(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeValue<Vector3>(
        p, [p] { return p->LocalPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, d);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float x, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->LocalPosition().x; },
        [p](float v) {
            Vector3 l = p->LocalPosition();
            l.x = v;
            p->SetLocalPosition(l);
        },
        x, d);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float y, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->LocalPosition().y; },
        [p](float v) {
            Vector3 l = p->LocalPosition();
            l.y = v;
            p->SetLocalPosition(l);
        },
        y, d);
}
TweenHandle Tweens::AnchorPos(RectTransform& t, Vector2 to, float d) {
    RectTransform* p = &t;
    return MakeValue<Vector2>(
        p, [p] { return p->AnchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, to, d);
}
TweenHandle Tweens::AnchorPosX(RectTransform& t, float x, float d) {
    RectTransform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->AnchoredPosition().x; },
        [p](float v) {
            p->SetAnchoredPosition({v, p->AnchoredPosition().y});
        },
        x, d);
}
TweenHandle Tweens::AnchorPosY(RectTransform& t, float y, float d) {
    RectTransform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->AnchoredPosition().y; },
        [p](float v) {
            p->SetAnchoredPosition({p->AnchoredPosition().x, v});
        },
        y, d);
}
TweenHandle Tweens::SizeDelta(RectTransform& t, Vector2 to, float d) {
    RectTransform* p = &t;
    return MakeValue<Vector2>(
        p, [p] { return p->SizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, to, d);
}
TweenHandle Tweens::Scale(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeValue<Vector3>(
        p, [p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, d);
}
TweenHandle Tweens::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}
TweenHandle Tweens::ScaleX(Transform& t, float x, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->LocalScale().x; },
        [p](float v) {
            Vector3 s = p->LocalScale();
            s.x = v;
            p->SetLocalScale(s);
        },
        x, d);
}
TweenHandle Tweens::ScaleY(Transform& t, float y, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->LocalScale().y; },
        [p](float v) {
            Vector3 s = p->LocalScale();
            s.y = v;
            p->SetLocalScale(s);
        },
        y, d);
}
// Only z is used, and the degrees are interpolated as plain numbers without taking the shorter
// way: a start of 350 and an end of 10 turn back through 180.
TweenHandle Tweens::Rotate(Transform& t, Vector3 eulerTo, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->Rotation().zDegrees; }, [p](float z) { p->SetRotation(Quaternion{z}); }, eulerTo.z,
        d);
}
TweenHandle Tweens::LocalRotate(Transform& t, Vector3 eulerTo, float d) {
    Transform* p = &t;
    return MakeValue<float>(
        p, [p] { return p->LocalEulerAngles().z; },
        [p](float z) {
            p->SetLocalEulerAngles({0, 0, z});
        },
        eulerTo.z, d);
}
TweenHandle Tweens::Fade(CanvasGroup& group, float alpha, float d) {
    CanvasGroup* p = &group;
    return MakeValue<float>(
        p, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, d);
}
TweenHandle Tweens::Fade(Graphic& graphic, float alpha, float d) {
    Graphic* p = &graphic;
    return MakeValue<float>(
        p, [p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, d);
}
// Interpolates all four channels, alpha included, so it writes the same alpha as a Fade running on
// this graphic.
TweenHandle Tweens::ColorTo(Graphic& graphic, Color to, float d) {
    Graphic* p = &graphic;
    return MakeValue<Color>(
        p, [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, d);
}

// Has no getter, so SetFrom is required before the tween starts, and no target, so it ends only by
// completing or being killed.
TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto t = std::make_unique<ValueTween<float>>(nullptr, std::move(onValue), to);
    t->SetFrom(from);
    t->duration = duration;
    t->ease = Service().DefaultEase();
    return Service().Add(std::move(t));
}
// The To overloads have no target. If the functions use an object that may be destroyed, the
// caller ties the tween to it with SetTarget.
TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return MakeValue<float>(nullptr, std::move(get), std::move(set), to, d);
}
TweenHandle Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float d) {
    return MakeValue<Vector2>(nullptr, std::move(get), std::move(set), to, d);
}
TweenHandle Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    return MakeValue<Vector3>(nullptr, std::move(get), std::move(set), to, d);
}

// The callback is the tween's onComplete, so a plain Kill drops it, while Kill(true) runs it at
// once.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback) {
    auto t = std::make_unique<EmptyTween>();
    t->delay = std::max(0.0f, delay);
    t->onComplete = std::move(callback);
    return Service().Add(std::move(t));
}

// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 peaks just below 1.2.
TweenHandle Tweens::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return MakeOffset(
        p,
        std::make_unique<PunchTween>([p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); },
                                     punch, vibrato, elasticity),
        d);
}
TweenHandle Tweens::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return MakeOffset(
        p,
        std::make_unique<PunchTween>([p] { return p->LocalPosition(); },
                                     [p](Vector3 v) { p->SetLocalPosition(v); }, punch, vibrato, elasticity),
        d);
}
// Only the z part has an effect, since the transform stores no other angle.
TweenHandle Tweens::PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return MakeOffset(p,
                      std::make_unique<PunchTween>([p] { return p->LocalEulerAngles(); },
                                                   [p](Vector3 v) { p->SetLocalEulerAngles(v); }, punch,
                                                   vibrato, elasticity),
                      d);
}
// The 2D position passes through Vector3 because offset tweens work on that type; z is dropped on
// writing.
TweenHandle Tweens::PunchAnchorPos(RectTransform& t, Vector2 punch, float d, int vibrato, float elasticity) {
    RectTransform* p = &t;
    return MakeOffset(p,
                      std::make_unique<PunchTween>([p] { return Vector3(p->AnchoredPosition()); },
                                                   [p](Vector3 v) { p->SetAnchoredPosition(v.XY()); }, punch,
                                                   vibrato, elasticity),
                      d);
}
TweenHandle Tweens::ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    Transform* p = &t;
    return MakeOffset(p,
                      std::make_unique<ShakeTween>([p] { return p->LocalPosition(); },
                                                   [p](Vector3 v) { p->SetLocalPosition(v); }, strength,
                                                   vibrato, randomness, fadeOut, false),
                      d);
}
TweenHandle Tweens::ShakeAnchorPos(RectTransform& t, float d, Vector2 strength, int vibrato, float randomness,
                                   bool fadeOut) {
    RectTransform* p = &t;
    return MakeOffset(p,
                      std::make_unique<ShakeTween>([p] { return Vector3(p->AnchoredPosition()); },
                                                   [p](Vector3 v) { p->SetAnchoredPosition(v.XY()); },
                                                   strength, vibrato, randomness, fadeOut, false),
                      d);
}
// Angular mode makes z swing to alternating sides by at least half the strength before fading.
TweenHandle Tweens::ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    Transform* p = &t;
    return MakeOffset(p,
                      std::make_unique<ShakeTween>([p] { return p->LocalEulerAngles(); },
                                                   [p](Vector3 v) { p->SetLocalEulerAngles(v); }, strength,
                                                   vibrato, randomness, fadeOut, true),
                      d);
}
// Angular mode lets the axes grow and shrink together in the proportions of the strength.
TweenHandle Tweens::ShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    Transform* p = &t;
    return MakeOffset(
        p,
        std::make_unique<ShakeTween>([p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); },
                                     strength, vibrato, randomness, fadeOut, true),
        d);
}

// The sequence is registered at once and still empty. Its tweens must be added before the Update
// that starts it, because Insert refuses them afterwards.
Sequence Tweens::NewSequence() {
    return Sequence(Service().Add(std::make_unique<SequenceTween>()));
}

int Tweens::Kill(const Object& target, bool complete) {
    return Service().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return Service().KillAll(complete);
}
bool Tweens::IsTweening(const Object& target) {
    return Service().IsTweening(target);
}
void Tweens::Init() {
    Service().Init();
}

}  // namespace Runtime
