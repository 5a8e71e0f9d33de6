/*
 * Checks JSON values and turns them into C++ values, throwing SdbFieldError with the field's path
 * when one does not fit. SdbObject wraps one JSON object and fetches values through At, which
 * notes the key in read_; Finish compares the object's keys with that list, so it belongs after
 * the last read. The free functions check a single value and also do the work behind Int, Float
 * and IntArray.
 */
#include "foundation/staticdata/SdbJson.h"

#include <algorithm>
#include <cmath>

namespace DEZoveDaz::NewSdb {

// Keeps a reference to json, not a copy, so the JSON must outlive this object.
SdbObject::SdbObject(const nlohmann::json& json, std::string path) : json_(json), path_(std::move(path)) {
    if (!json_.is_object())
        throw SdbFieldError(path_.empty() ? "(table)" : path_, "must be an object");
}

std::string SdbObject::FieldPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// Does not note the key: one that is tested here but not fetched through At still fails in Finish.
bool SdbObject::Has(std::string_view name) const {
    return json_.contains(name);
}

const nlohmann::json& SdbObject::At(std::string_view name) {
    auto it = json_.find(name);
    if (it == json_.end())
        throw SdbFieldError(FieldPath(name), "is missing");
    read_.emplace_back(name);
    return *it;
}

int SdbObject::Int(std::string_view name) {
    return SdbInt(At(name), FieldPath(name));
}
float SdbObject::Float(std::string_view name) {
    return SdbFloat(At(name), FieldPath(name));
}

bool SdbObject::Bool(std::string_view name) {
    const auto& v = At(name);
    if (!v.is_boolean())
        throw SdbFieldError(FieldPath(name), "must be true or false");
    return v.get<bool>();
}

std::string SdbObject::String(std::string_view name) {
    const auto& v = At(name);
    if (!v.is_string())
        throw SdbFieldError(FieldPath(name), "must be a string");
    return v.get<std::string>();
}

std::vector<int> SdbObject::IntArray(std::string_view name) {
    const std::string path = FieldPath(name);
    const auto& arr = SdbArray(At(name), path);
    std::vector<int> out;
    for (std::size_t i = 0; i < arr.size(); ++i)
        out.push_back(SdbInt(arr[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

// Looks at this object's own keys only; a nested object needs an SdbObject and a Finish of its
// own.
void SdbObject::Finish() const {
    for (const auto& [key, value] : json_.items()) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
            throw SdbFieldError(FieldPath(key), "is not a field of this table");
        }
    }
}

int SdbInt(const nlohmann::json& v, const std::string& path) {
    // A number written as 3.0 is parsed as floating point, so it is refused as not whole.
    if (v.is_number_integer()) {
        const auto wide = v.get<std::int64_t>();
        // An unsigned value beyond int64_t wraps in `wide`: 18446744073709551615 becomes -1 there
        // and would pass the range check below.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
            throw SdbFieldError(path, "is outside the 32-bit range");
        }
        if (wide < INT32_MIN || wide > INT32_MAX)
            throw SdbFieldError(path, "is outside the 32-bit range");
        return static_cast<int>(wide);
    }
    throw SdbFieldError(path, "must be a whole number");
}

float SdbFloat(const nlohmann::json& v, const std::string& path) {
    if (!v.is_number())
        throw SdbFieldError(path, "must be a number");
    const double d = v.get<double>();
    // 1e39 is finite as a double but above the largest float (about 3.4e38); converting it would
    // be undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        throw SdbFieldError(path, "is outside the range of a float");
    }
    return static_cast<float>(d);
}

const nlohmann::json& SdbArray(const nlohmann::json& v, const std::string& path) {
    if (!v.is_array())
        throw SdbFieldError(path, "must be an array");
    return v;
}

}  // namespace DEZoveDaz::NewSdb
