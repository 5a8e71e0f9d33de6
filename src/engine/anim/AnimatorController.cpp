/*
 * Builds animator controllers out of JSON text or files and answers lookups on their states and
 * clips. Loading reads the file, parses it, then resolves inline clips, states, transitions and
 * the default state in that order, because each step looks up names gathered by the one before. A
 * broken rule throws an internal error that the parser turns into a null result and a message, so
 * a half-built controller never reaches the caller. Controllers can also be put together in code
 * through the chained add calls, which skip the parser's checks.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/Resources.h"

namespace Runtime {

using DEZoveDaz::Util::Log;
using nlohmann::json;

namespace {

// Thrown by Fail and caught by type in FromJson. It does not derive from std::exception, so Fail
// and Text must be called inside that try block.
struct ControllerError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw ControllerError{std::move(message)};
}

// An absent optional field and an explicitly empty one both give "", so callers test for emptiness
// to mean "not set". A field that is present with another type, null included, fails even when it
// is optional.
std::string Text(const json& j, const char* field, const std::string& where, bool required) {
    if (!j.contains(field)) {
        if (required) {
            Fail(where + ": \"" + field + "\" is missing");
        }
        return {};
    }
    if (!j[field].is_string()) {
        Fail(where + ": \"" + field + "\" is a text");
    }
    return j[field].get<std::string>();
}

// ok tells a file that could not be opened from one that is merely empty, since both return an
// empty text.
std::string ReadFile(const std::filesystem::path& file, bool* ok) {
    std::ifstream in(file, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::ostringstream text;
    if (*ok) {
        text << in.rdbuf();
    }
    return text.str();
}

}  // namespace

// A negative speed is stored as 0, for example -2 becomes 0. Names are not compared with the
// existing states here. Growing the list can move the states, so pointers from FindState must not
// be kept across this call.
AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip,
                                                 float speed) {
    states_.push_back(AnimatorState{std::move(name), std::move(clip), std::max(speed, 0.0f)});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

// Falls back to the first state added when no default was set. The static empty string gives the
// returned reference something lasting to point at when there are no states.
const std::string& AnimatorController::defaultState() const {
    static const std::string none;
    if (!defaultState_.empty()) {
        return defaultState_;
    }
    return states_.empty() ? none : states_.front().name;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const int i = StateIndex(name);
    return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

// Searches in the order of adding, so with duplicate names the first one wins. The result is -1
// when nothing matches.
int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Clips are compared by pointer and listed in order of first use: states using A, B, A give A, B.
// States without a clip are skipped.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const AnimatorState& s : states_) {
        if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) {
            out.push_back(s.clip);
        }
    }
    return out;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                 const std::filesystem::path& folder,
                                                                 std::string* error) {
    try {
        const json j = json::parse(text);
        if (!j.is_object()) {
            Fail("a controller is a JSON object");
        }
        // An unknown top-level key rejects the whole controller, so a misspelled "transitions" is
        // reported instead of being silently dropped.
        for (const auto& [key, value] : j.items()) {
            if (key != "defaultState" && key != "states" && key != "transitions" && key != "clips") {
                Fail("unknown field \"" + key + "\"");
            }
        }
        auto controller = std::make_shared<AnimatorController>();
        std::map<std::string, std::shared_ptr<AnimationClip>> clips;
        if (j.contains("clips")) {
            if (!j["clips"].is_object()) {
                Fail("\"clips\" maps clip names to clips");
            }
            for (const auto& [name, body] : j["clips"].items()) {
                std::string why;
                // The clip parser takes text, so the parsed object is written back to JSON before
                // it is handed over.
                auto clip = AnimationClip::FromJson(body.dump(), name, &why);
                if (!clip) {
                    Fail("clip \"" + name + "\": " + why);
                }
                clips[name] = clip;
            }
        }
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
            Fail("a controller needs a list of states");
        }
        for (const json& s : j["states"]) {
            // Each pass adds exactly one state or throws, so the count so far is the zero-based
            // index: the third entry is reported as "state 2".
            const std::string where = "state " + std::to_string(controller->states_.size());
            if (!s.is_object()) {
                Fail(where + ": a state is an object");
            }
            const std::string name = Text(s, "name", where, true);
            if (name.empty() || controller->FindState(name) != nullptr) {
                Fail(where + ": state names are given and unique (\"" + name + "\")");
            }
            const std::string clipName = Text(s, "clip", where, false);
            float speed = 1.0f;
            if (s.contains("speed")) {
                if (!s["speed"].is_number() || s["speed"].get<float>() < 0.0f) {
                    Fail(where + ": \"speed\" is a number, not negative");
                }
                speed = s["speed"].get<float>();
            }
            std::shared_ptr<AnimationClip> clip;
            if (!clipName.empty()) {
                // Inline clips and files already read share this map, so an inline clip takes
                // precedence over a file of the same name, and states naming the same clip share
                // one object.
                if (const auto it = clips.find(clipName); it != clips.end()) {
                    clip = it->second;
                } else {
                    std::string reason;
                    // The name is checked before it is joined to the folder, and a refused name
                    // rejects the controller with the given reason.
                    if (!ResourceStore::CheckPath(clipName, &reason)) {
                        Fail(where + ": clip \"" + clipName + "\": " + reason);
                    }
                    bool ok = false;
                    const std::filesystem::path file = folder / (clipName + ".anim");
                    const std::string body = ReadFile(file, &ok);
                    if (!ok) {
                        // A clip file that cannot be opened is only logged: the state is still
                        // added, with a null clip. A clip that opens but does not parse rejects
                        // the whole controller.
                        Log::Error("Animator controller: the clip " + file.string() + " of the state \"" +
                                   name + "\" is missing");
                    } else {
                        std::string why;
                        clip = AnimationClip::FromJson(body, file.stem().string(), &why);
                        if (!clip) {
                            Fail(where + ": clip " + file.string() + ": " + why);
                        }
                        clips[clipName] = clip;
                    }
                }
            }
            controller->AddState(name, clip, speed);
        }
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) {
                Fail("\"transitions\" is a list");
            }
            int index = 0;
            for (const json& t : j["transitions"]) {
                const std::string where = "transition " + std::to_string(index++);
                if (!t.is_object()) {
                    Fail(where + ": a transition is an object");
                }
                AnimatorTransition tr;
                tr.from = Text(t, "from", where, true);
                tr.to = Text(t, "to", where, true);
                // All states are already in place here, so a transition may name any of them,
                // wherever it stands in the JSON.
                for (const std::string* state : {&tr.from, &tr.to}) {
                    if (controller->FindState(*state) == nullptr) {
                        Fail(where + ": no state \"" + *state + "\"");
                    }
                }
                tr.trigger = Text(t, "trigger", where, false);
                tr.boolName = Text(t, "bool", where, false);
                if (t.contains("value")) {
                    if (!t["value"].is_boolean()) {
                        Fail(where + ": \"value\" is true or false");
                    }
                    tr.boolValue = t["value"].get<bool>();
                }
                if (t.contains("exitTime")) {
                    if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0.0f) {
                        Fail(where + ": \"exitTime\" is a number, not negative");
                    }
                    tr.exitTime = t["exitTime"].get<float>();
                }
                // A negative exit time means none, and the check above keeps negative values out
                // of the JSON. An exit time of 0 therefore counts as a condition, while "value"
                // without "bool" does not.
                if (tr.exitTime < 0.0f && tr.trigger.empty() && tr.boolName.empty()) {
                    Fail(where + ": a transition needs an exit time, a trigger or a bool");
                }
                controller->AddTransition(std::move(tr));
            }
        }
        if (j.contains("defaultState")) {
            const std::string def = Text(j, "defaultState", "the controller", true);
            if (controller->FindState(def) == nullptr) {
                Fail("the default state \"" + def + "\" is not a state");
            }
            controller->SetDefaultState(def);
        }
        return controller;
    } catch (const ControllerError& e) {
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

std::shared_ptr<Asset> AnimatorController::LoadFile(const std::filesystem::path& file) {
    bool ok = false;
    const std::string text = ReadFile(file, &ok);
    if (!ok) {
        return nullptr;
    }
    std::string error;
    auto controller = FromJson(text, file.parent_path(), &error);
    if (!controller) {
        Log::Error("Animator controller " + file.string() + ": " + error);
    }
    return controller;
}

}  // namespace Runtime
