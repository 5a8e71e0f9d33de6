/*
 * Turns clip text into keyframe curves and timed events, and computes a curve's value at a given
 * moment. LoadFile reads a file and hands its text to FromJson, which checks the fields, builds
 * keys through ParseKey and passes the results to AddCurve and AddEvent. Those two keep keys and
 * events in time order and stretch the length, and KeyIndexAt relies on that order. A problem
 * found deep in the helpers is thrown as a ClipError and caught in FromJson, so a caller gets
 * either a complete clip or nullptr with a reason.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace Runtime {

using DEZoveDaz::Util::Log;
using nlohmann::json;

namespace {

struct PropertyName {
    AnimatedProperty property;
    const char* name;
    int minComponents;
    int maxComponents;
};

// Both name lookups and the value-count check of ParseKey read this table, so a new property needs
// a row here. The two numbers are the fewest and the most values a key may hold: "scale" takes 1
// to 3.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::Position, "position", 2, 3},
    {AnimatedProperty::PositionX, "position.x", 1, 1},
    {AnimatedProperty::PositionY, "position.y", 1, 1},
    {AnimatedProperty::AnchoredPosition, "anchoredPosition", 2, 2},
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x", 1, 1},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y", 1, 1},
    {AnimatedProperty::Scale, "scale", 1, 3},
    {AnimatedProperty::ScaleX, "scale.x", 1, 1},
    {AnimatedProperty::ScaleY, "scale.y", 1, 1},
    {AnimatedProperty::Rotation, "rotation", 1, 1},
    {AnimatedProperty::Alpha, "alpha", 1, 1},
    {AnimatedProperty::Color, "color", 3, 4},
    {AnimatedProperty::Sprite, "sprite", 1, 1},
    {AnimatedProperty::Active, "active", 1, 1},
};

// A property without a row falls back to the first one, so the returned reference is valid for
// whatever is passed in.
const PropertyName& Describe(AnimatedProperty p) {
    for (const PropertyName& n : kProperties) {
        if (n.property == p) {
            return n;
        }
    }
    return kProperties[0];
}

bool IsStepped(AnimatedProperty p) {
    return p == AnimatedProperty::Sprite || p == AnimatedProperty::Active;
}

// The match is exact, upper and lower case included: "OutBack" is found, "outback" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (Ease e : kAllEases) {
        if (name == EaseName(e)) {
            return e;
        }
    }
    return std::nullopt;
}

// Thrown inside the parser with a message naming where the problem is.
struct ClipError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw ClipError{std::move(message)};
}

double Time(const json& j, const std::string& where) {
    if (!j.is_number()) {
        Fail(where + ": the time is not a number");
    }
    const double t = j.get<double>();
    // Written as a negated comparison so that NaN, which fails each comparison, is refused
    // together with negative times.
    if (!(t >= 0.0) || t > 1e6) {
        Fail(where + ": the time must be from 0 to 1000000 seconds");
    }
    return t;
}

// `components` is shared by the keys of one curve: the caller starts it at 0, the first key sets
// it and later keys must match it.
AnimationKey ParseKey(const json& j, const PropertyName& prop, int& components, const std::string& where) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        Fail(where + ": a key is [time, value] or [time, value, ease]");
    }
    AnimationKey key;
    key.time = Time(j[0], where);
    const json& v = j[1];
    int n = 0;
    if (prop.property == AnimatedProperty::Sprite) {
        if (v.is_string()) {
            // A null value leaves the text empty, which means no sprite.
            key.text = v.get<std::string>();
        } else if (!v.is_null()) {
            Fail(where + ": a sprite key holds a resource path or null");
        }
        n = 1;
    } else if (prop.property == AnimatedProperty::Active) {
        if (!v.is_boolean()) {
            Fail(where + ": an active key holds true or false");
        }
        // Stored as 1 or 0 because a key holds floats; the animator turns it back with a test
        // against zero.
        key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        n = 1;
    } else if (v.is_number()) {
        // A bare number counts as a list of one. It suits "scale" (1 to 3 values), but for
        // "position" the range check below refuses it.
        key.value[0] = v.get<float>();
        n = 1;
    } else if (v.is_array()) {
        // Checked before the loop, which writes into the four slots of the value array.
        if (v.size() > 4) {
            Fail(where + ": too many values");
        }
        for (const json& c : v) {
            if (!c.is_number()) {
                Fail(where + ": a value is not a number");
            }
            key.value[static_cast<std::size_t>(n++)] = c.get<float>();
        }
    } else {
        Fail(where + ": the value is not a number or a list of numbers");
    }
    // An empty list arrives here with n = 0 and fails too, since the smallest minimum in the table
    // is 1.
    if (n < prop.minComponents || n > prop.maxComponents) {
        Fail(where + ": \"" + prop.name + "\" takes " + std::to_string(prop.minComponents) +
             (prop.maxComponents != prop.minComponents ? " to " + std::to_string(prop.maxComponents) : "") +
             " values");
    }
    if (components == 0) {
        components = n;
    } else if (components != n) {
        Fail(where + ": every key of a curve has the same number of values");
    }
    // Without a third element the key keeps its default, Ease::Linear.
    if (j.size() == 3) {
        if (!j[2].is_string()) {
            Fail(where + ": the ease is not a name");
        }
        const auto ease = EaseFromName(j[2].get<std::string>());
        if (!ease) {
            Fail(where + ": unknown ease \"" + j[2].get<std::string>() + "\"");
        }
        key.ease = *ease;
    }
    return key;
}

}  // namespace

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const PropertyName& n : kProperties) {
        if (name == n.name) {
            return n.property;
        }
    }
    return std::nullopt;
}

const char* AnimatedPropertyName(AnimatedProperty property) {
    return Describe(property).name;
}

// Scans up to the first key later than `time`, so keys must be sorted. Of keys sharing a time the
// last one wins: with keys at 0, 0.3, 0.3 and 0.5, time 0.3 gives index 2.
int AnimationCurve::KeyIndexAt(double time) const {
    int index = -1;
    for (std::size_t i = 0; i < keys.size() && keys[i].time <= time; ++i) {
        index = static_cast<int>(i);
    }
    return index;
}

std::array<float, 4> AnimationCurve::Evaluate(double time, int* keyIndex) const {
    if (keys.empty()) {
        if (keyIndex != nullptr) {
            *keyIndex = -1;
        }
        return {};
    }
    const int at = KeyIndexAt(time);
    // Before the first key the reported index is 0, not -1, because the first key's value is what
    // is returned. The animator uses this index to pick a sprite key.
    if (keyIndex != nullptr) {
        *keyIndex = std::max(at, 0);
    }
    if (at < 0) {
        return keys.front().value;
    }
    const auto i = static_cast<std::size_t>(at);
    if (IsStepped(property) || i + 1 >= keys.size()) {
        return keys[i].value;
    }
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    // The scan stopped at b because it lies after `time`, while a does not, so the span is
    // positive here.
    const double span = b.time - a.time;
    const float t = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    // The arriving key's ease shapes the way. Only the input is clamped, so an ease that
    // overshoots carries the value past the key. With a linear ease, 1.2 at 0.3 s and 1.0 at 0.5 s
    // give 1.1 at 0.4 s. The qualified name avoids the member function of the same name.
    const float e = Runtime::Evaluate(b.ease, std::clamp(t, 0.0f, 1.0f));
    std::array<float, 4> out{};
    for (std::size_t c = 0; c < out.size(); ++c) {
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * e;
    }
    return out;
}

AnimationClip& AnimationClip::AddCurve(AnimationCurve curve) {
    // Stable, so keys with equal times keep their given order; KeyIndexAt lets the last of them
    // win, which makes a sudden jump possible.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    if (!curve.keys.empty()) {
        length_ = std::max(length_, curve.keys.back().time);
    }
    curves_.push_back(std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(double time, std::string functionName) {
    AnimationEventInfo e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

// upper_bound places the event behind those with the same time, so events at one moment fire in
// the order they were added.
AnimationClip& AnimationClip::AddEvent(AnimationEventInfo event) {
    length_ = std::max(length_, event.time);
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](double t, const AnimationEventInfo& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

// The order of steps matters: curves and events come first, growing the length as they are added,
// and an explicit "length" is checked against them last.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& name,
                                                       std::string* error) {
    try {
        const json j = json::parse(text);
        if (!j.is_object()) {
            Fail("a clip is a JSON object");
        }
        for (const auto& [key, value] : j.items()) {
            // An unknown top-level field is an error, so a misspelt "curve" is reported instead of
            // giving an empty clip.
            if (key != "length" && key != "loop" && key != "curves" && key != "events") {
                Fail("unknown field \"" + key + "\"");
            }
        }
        auto clip = std::make_shared<AnimationClip>(name);
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) {
                Fail("\"loop\" is true or false");
            }
            clip->loop_ = j["loop"].get<bool>();
        }
        if (j.contains("curves")) {
            if (!j["curves"].is_array()) {
                Fail("\"curves\" is a list");
            }
            int index = 0;
            for (const json& c : j["curves"]) {
                const std::string where = "curve " + std::to_string(index++);
                if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                    Fail(where + ": a curve needs a \"property\" name");
                }
                AnimationCurve curve;
                if (c.contains("path")) {
                    if (!c["path"].is_string()) {
                        Fail(where + ": \"path\" is a text");
                    }
                    curve.path = c["path"].get<std::string>();
                }
                const std::string propName = c["property"].get<std::string>();
                const auto prop = AnimatedPropertyFromName(propName);
                if (!prop) {
                    Fail(where + ": unknown property \"" + propName + "\"");
                }
                curve.property = *prop;
                // Refusing an empty key list here is what lets the length check below call
                // keys.back().
                if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                    Fail(where + ": a curve needs a list of keys");
                }
                int components = 0;
                double last = 0.0;
                int k = 0;
                for (const json& key : c["keys"]) {
                    AnimationKey parsed =
                        ParseKey(key, Describe(*prop), components, where + ", key " + std::to_string(k++));
                    // Equal times pass and make a jump; 0.5 followed by 0.3 fails. AddCurve would
                    // sort them silently, so the order has to be checked before it.
                    if (parsed.time < last) {
                        Fail(where + ": the keys are not in time order");
                    }
                    last = parsed.time;
                    curve.keys.push_back(std::move(parsed));
                }
                curve.components = components;
                clip->AddCurve(std::move(curve));
            }
        }
        if (j.contains("events")) {
            if (!j["events"].is_array()) {
                Fail("\"events\" is a list");
            }
            int index = 0;
            for (const json& e : j["events"]) {
                const std::string where = "event " + std::to_string(index++);
                if (!e.is_object() || !e.contains("time") || !e.contains("function") ||
                    !e["function"].is_string() || e["function"].get<std::string>().empty()) {
                    Fail(where + ": an event needs a \"time\" and a \"function\" name");
                }
                AnimationEventInfo info;
                info.time = Time(e["time"], where);
                info.functionName = e["function"].get<std::string>();
                if (e.contains("string")) {
                    if (!e["string"].is_string()) {
                        Fail(where + ": \"string\" is a text");
                    }
                    info.stringParameter = e["string"].get<std::string>();
                }
                if (e.contains("float")) {
                    if (!e["float"].is_number()) {
                        Fail(where + ": \"float\" is a number");
                    }
                    info.floatParameter = e["float"].get<float>();
                }
                if (e.contains("int")) {
                    // A number written as 2.0 is a floating-point value to the JSON library and is
                    // refused; 2 passes.
                    if (!e["int"].is_number_integer()) {
                        Fail(where + ": \"int\" is a whole number");
                    }
                    info.intParameter = e["int"].get<int>();
                }
                clip->AddEvent(std::move(info));
            }
        }
        if (j.contains("length")) {
            const double length = Time(j["length"], "\"length\"");
            // With the last key at 0.5, a length of 0.8 holds the final pose for another 0.3 s,
            // and a length of 0.4 is an error.
            if (!clip->curves_.empty()) {
                for (const AnimationCurve& c : clip->curves_) {
                    if (c.keys.back().time > length) {
                        Fail("a key lies after the clip's length");
                    }
                }
            }
            if (!clip->events_.empty() && clip->events_.back().time > length) {
                Fail("an event lies after the clip's length");
            }
            // Replaces the length that AddCurve and AddEvent had grown.
            clip->length_ = length;
        }
        return clip;
    } catch (const ClipError& e) {
        if (error != nullptr) {
            *error = e.message;
        }
    } catch (const json::exception& e) {
        if (error != nullptr) {
            *error = std::string("not valid JSON: ") + e.what();
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> AnimationClip::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives nullptr without a log line; only parse errors are logged
    // below.
    if (!in) {
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // The clip is named after the file without folder and extension: "Popups/In.anim" becomes
    // "In".
    auto clip = FromJson(text.str(), file.stem().string(), &error);
    if (!clip) {
        Log::Error("Animation clip " + file.string() + ": " + error);
    }
    return clip;
}

}  // namespace Runtime
