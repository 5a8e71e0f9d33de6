/*
 * A fetch only posts a callback; the values change when that callback reaches Complete, which
 * replaces them as a whole and then raises the event. The local service tries the settings file,
 * then the cache, then answers with no values, while the fake plays scripted answers through the
 * same Complete. The typed getters read the current values and share one way of refusing a value
 * of the wrong kind.
 */
#include <cmath>
#include <limits>
#include <utility>

#include "base/Log.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"
#include "platform/remotesettings/IRemoteSettings.h"

namespace Platform {

using DEZoveDaz::Util::Log;
using json = nlohmann::json;

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "Default";
        case ConfigOrigin::Cached:
            return "Cached";
        case ConfigOrigin::Remote:
            return "Remote";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new origin is not handled.
    return "?";
}

bool IRemoteSettings::HasKey(const std::string& key) const {
    // A key whose value is null counts as present, though the number, bool and text getters refuse
    // it.
    return values_.contains(key);
}

namespace {

// A value that is there but is not what the key is read as: an error line, and the caller's default.
template <class T>
T Refused(const std::string& key, const json& value, const char* wanted, T defaultValue) {
    // With the replace handler, text that is not valid UTF-8 is shown with replacement characters;
    // the default handler would throw from within an error report.
    std::string shown = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // A long value is cut to 77 bytes plus three dots, so 80 bytes at most reach the log.
    if (shown.size() > 80) {
        shown = shown.substr(0, 77) + "...";
    }
    Log::Error("Remote settings: the value of \"" + key + "\" (" + shown + ") is not " + wanted +
               "; the default is used");
    return defaultValue;
}

}  // namespace

int IRemoteSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    constexpr const char* kWanted = "a whole number within the range of an int";
    // This test must come first, because is_number_integer is also true for unsigned values. Read
    // as a signed 64-bit number, 18446744073709551615 would become -1 and pass the range check
    // below.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(v)
                   : Refused(key, *it, kWanted, defaultValue);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : Refused(key, *it, kWanted, defaultValue);
    }
    // Numbers with a fraction or exponent end here, even 3.0, since JSON parsing stores them as
    // floating point.
    return Refused(key, *it, kWanted, defaultValue);
}

bool IRemoteSettings::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    return it->is_boolean() ? it->get<bool>() : Refused(key, *it, "true or false", defaultValue);
}

float IRemoteSettings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // Whole numbers are accepted too: 3 reads as 3.0f.
    if (it->is_number()) {
        // A number beyond a float's range (1e300) would turn into infinity.
        const double v = it->get<double>();
        if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())) {
            return static_cast<float>(v);
        }
    }
    return Refused(key, *it, "a number within the range of a float", defaultValue);
}

std::string IRemoteSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    return it->is_string() ? it->get<std::string>() : Refused(key, *it, "a text", defaultValue);
}

std::string IRemoteSettings::GetJson(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void IRemoteSettings::Complete(ConfigOrigin origin, json values) {
    // Origin and values are both set before the event is raised, so a listener can read the new
    // answer at once. Nothing is merged: after an answer without values, the keys of an earlier
    // fetch are gone.
    origin_ = origin;
    values_ = values.is_object() ? std::move(values) : json::object();
    fetchCompleted_.Raise(origin);
}

void LocalRemoteSettings::FetchConfigs(const json& /*userAttributes*/, const json& /*appAttributes*/) {
    // The environment id and the files are read when the callback runs, not when the fetch is
    // called, so an id set in between is the one used. Each path through the callback completes
    // exactly once.
    answers_.AfterFrames(options_.answerFrames, [this] {
        std::string error;
        if (auto text = LocalFiles::ReadWhole(options_.file, error, 1u << 20)) {
            // Without exceptions, broken JSON parses to a discarded value, which is not an object
            // and so falls through to the cache.
            json values = json::parse(*text, nullptr, false);
            if (values.is_object()) {
                // Copies the values into the cache object, so they can still be moved into the
                // answer below. A failed cache write is logged and the answer stays Remote.
                const json cache{{"environmentId", environmentId_}, {"values", values}};
                if (!LocalFiles::WriteAtomically(options_.cache, cache.dump(), error)) {
                    Log::Error("Remote settings: the cache is not kept: " + error);
                }
                return Complete(ConfigOrigin::Remote, std::move(values));
            }
            Log::Error("Remote settings: " + options_.file.string() +
                       " is not a JSON object; it is not used");
        } else if (!error.empty()) {
            Log::Error("Remote settings: " + error);
        }
        if (auto text = LocalFiles::ReadWhole(options_.cache, error, 2u << 20)) {
            json cache = json::parse(*text, nullptr, false);
            // A cache without an id yields null here, which equals no text. Comparing as JSON also
            // lets an id of another type simply differ instead of throwing.
            if (cache.is_object() && cache.value("environmentId", json()) == json(environmentId_) &&
                cache.contains("values") && cache["values"].is_object()) {
                return Complete(ConfigOrigin::Cached, std::move(cache["values"]));
            }
        }
        Complete(ConfigOrigin::Default, json::object());
    });
}

void FakeRemoteSettings::FetchConfigs(const json& /*userAttributes*/, const json& /*appAttributes*/) {
    ++fetchCalls_;
    // With the script used up, this default answer is sent. A silent answer still counts as a call
    // and uses up its place in the script.
    Answer a;
    if (!answers_.empty()) {
        a = std::move(answers_.front());
        answers_.pop_front();
    }
    if (a.silent) {
        return;
    }
    poster_.AfterFrames(a.frames, [this, a] { Complete(a.origin, a.values); });
}

template <>
std::unique_ptr<IRemoteSettings> MakeDefaultService<IRemoteSettings>() {
    const ServiceSettings& s = ServiceSettings::Current();
    return std::make_unique<LocalRemoteSettings>(
        LocalRemoteSettings::Options{s.remoteSettingsFile, s.remoteSettingsCache, 2});
}

}  // namespace Platform
