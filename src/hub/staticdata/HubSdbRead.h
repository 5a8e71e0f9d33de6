#pragma once

// Value types of the hub's tables and their checked readers. Every reader throws
// DEZoveDaz::NewSdb::SdbFieldError naming the field and the reason.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/staticdata/SdbJson.h"
#include "records/Money.h"

namespace Velk::Sdb {

// A sprite is named by its resource path under assets/, without the extension
// ("Sprites/Velk/Buildings/building_00"); the hub's views load it.
using SpriteName = std::string;

// A colour with components from 0 to 1.
struct ResourceColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const ResourceColor&) const = default;
};

// A 2D vector of a table (world units on the map, canvas units in the lists).
struct SdbVector2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const SdbVector2&) const = default;
};

namespace Read {

using DEZoveDaz::NewSdb::SdbFieldError;

std::string Index(const std::string& path, std::size_t i);

// A text that is not blank and holds no control character.
std::string Text(const nlohmann::json& json, const std::string& path);
// A text that may be empty but holds no control character.
std::string TextOrEmpty(const nlohmann::json& json, const std::string& path);
// A resource path under assets/: relative, '/' between folders, no empty, '.' or '..' part, no extension.
SpriteName Sprite(const nlohmann::json& json, const std::string& path);
// An array of sprite names whose length lies in minCount..maxCount.
std::vector<SpriteName> Sprites(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                std::size_t maxCount);
// {"r", "g", "b", "a"} with components in 0..1.
ResourceColor Color(const nlohmann::json& json, const std::string& path);
std::vector<ResourceColor> Colors(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                  std::size_t maxCount);
// {"x", "y"}, both finite.
SdbVector2 Vector2(const nlohmann::json& json, const std::string& path);
// {"unitList": [...], "isMinus": false}: groups of 0..9999, never negative.
Data::Money Money(const nlohmann::json& json, const std::string& path);
// A finite number.
float Float(const nlohmann::json& json, const std::string& path);
int Int(const nlohmann::json& json, const std::string& path);
bool Bool(const nlohmann::json& json, const std::string& path);

// A whole number of at least `min`.
int IntAtLeast(DEZoveDaz::NewSdb::SdbObject& t, std::string_view name, int min);

template <class E>
E EnumName(std::string_view name, const std::string& path) {
    for (const auto& [value, member] : EnumMembers(E{})) {
        if (member == name)
            return value;
    }
    throw SdbFieldError(path, "'" + std::string(name) + "' is no known name");
}

template <class E>
E Enum(const nlohmann::json& json, const std::string& path) {
    if (!json.is_string())
        throw SdbFieldError(path, "must be the name of a member");
    return EnumName<E>(json.get<std::string>(), path);
}

// An object keyed by member names of E that holds every member.
template <class E, class Value, class ReadValue>
std::map<E, Value> CompleteEnumMap(const nlohmann::json& json, const std::string& path, ReadValue readValue) {
    if (!json.is_object())
        throw SdbFieldError(path, "must be an object keyed by member names");
    std::map<E, Value> out;
    for (const auto& [key, value] : json.items()) {
        const std::string field = path + "." + key;
        out.emplace(EnumName<E>(key, field), readValue(value, field));
    }
    for (const auto& [value, member] : EnumMembers(E{})) {
        if (!out.count(value))
            throw SdbFieldError(path, "needs the entry " + std::string(member));
    }
    return out;
}

// An array whose length lies in minCount..maxCount, each element read with readValue(json, path).
template <class ReadValue>
auto Array(const nlohmann::json& json, const std::string& path, std::size_t minCount, std::size_t maxCount,
           ReadValue readValue) {
    const auto& arr = DEZoveDaz::NewSdb::SdbArray(json, path);
    if (arr.size() < minCount || arr.size() > maxCount) {
        throw SdbFieldError(path, minCount == maxCount
                                      ? "must hold exactly " + std::to_string(minCount) + " entries"
                                      : "must hold " + std::to_string(minCount) + " to " +
                                            std::to_string(maxCount) + " entries");
    }
    std::vector<decltype(readValue(arr[0], path))> out;
    out.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i)
        out.push_back(readValue(arr[i], Index(path, i)));
    return out;
}

}  // namespace Read
}  // namespace Velk::Sdb
