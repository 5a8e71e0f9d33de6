/*
 * Gives animation tests a component that records what an animator reports, and short builders for
 * curves, keys and clips. A test adds Recorder to the animated object, steps the world, then
 * compares the lists. Curve and Key only fill in structs and check nothing.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

namespace AnimTest {

// Notes every clip event and state end that reaches its object, with the game time it arrived at.
class Recorder : public Runtime::Component, public Runtime::AnimationEventReceiver {
public:
    // events[i] arrived at times[i]; ends is a separate list.
    std::vector<std::string> events;
    std::vector<double> times;
    std::vector<std::string> ends;
    // Optional. Runs after the event is stored, so it already finds it in the lists.
    std::function<void(const Runtime::AnimationEvent&)> also;

    void OnAnimationEvent(const Runtime::AnimationEvent& e) override {
        events.push_back(e.functionName);
        times.push_back(Runtime::Time::TimeSinceStart());
        if (also) {
            also(e);
        }
    }
    void OnAnimationStateEnd(const std::string& state) override { ends.push_back(state); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }
};

// An empty path means the animated object itself; components says how many of a key's four values
// count.
inline Runtime::AnimationCurve Curve(Runtime::AnimatedProperty property, int components,
                                     std::vector<Runtime::AnimationKey> keys, std::string path = {}) {
    Runtime::AnimationCurve c;
    c.path = std::move(path);
    c.property = property;
    c.components = components;
    c.keys = std::move(keys);
    return c;
}

// Values left out are 0: Key(1, 0, 0, 1) is blue at 1 s for a three-part color.
inline Runtime::AnimationKey Key(double t, float v0, float v1 = 0, float v2 = 0, float v3 = 0,
                                 Runtime::Ease ease = Runtime::Ease::Linear) {
    Runtime::AnimationKey k;
    k.time = t;
    k.value = {v0, v1, v2, v3};
    k.ease = ease;
    return k;
}

// A clip with events at the given times, named "E0", "E1", ...
inline std::shared_ptr<Runtime::AnimationClip> EventClip(const std::string& name, double length,
                                                         const std::vector<double>& times,
                                                         bool loop = false) {
    auto clip = std::make_shared<Runtime::AnimationClip>(name);
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Names follow list position, not time: {0.5, 0.2} puts E0 at 0.5 s.
        clip->AddEvent(times[i], "E" + std::to_string(i));
    }
    clip->SetLength(length);
    clip->SetLooping(loop);
    return clip;
}

}  // namespace AnimTest
