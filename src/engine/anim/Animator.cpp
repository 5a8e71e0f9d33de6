/*
 * Plays the states of a controller on a game object and writes the animated values to it and its
 * children. AnimatorSystem hooks into the Animation phase and steps the enabled animators; Step
 * looks for a due transition, Advance moves the clock and fires events and state ends, and Sample
 * writes the pose. Two clocks run side by side: local_ is the position inside the clip, total_ the
 * clip seconds since the state was entered, not wrapped by loops. Events call out to game code
 * that may switch states or destroy the animator, so generation_ changes with each state entered
 * and code that called out compares it before going on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeName.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {

// A frame whose states keep ending at once (zero-length states chained in a circle) stops here.
constexpr int kMaxStatesPerStep = 64;
// A looping clip far shorter than the frame: its passes beyond this many in one frame are skipped.
constexpr int kMaxPassesPerStep = 1000;

}  // namespace

// ---- loading -----------------------------------------------------------------------------------------

void RegisterAnimationLoaders(World& world) {
    world.Resources().RegisterLoader(typeid(AnimationClip), {".anim"}, &AnimationClip::LoadFile);
    world.Resources().RegisterLoader(typeid(AnimatorController), {".controller"},
                                     &AnimatorController::LoadFile);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    World& world = World::Current();
    // The system's constructor registers the loaders, so the system has to exist before the first
    // load.
    AnimatorSystem::Of(world);
    return world.Resources().Load<AnimationClip>(path);
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    World& world = World::Current();
    // As for clips: the ".controller" loader must be registered before the load.
    AnimatorSystem::Of(world);
    return world.Resources().Load<AnimatorController>(path);
}

// ---- the system --------------------------------------------------------------------------------------

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    RegisterAnimationLoaders(world_);
    // The hook captures this, so the destructor has to remove it before the system goes away.
    hook_ = world_.AddFrameHook(FramePhase::Animation, [this] { Frame(); });
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveFrameHook(hook_);
}

void AnimatorSystem::Add(Animator& animator) {
    const Ref<Animator> ref(&animator);
    // A second entry for the same animator would step it twice in a frame.
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) {
        animators_.push_back(ref);
    }
}

void AnimatorSystem::Remove(const Animator& animator) {
    // Entries whose animator is already gone are swept out on the same pass.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.Get() == &animator || r.IsNone(); });
}

void AnimatorSystem::Frame() {
    const float scaled = world_.Time().DeltaTime();
    const float unscaled = world_.Time().UnscaledDeltaTime();
    // Animators enabled by an event of this frame start with the next frame.
    const std::vector<Ref<Animator>> now = animators_;
    for (const Ref<Animator>& ref : now) {
        Animator* a = ref.Get();
        // The copy may still hold an animator that an earlier one's event disabled or destroyed,
        // so both are checked right before the step.
        if (a != nullptr && a->IsActiveAndEnabled()) {
            a->Step(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNone(); });
}

// ---- the animator ------------------------------------------------------------------------------------

std::string Animator::Describe() const {
    return "Animator of \"" + gameObject().Path() + "\"";
}

void Animator::Awake() {
    AnimatorSystem::Of(world());
    // A state started before Awake, by Play or SetController, is kept; the default state begins
    // only when there is none.
    if (state_ < 0 && controller_) {
        Begin(controller_->defaultState(), 0.0, false, 0.0f);
    }
}

void Animator::OnEnable() {
    AnimatorSystem::Of(world()).Add(*this);
}

void Animator::OnDisable() {
    // Uses FindExtension so that a disable during the world's teardown does not make a new system;
    // it gives nullptr then.
    if (AnimatorSystem* system = world().FindExtension<AnimatorSystem>()) {
        system->Remove(*this);
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    // Bindings are keyed by clip address. The old controller's clips may be freed and their
    // addresses used again, so the bindings go with it.
    bindings_.clear();
    // Needed even though Enter counts up as well: with a null or empty controller no state is
    // entered, and a Step in progress must still notice the change.
    ++generation_;
    if (controller_ && !controller_->states().empty()) {
        Begin(controller_->defaultState(), 0.0, false, 0.0f);
    }
}

// nullptr without a controller or before a state is entered; callers test this before they touch
// the state.
const AnimatorState* Animator::Current() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size())) {
        return nullptr;
    }
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) != nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // The position is a fraction of the clip: 0.5 in a clip of 0.8 s starts at 0.4 s. Begin
    // converts it, once the state and its length are known.
    Begin(state, 0.0, true, normalizedTime);
}

void Animator::PlayInFixedTime(std::string_view state, float fixedTime) {
    // The start is given in clip seconds, and a negative one becomes 0.
    Begin(state, std::max(0.0f, fixedTime), false, 0.0f);
}

// Enters the state and shows its pose at once. A state that cannot play is reported as ended, so
// code waiting for its end still gets the call.
bool Animator::Begin(std::string_view state, double clipSeconds, bool normalized, float normalizedTime) {
    const std::string name(state);
    const int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Log::Error(Describe() + (controller_ ? " has no state \"" + name + "\"" : " has no controller") +
                   "; \"" + name + "\" counts as ended");
        ReportEnd(name);
        return false;
    }
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(index)];
    const double length = s.clip ? s.clip->length() : 0.0;
    Enter(index, normalized ? std::max(0.0f, normalizedTime) * length : clipSeconds);
    // Applies the first pose now instead of at the next step. No events fire here; fresh_ leaves
    // those at the starting point to the first Advance.
    Sample();
    if (!s.clip) {
        Log::Error(Describe() + ": the state \"" + name + "\" has no clip; it counts as ended");
        // Advance reports the end of a zero-length state while fresh_ is set, so clearing it
        // prevents a second report.
        fresh_ = false;
        ReportEnd(name);
        return false;
    }
    return true;
}

void Animator::Enter(int stateIndex, double clipSeconds) {
    state_ = stateIndex;
    total_ = clipSeconds;
    const AnimatorState& s = *Current();
    const double length = s.clip ? s.clip->length() : 0.0;
    // Handled apart because fmod with a length of 0 gives NaN.
    if (length <= 0.0) {
        local_ = 0.0;
    } else if (s.clip->isLooping()) {
        // Starting at 1.2 s in a looping 0.5 s clip gives local_ = 0.2, while total_ stays 1.2. A
        // clip that does not loop would be held at 0.5.
        local_ = std::fmod(clipSeconds, length);
    } else {
        local_ = std::min(clipSeconds, length);
    }
    // Nothing at the starting point has fired yet, so the first window must include its own start.
    fresh_ = true;
    ++generation_;
}

void Animator::ResetTrigger(std::string_view name) {
    // A trigger that is not set is left alone without an error. Step uses this to consume the
    // trigger of a transition it takes.
    if (const auto it = triggers_.find(name); it != triggers_.end()) {
        triggers_.erase(it);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    // A name that was not set reads as false, so a transition waiting for false can hold from the
    // beginning.
    return it != bools_.end() && it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* s = Current();
    if (s == nullptr) {
        return info;
    }
    const double length = s->clip ? s->clip->length() : 0.0;
    const double speed = static_cast<double>(s->speed) * speed_;
    info.name = s->name;
    info.speed = static_cast<float>(speed);
    info.loop = s->clip && s->clip->isLooping();
    // Length is in seconds as played: a 1 s clip at a combined speed of 2 reports 0.5. At speed 0
    // the clip's own length is given, avoiding a division by zero.
    info.length = static_cast<float>(speed > 0.0 ? length / speed : length);
    // Computed from total_, so it passes 1 on later loops: 1.2 s in a 0.5 s clip gives 2.4. It
    // also keeps growing after a clip that does not loop has ended.
    info.normalizedTime = length > 0.0 ? static_cast<float>(total_ / length) : 1.0f;
    return info;
}

// ---- stepping ----------------------------------------------------------------------------------------

bool Animator::StillRunning(std::uint64_t generation) const {
    // The caller notes generation_ before calling out and passes it in; a mismatch means another
    // state, or the same one again, was entered meanwhile.
    return generation == generation_ && !IsDestroying() && IsActiveAndEnabled();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // An empty name means that condition is not asked for; when both are given, both must hold.
    // The trigger is only looked at here, since the transition may not be taken.
    if (!t.trigger.empty() && triggers_.find(t.trigger) == triggers_.end()) {
        return false;
    }
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) {
        return false;
    }
    return true;
}

// The first transition out of the current state that is due within `window` clip seconds, with the
// clip seconds until it (0 when it is due now).
const AnimatorTransition* Animator::DueTransition(double window, double* delta) const {
    const AnimatorState* s = Current();
    const AnimatorTransition* best = nullptr;
    double bestDelta = 0.0;
    const double length = s->clip ? s->clip->length() : 0.0;
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.from != s->name || !ConditionsHold(t)) {
            continue;
        }
        double d = 0.0;
        // A negative exit time means none, so the transition is due at once, with d = 0.
        if (t.exitTime >= 0.0f) {
            const double point = static_cast<double>(t.exitTime) * length;
            const bool conditional = !t.trigger.empty() || !t.boolName.empty();
            // Measured against total_, so an exit time of 1.5 lies in the middle of the second
            // loop. A point equal to total_ counts only in a fresh state; otherwise an earlier
            // step has already reached it.
            if (point > total_ || (point == total_ && fresh_)) {
                d = point - total_;
            } else if (!conditional) {
                continue;  // passed already: an exit time is taken once
            }
            // At total_ 0.4 with the point at 0.5, d is 0.1: due in a window of 0.25, left to a
            // later frame in one of 0.05.
            if (d > window) {
                continue;
            }
        }
        // The strict comparison lets the earlier entry in the controller's list win when two are
        // due at the same moment.
        if (best == nullptr || d < bestDelta) {
            best = &t;
            bestDelta = d;
        }
    }
    *delta = bestDelta;
    return best;
}

void Animator::Step(double frameSeconds) {
    if (Current() == nullptr) {
        return;
    }
    double remaining = std::max(0.0, frameSeconds) * speed_;  // animator seconds left in this frame
    // One turn handles one state. Time left after a transition is spent in the next state, so a
    // long frame can pass through several.
    for (int hops = 0;; ++hops) {
        const AnimatorState& s = *Current();
        const double speed = s.speed;
        // From here on time is in clip seconds: 0.1 s left at a state speed of 2 makes a window of
        // 0.2.
        const double window = remaining * speed;
        double delta = 0.0;
        const AnimatorTransition* t = DueTransition(window, &delta);
        const std::uint64_t generation = generation_;
        // Goes only as far as the transition, so events behind the exit point do not fire. s and t
        // point into the controller, which a callback may replace, so neither is used again when
        // this fails.
        if (!Advance(s, t != nullptr ? delta : window) || !StillRunning(generation)) {
            return;  // an event changed the state, stopped or destroyed the animator
        }
        if (t == nullptr) {
            break;
        }
        // Converts back to animator seconds: 0.1 left, speed 2 and a delta of 0.05 leave 0.075 for
        // the next state. At speed 0 no time was used up.
        remaining = speed > 0.0 ? std::max(0.0, remaining - delta / speed) : remaining;
        if (!t->trigger.empty()) {
            ResetTrigger(t->trigger);
        }
        // The next clip may not animate the same properties, so what stays behind must match the
        // exit point rather than the last frame.
        Sample();  // the pose at the point the state is left
        const int next = controller_->StateIndex(t->to);
        Enter(next, 0.0);
        if (hops + 1 >= kMaxStatesPerStep) {
            // The warning appears once per animator. The rest of this frame's time is dropped, and
            // stepping resumes in the next frame.
            if (!loopWarned_) {
                loopWarned_ = true;
                Log::Warning(Describe() + ": states keep ending at once; the frame stops at \"" + t->to +
                             "\"");
            }
            break;
        }
    }
    Sample();
}

// Moves the clock by clipSeconds and fires what lies on the way. False means that a callback
// changed the state or stopped the animator, and the caller must not go on with s.
bool Animator::Advance(const AnimatorState& s, double clipSeconds) {
    const std::uint64_t generation = generation_;
    const double length = s.clip ? s.clip->length() : 0.0;
    const bool inclusive = fresh_;
    // Cleared before events fire, because a callback that starts another state sets it again for
    // that state.
    fresh_ = false;
    const double from = local_;
    total_ += clipSeconds;
    if (length <= 0.0) {
        // A zero-length state fires its events at 0 and ends on its first advance; later ones do
        // nothing, so the end is reported once.
        if (inclusive) {
            return FireWindow(s, 0.0, 0.0, true) && StillRunning(generation) && ReportEnd(s.name) &&
                   StillRunning(generation);
        }
        return true;
    }
    double to = from + clipSeconds;
    if (!s.clip->isLooping()) {
        const double hi = std::min(to, length);
        local_ = hi;
        if (!FireWindow(s, from, hi, inclusive) || !StillRunning(generation)) {
            return false;
        }
        // True only in the step that arrives at the end. With length 0.5, going from 0.4 by 0.2
        // reports it; the next step starts at 0.5 and does not. The inclusive case covers a state
        // entered exactly at its end.
        if ((inclusive ? from <= length : from < length) && to >= length) {
            return ReportEnd(s.name) && StillRunning(generation);
        }
        return true;
    }
    double a = from;
    bool incl = inclusive;
    // One turn per completed pass. With length 0.5, from 0.4 by 0.7, `to` is 1.1: it fires 0.4 to
    // 0.5, then 0 to 0.5, reports two ends and leaves 0.1 for the final window.
    for (int passes = 0; to >= length; ++passes) {
        if (passes >= kMaxPassesPerStep) {
            // The skipped passes fire nothing, but the position inside the clip still comes out
            // right.
            to = std::fmod(to, length);
            break;
        }
        local_ = length;
        if (!FireWindow(s, a, length, incl) || !StillRunning(generation) || !ReportEnd(s.name) ||
            !StillRunning(generation)) {
            return false;
        }
        a = 0.0;
        // A new pass includes its start; otherwise an event at time 0 would fire in the first pass
        // and be missed in later ones.
        incl = true;
        to -= length;
    }
    local_ = to;
    // When a step lands exactly on the end, `to` is 0 here and events at 0 fire now; the next step
    // excludes its start, so they do not fire twice.
    return FireWindow(s, a, to, incl) && StillRunning(generation);
}

// Fires events after `from` up to and including `to`. Neighbouring windows share an edge, and this
// keeps an event at 0.2 in the window 0.1 to 0.2 and out of 0.2 to 0.3. `inclusive` adds the start
// for a new state or pass.
bool Animator::FireWindow(const AnimatorState& s, double from, double to, bool inclusive) {
    if (!s.clip) {
        return true;
    }
    const Ref<Animator> self(this);
    for (const AnimationEventInfo& info : s.clip->events()) {
        if (info.time > to) {
            // Events are sorted by time, so the rest lie later still.
            break;
        }
        if (info.time < from || (info.time == from && !inclusive)) {
            continue;
        }
        AnimationEvent e;
        e.functionName = info.functionName;
        e.stringParameter = info.stringParameter;
        e.floatParameter = info.floatParameter;
        e.intParameter = info.intParameter;
        e.time = info.time;
        e.stateName = s.name;
        e.animator = this;
        const std::uint64_t generation = generation_;
        // Checked after each delivery, since one event may end the state that the following ones
        // belong to. self is tested before StillRunning, which reads members.
        if (!Deliver(&e, nullptr) || self.IsNone() || !StillRunning(generation)) {
            return false;
        }
    }
    return true;
}

bool Animator::ReportEnd(const std::string& state) {
    return Deliver(nullptr, &state);
}

// Hands an event (or the end of a state) to the receivers on the object and to the listeners; false when
// the animator went away meanwhile.
bool Animator::Deliver(const AnimationEvent* event, const std::string* endedState) {
    const Ref<Animator> self(this);
    // An exception from one receiver is logged here, so it neither ends the frame nor keeps the
    // event from the others.
    auto guarded = [&](const std::string& who, const auto& call) {
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error(Describe() + ": " + who + " failed on " +
                       (event != nullptr ? "the event \"" + event->functionName + "\""
                                         : "the end of \"" + *endedState + "\"") +
                       ": " + ex.what());
        } catch (...) {
            Log::Error(Describe() + ": " + who + " failed");
        }
    };
    bool received = false;
    // Collected as Refs first, because a handler may add or remove components while the event is
    // handed out.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().Components()) {
        if (dynamic_cast<AnimationEventReceiver*>(c.get()) != nullptr && !c->IsDestroying()) {
            receivers.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (c == nullptr) {
            continue;
        }
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
        received = true;
        guarded(ShortTypeName(typeid(*c)), [&] {
            if (event != nullptr) {
                receiver->OnAnimationEvent(*event);
            } else {
                receiver->OnAnimationStateEnd(*endedState);
            }
        });
        // The handler may have destroyed this animator; its members, listeners_ included, must not
        // be touched then.
        if (self.IsNone()) {
            return false;
        }
    }
    // Iterates over a copy, so callbacks may add or remove listeners. One added meanwhile waits
    // for the next delivery; one removed meanwhile still gets this one.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        // A listener has just one of the two functions set, so those of the other kind are passed
        // over, as are those whose owner is gone.
        if (l.owner.IsNone() || (event != nullptr ? !l.onEvent : !l.onEnd)) {
            continue;
        }
        received = true;
        guarded("a listener (" + l.owner->name() + ")", [&] {
            if (event != nullptr) {
                l.onEvent(*event);
            } else {
                l.onEnd(*endedState);
            }
        });
        if (self.IsNone()) {
            return false;
        }
    }
    // insert reports true only for a new name, so the warning comes once per function name. A
    // state end without a receiver is normal and stays silent.
    if (event != nullptr && !received && unreceived_.insert(event->functionName).second) {
        Log::Warning(Describe() + ": nothing receives the event \"" + event->functionName + "\" of \"" +
                     event->stateName + "\"");
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.IsNone(); });
    return true;
}

Animator::ListenerId Animator::AddEventListener(const Component& owner,
                                                std::function<void(const AnimationEvent&)> listener) {
    // The owner limits the listener's life: once it is gone, Deliver skips the entry and removes
    // it. The cast is there only because Ref holds a pointer to non-const.
    listeners_.push_back(
        Listener{nextListener_, Ref<Component>(const_cast<Component*>(&owner)), std::move(listener), {}});
    return nextListener_++;
}

Animator::ListenerId Animator::AddStateEndListener(const Component& owner,
                                                   std::function<void(const std::string&)> listener) {
    listeners_.push_back(
        Listener{nextListener_, Ref<Component>(const_cast<Component*>(&owner)), {}, std::move(listener)});
    // Both kinds of listener draw from one counter, so RemoveListener needs nothing but the id.
    return nextListener_++;
}

void Animator::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// ---- the pose ----------------------------------------------------------------------------------------

void Animator::Sample() {
    const AnimatorState* s = Current();
    if (s == nullptr || !s->clip) {
        return;
    }
    const auto& curves = s->clip->curves();
    // Targets are remembered per clip, with one binding for each curve at the same index, so
    // returning to a state does not search the hierarchy again.
    std::vector<Binding>& bindings = bindings_[s->clip.get()];
    bindings.resize(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Apply(curves[i], bindings[i], local_);
    }
}

void Animator::Apply(const AnimationCurve& curve, Binding& binding, double time) {
    GameObject* target = binding.target.Get();
    // Looked up on first use and again when the target has been destroyed. A path that finds
    // nothing is tried on each sample, so an object created later is picked up, but the warning
    // comes once.
    if (target == nullptr) {
        Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (t == nullptr) {
            if (!binding.reported) {
                binding.reported = true;
                Log::Warning(Describe() + ": no object \"" + curve.path + "\" for its " +
                             AnimatedPropertyName(curve.property) + " curve");
            }
            return;
        }
        target = &t->gameObject();
        binding.target = Ref<GameObject>(target);
        // Evaluate does not report -2, so the first sprite key after a new lookup is applied.
        binding.lastKey = -2;
    }
    int key = -1;
    const std::array<float, 4> v = curve.Evaluate(time, &key);
    Transform& tr = target->transform();
    auto missing = [&](const char* what) {
        if (!binding.reported) {
            binding.reported = true;
            Log::Warning(Describe() + ": \"" + target->name() + "\" has no " + what + " for its " +
                         AnimatedPropertyName(curve.property) + " curve");
        }
    };
    switch (curve.property) {
        case AnimatedProperty::Position: {
            const Vector3 p = tr.LocalPosition();
            // A two-value curve keeps the object's own z.
            tr.SetLocalPosition({v[0], v[1], curve.components == 3 ? v[2] : p.z});
            break;
        }
        case AnimatedProperty::PositionX: {
            // Reads the whole vector and changes one part, so separate x and y curves can run
            // together.
            Vector3 p = tr.LocalPosition();
            p.x = v[0];
            tr.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::PositionY: {
            Vector3 p = tr.LocalPosition();
            p.y = v[0];
            tr.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY: {
            // A plain object has no anchored position; that is reported once and the curve
            // skipped.
            RectTransform* rt = tr.AsRect();
            if (rt == nullptr) {
                missing("rectangle transform");
                break;
            }
            Vector2 p = rt->AnchoredPosition();
            if (curve.property == AnimatedProperty::AnchoredPosition) {
                p = {v[0], v[1]};
            } else if (curve.property == AnimatedProperty::AnchoredPositionX) {
                p.x = v[0];
            } else {
                p.y = v[0];
            }
            rt->SetAnchoredPosition(p);
            break;
        }
        case AnimatedProperty::Scale: {
            const Vector3 s = tr.LocalScale();
            if (curve.components == 1) {
                // A single value scales x and y alike and leaves z as it is.
                tr.SetLocalScale({v[0], v[0], s.z});
            } else {
                tr.SetLocalScale({v[0], v[1], curve.components == 3 ? v[2] : s.z});
            }
            break;
        }
        case AnimatedProperty::ScaleX: {
            Vector3 s = tr.LocalScale();
            s.x = v[0];
            tr.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vector3 s = tr.LocalScale();
            s.y = v[0];
            tr.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::Rotation:
            // Sets the whole rotation: angles about x and y become 0.
            tr.SetLocalEulerAngles({0.0f, 0.0f, v[0]});
            break;
        case AnimatedProperty::Alpha:
            // The group comes first because it fades the children as well; the object's own
            // graphic is used when there is no group.
            if (auto* group = target->GetComponent<CanvasGroup>()) {
                group->SetAlpha(v[0]);
            } else if (auto* graphic = target->GetComponent<Graphic>()) {
                graphic->SetAlpha(v[0]);
            } else {
                missing("canvas group or graphic");
            }
            break;
        case AnimatedProperty::Color:
            if (auto* graphic = target->GetComponent<Graphic>()) {
                const Color c = graphic->color();
                // Three values leave the alpha alone, so an alpha curve can work beside a colour
                // curve.
                graphic->SetColor({v[0], v[1], v[2], curve.components == 4 ? v[3] : c.a});
            } else {
                missing("graphic");
            }
            break;
        case AnimatedProperty::Sprite: {
            auto* image = target->GetComponent<Image>();
            if (image == nullptr) {
                missing("image");
                break;
            }
            // Loads and sets the sprite when the key in force changes, not on each frame.
            if (key == binding.lastKey) {
                break;
            }
            binding.lastKey = key;
            const std::string& path = curve.keys[static_cast<std::size_t>(key)].text;
            // An empty path clears the image on purpose. A path that cannot be loaded gives a
            // warning and clears it too.
            std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : world().Resources().Load<Sprite>(path);
            if (!path.empty() && !sprite) {
                Log::Warning(Describe() + ": no sprite \"" + path + "\"");
            }
            image->SetSprite(std::move(sprite));
            break;
        }
        case AnimatedProperty::Active:
            // Setting the animator's own object inactive also stops the animator, as Frame skips
            // inactive ones, so a later key of the clip cannot bring it back.
            target->SetActive(v[0] != 0.0f);
            break;
    }
}

}  // namespace Runtime
