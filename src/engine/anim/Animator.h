#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/anim/AnimatorController.h"

namespace Runtime {

class Animator;

enum class AnimatorUpdateMode {
    Normal,        // scaled game time
    UnscaledTime,  // real time: runs on while the game is slowed or stopped
};

// The state an animator is in.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;          // seconds of one pass at the current speed (the clip's length / speed)
    float normalizedTime = 0.0f;  // passes since the state started (1 = one pass; beyond 1 once ended)
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// An event of a clip as it reaches the program.
struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    double time = 0.0;      // its time in the clip
    std::string stateName;  // the state that played it
    Animator* animator = nullptr;
};

// A component on an animator's object that receives the animator's clip events and the ends of its
// states (the way a clip calls a popup's or a building's own functions).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
    // A state's clip played to its end (every pass of a looping clip).
    virtual void OnAnimationStateEnd(const std::string& /*state*/) {}
};

// Plays the states of an AnimatorController on its object and the objects below it:
//     Runtime::Animator& a = object.AddComponent<Runtime::Animator>();
//     a.SetController(Runtime::AnimatorController::Load("Animations/Popups/Reward"));
//     a.Play("In");                                  // from its start; the pose applies at once
//     a.AddStateEndListener(*this, [this](const std::string& s) { if (s == "In") OnInAnimationDone(); });
//     co_await Runtime::WaitSeconds(a.GetCurrentAnimatorStateInfo().length);
// Every frame, in the animation phase (after tweens, before late updates), the current state advances by
// the frame time (scaled unless UnscaledTime) times the speeds; each clip event is delivered exactly once
// per pass even when one frame spans several events, passes or states; a transition whose exit time
// falls inside a frame is taken at that point and the rest of the frame goes to the next state.
// Events go to the AnimationEventReceiver components of the object and to the listeners; an event that
// nobody receives is logged once. A state that cannot play (no controller, no such state, no clip)
// is logged and counts as ended at once, so nobody waits for its end forever.
class Animator : public Component {
public:
    using ListenerId = int;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void Play(std::string_view state, float normalizedTime = 0.0f);
    void PlayInFixedTime(std::string_view state, float fixedTime = 0.0f);
    bool HasState(std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;

    // Advances by frame seconds (before the animator's speed); the animation phase calls it.
    void Step(double frameSeconds);
    // Finds the animated objects again (after objects below it were replaced or renamed).
    void Rebind() { bindings_.clear(); }

    ListenerId AddEventListener(const Component& owner, std::function<void(const AnimationEvent&)> listener);
    ListenerId AddStateEndListener(const Component& owner, std::function<void(const std::string&)> listener);
    void RemoveListener(ListenerId id);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> target;
        int lastKey = -2;
        bool reported = false;
    };
    struct Listener {
        ListenerId id;
        Ref<Component> owner;
        std::function<void(const AnimationEvent&)> onEvent;
        std::function<void(const std::string&)> onEnd;
    };

    const AnimatorState* Current() const;
    void Enter(int stateIndex, double clipSeconds);
    // Starts a state by name from a clip time; false (logged, end reported) when it cannot play.
    bool Begin(std::string_view state, double clipSeconds, bool normalized, float normalizedTime);
    bool Advance(const AnimatorState& state, double clipSeconds);
    bool FireWindow(const AnimatorState& state, double from, double to, bool inclusive);
    bool ReportEnd(const std::string& state);
    bool Deliver(const AnimationEvent* event, const std::string* endedState);
    bool StillRunning(std::uint64_t generation) const;
    const AnimatorTransition* DueTransition(double window, double* delta) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Sample();
    void Apply(const AnimationCurve& curve, Binding& binding, double time);
    std::string Describe() const;

    std::shared_ptr<AnimatorController> controller_;
    int state_ = -1;
    double local_ = 0.0;  // position in the current clip
    double total_ = 0.0;  // clip seconds since the state started
    bool fresh_ = true;   // the state has not been stepped yet: events at its start time are due
    std::uint64_t generation_ = 0;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<const AnimationClip*, std::vector<Binding>> bindings_;
    std::vector<Listener> listeners_;
    std::set<std::string> unreceived_;
    ListenerId nextListener_ = 1;
    bool loopWarned_ = false;
};

// The animators of one world, stepped in its animation phase in the order they were enabled.
class AnimatorSystem final : public WorldExtension {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Of(World& world) { return world.Extension<AnimatorSystem>(); }

    void Add(Animator& animator);
    void Remove(const Animator& animator);
    std::size_t Count() const { return animators_.size(); }

private:
    void Frame();

    World& world_;
    std::vector<Ref<Animator>> animators_;
    int hook_ = 0;
};

// Registers the ".anim" and ".controller" loaders with a world's resources (done when the world's
// animator system is made, and by the loading helpers below).
void RegisterAnimationLoaders(World& world);

}  // namespace Runtime
