#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/anim/AnimationClip.h"

namespace Runtime {

// A named state of an animator: a clip played at a speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state has no motion and ends at once
    float speed = 1.0f;                   // not negative
};

// A way from one state to another. With an exit time it is taken when the state's normalized time
// (counted from the state's start, 1 = one pass of its clip) reaches it; with a trigger or a bool it is
// taken once that parameter is set (and the exit time, if any, has been reached).
struct AnimatorTransition {
    std::string from;
    std::string to;
    float exitTime = -1.0f;  // negative: none
    std::string trigger;     // a trigger parameter; consumed when the transition is taken
    std::string boolName;    // a bool parameter that must hold boolValue
    bool boolValue = true;
};

// The states and transitions an animator plays. Its file is our own JSON (".controller"):
//   {
//     "defaultState": "Reset",
//     "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In", "speed": 1.5},
//                {"name": "Idle", "clip": "Idle"}],
//     "transitions": [{"from": "In", "to": "Idle", "exitTime": 1},
//                     {"from": "Idle", "to": "Out", "trigger": "Close"}],
//     "clips": {"Reset": { ...a clip, as in a ".anim" file... }}
//   }
// A state's clip is one of the controller's own "clips", else the ".anim" file of that name in the
// controller's folder (or below it: "Clips/In"). A clip that cannot be found leaves the state without a
// clip (logged when the controller loads).
class AnimatorController final : public Asset {
public:
    AnimatorController() = default;

    static std::shared_ptr<AnimatorController> FromJson(std::string_view json,
                                                        const std::filesystem::path& folder,
                                                        std::string* error);
    // The resource loader of ".controller" files.
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file);
    // A controller of the current world's resources ("Animations/Popups/Reward"); nullptr when there is
    // none.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);

    // Building in code.
    AnimatorController& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // Default: the first state added.
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::string& defaultState() const;
    const AnimatorState* FindState(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    // The distinct clips of the states, in state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

}  // namespace Runtime
