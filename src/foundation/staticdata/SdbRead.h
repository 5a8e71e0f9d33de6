#pragma once

// Checked readers of table values that several tables share. Every reader throws SdbFieldError naming
// the field and the reason.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/staticdata/SdbJson.h"
#include "foundation/staticdata/SdbTypes.h"

namespace DEZoveDaz::NewSdb::Read {

// "path[i]".
std::string Index(const std::string& path, std::size_t i);

// A byte below 0x20, or 0x7F.
bool HasControlCharacter(std::string_view text);
// Nothing but spaces and tabs (or nothing at all).
bool IsBlank(std::string_view text);

// A text that is not blank and holds no control character.
std::string Text(const nlohmann::json& json, const std::string& path);
// A text that may be empty but holds no control character.
std::string TextOrEmpty(const nlohmann::json& json, const std::string& path);
// A resource path under assets/: a text, relative, '/' between folders, no '\' and no ':', no empty,
// '.' or '..' part, no extension.
SpriteName Sprite(const nlohmann::json& json, const std::string& path);
// The same, but a ':' may stand in it (the card table's sprite names).
SpriteName SpriteAllowingColons(const nlohmann::json& json, const std::string& path);
// An array of sprite names (Sprite) whose length lies in minCount..maxCount.
std::vector<SpriteName> Sprites(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                std::size_t maxCount);
// {"r", "g", "b", "a"} with components in 0..1.
ResourceColor Color(const nlohmann::json& json, const std::string& path);
std::vector<ResourceColor> Colors(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                  std::size_t maxCount);
// {"x", "y"}, both finite.
SdbVector2 Vector2(const nlohmann::json& json, const std::string& path);
// A finite number.
float Float(const nlohmann::json& json, const std::string& path);
int Int(const nlohmann::json& json, const std::string& path);
bool Bool(const nlohmann::json& json, const std::string& path);
// A whole number of at least `min`.
int IntAtLeast(SdbObject& t, std::string_view name, int min);

// The groups of an amount {"unitList": [...], "isMinus": false}: at least one, each in 0..9999, never
// negative.
std::vector<int> MoneyGroups(const nlohmann::json& json, const std::string& path);
// The same amount as a value of the records' money type (any type with the fields unitList and
// isMinus), so that the registry needs none of the records.
template <class MoneyT>
MoneyT Money(const nlohmann::json& json, const std::string& path) {
    MoneyT m;
    m.unitList = MoneyGroups(json, path);
    m.isMinus = false;
    return m;
}

// The value of `names` (pairs of a value and its name) called `name`; else the error
// "'<name>' is no known <word>".
template <class Names>
auto Named(const Names& names, std::string_view name, const std::string& path, std::string_view word) {
    for (const auto& [value, member] : names) {
        if (member == name)
            return value;
    }
    throw SdbFieldError(path, "'" + std::string(name) + "' is no known " + std::string(word));
}

// The member of E (EnumMembers(E{})) that a value names ("is no known name") or a key names ("is no
// known key").
template <class E>
E EnumName(std::string_view name, const std::string& path) {
    return Named(EnumMembers(E{}), name, path, "name");
}
template <class E>
E EnumKey(std::string_view name, const std::string& path) {
    return Named(EnumMembers(E{}), name, path, "key");
}

// A text naming a member of E.
template <class E>
E Enum(const nlohmann::json& json, const std::string& path) {
    if (!json.is_string())
        throw SdbFieldError(path, "must be the name of a member");
    return EnumName<E>(json.get<std::string>(), path);
}

namespace detail {

// An object keyed by the names of `names`: each value is read with readValue(value, path + "." + key)
// before its key is looked up, and every key of `required` must be there.
template <class Key, class Value, class Names, class Required, class ReadValue>
std::map<Key, Value> KeyedMap(const nlohmann::json& json, const std::string& path, const Names& names,
                              const Required& required, ReadValue readValue, std::string_view notAnObject,
                              std::string_view keyWord) {
    if (!json.is_object())
        throw SdbFieldError(path, std::string(notAnObject));
    std::map<Key, Value> out;
    for (const auto& [key, value] : json.items()) {
        const std::string field = path + "." + key;
        Value read = readValue(value, field);
        out[Named(names, key, field, keyWord)] = std::move(read);
    }
    for (const Key key : required) {
        if (out.count(key))
            continue;
        for (const auto& [value, member] : names) {
            if (value == key)
                throw SdbFieldError(path, "needs the entry " + std::string(member));
        }
    }
    return out;
}

}  // namespace detail

// An object keyed by the names of `names` ("must be an object", "is no known key") in which every key
// of `required` must be ("needs the entry ...").
template <class Key, class Value, class Names, class ReadValue>
std::map<Key, Value> Map(const nlohmann::json& json, const std::string& path, const Names& names,
                         std::initializer_list<Key> required, ReadValue readValue) {
    return detail::KeyedMap<Key, Value>(json, path, names, required, readValue, "must be an object", "key");
}

// An object keyed by member names of E that holds every member ("must be an object keyed by member
// names", "is no known name", "needs the entry ...").
template <class E, class Value, class ReadValue>
std::map<E, Value> CompleteEnumMap(const nlohmann::json& json, const std::string& path, ReadValue readValue) {
    std::vector<E> every;
    for (const auto& [value, member] : EnumMembers(E{}))
        every.push_back(value);
    return detail::KeyedMap<E, Value>(json, path, EnumMembers(E{}), every, readValue,
                                      "must be an object keyed by member names", "name");
}

// An array whose length lies in minCount..maxCount ("must hold exactly 2 <noun>", "must hold 1 to 99
// <noun>"), each element read with readValue(element, "path[i]").
template <class ReadValue>
auto Array(const nlohmann::json& json, const std::string& path, std::size_t minCount, std::size_t maxCount,
           ReadValue readValue, std::string_view noun = "entries") {
    const auto& arr = SdbArray(json, path);
    if (arr.size() < minCount || arr.size() > maxCount) {
        const std::string what = " " + std::string(noun);
        throw SdbFieldError(
            path, minCount == maxCount
                      ? "must hold exactly " + std::to_string(minCount) + what
                      : "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + what);
    }
    std::vector<decltype(readValue(arr[0], path))> out;
    out.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i)
        out.push_back(readValue(arr[i], Index(path, i)));
    return out;
}

}  // namespace DEZoveDaz::NewSdb::Read
