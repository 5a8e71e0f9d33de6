#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Ease.h"

namespace Runtime {

// What a curve of a clip animates on its target object.
enum class AnimatedProperty {
    Position,           // local position: 2 or 3 values
    PositionX,          // 1 value
    PositionY,          // 1 value
    AnchoredPosition,   // a UI object's anchored position: 2 values
    AnchoredPositionX,  // 1 value
    AnchoredPositionY,  // 1 value
    Scale,              // local scale: 1 value (x and y alike), 2 or 3 values
    ScaleX,             // 1 value
    ScaleY,             // 1 value
    Rotation,           // local rotation about z, degrees
    Alpha,              // the object's canvas group alpha, else its graphic's colour alpha
    Color,              // the graphic's colour: 3 or 4 values (r, g, b[, a])
    Sprite,             // the image's sprite by resource path ("" for none); held until the next key
    Active,             // the object's active flag; held until the next key
};

// "position", "position.x", ..., "sprite", "active"; nullopt for an unknown name.
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);
const char* AnimatedPropertyName(AnimatedProperty property);

// One keyframe. `ease` shapes the way from the previous key to this one.
struct AnimationKey {
    double time = 0.0;
    std::array<float, 4> value{};
    std::string text;  // the sprite path of a sprite key
    Ease ease = Ease::Linear;
};

// The keys of one property of one object (path relative to the animator's object; "" is that object).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    int components = 1;  // how many values each key has
    std::vector<AnimationKey> keys;

    // The value at a time: eased between keys, held before the first and after the last; sprite and
    // active curves step (the index of the key in force is written to keyIndex).
    std::array<float, 4> Evaluate(double time, int* keyIndex = nullptr) const;
    // The key in force at a time (-1 before the first key).
    int KeyIndexAt(double time) const;
};

// A call back into the program at a point of a clip: the receivers of the animator's object (and its
// listeners) get the function name and the parameters.
struct AnimationEventInfo {
    double time = 0.0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// A keyframe animation. Its file is our own JSON (".anim", under assets/):
//   {
//     "length": 0.5,                    seconds; default: the last key or event
//     "loop": false,
//     "curves": [
//       {"path": "", "property": "scale", "keys": [[0, [0, 0]], [0.3, [1.2, 1.2], "OutBack"], [0.5, [1,
//       1]]]},
//       {"path": "Label", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
//       {"path": "Icon", "property": "sprite", "keys": [[0, "Sprites/fx/star_a"], [0.25,
//       "Sprites/fx/star_b"]]},
//       {"path": "Glow", "property": "active", "keys": [[0, false], [0.4, true]]}
//     ],
//     "events": [{"time": 0.5, "function": "OnInAnimationDone"},
//                {"time": 0.2, "function": "OnFire", "string": "a", "float": 1.5, "int": 2}]
//   }
// A key is [time, value] or [time, value, ease]; the ease (an Runtime::Ease name) shapes the way into
// the key. Keys are in time order; times and the length are not negative; events lie within the length.
class AnimationClip final : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) { SetIdentity(name, name); }

    // nullptr, with the reason, for a clip that is not valid.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view json, const std::string& name,
                                                   std::string* error);
    // The resource loader of ".anim" files (parse errors are logged with the file).
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file);
    // A clip of the current world's resources ("Animations/Popups/In"); nullptr when there is none.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);

    double length() const { return length_; }
    void SetLength(double seconds) { length_ = seconds > 0.0 ? seconds : 0.0; }
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    // Events in time order.
    const std::vector<AnimationEventInfo>& events() const { return events_; }

    // Building in code (tests, generated clips); the length grows to cover what is added.
    AnimationClip& AddCurve(AnimationCurve curve);
    AnimationClip& AddEvent(double time, std::string functionName);
    AnimationClip& AddEvent(AnimationEventInfo event);

private:
    double length_ = 0.0;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEventInfo> events_;
};

}  // namespace Runtime
