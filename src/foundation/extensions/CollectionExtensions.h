#pragma once

#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/EngineRandom.h"

namespace DEZoveDaz::Extensions {

// Collection helpers. "Random" is the engine random's integer range draw (not the seeded streams).
// An empty collection is an index error (std::out_of_range), never undefined behaviour.

namespace detail {
inline void RequireNotEmpty(std::size_t size) {
    if (size == 0) {
        throw std::out_of_range("Index was out of range: the collection is empty");
    }
}
inline std::size_t RandomIndex(std::size_t size) {
    return static_cast<std::size_t>(DEZoveDaz::Util::EngineRandom::Range(0, static_cast<int>(size)));
}
}  // namespace detail

// The last element (arrays and lists).
template <class Container>
decltype(auto) GetLast(Container& c) {
    detail::RequireNotEmpty(std::size(c));
    return *std::prev(std::end(c));
}

// A random element of an array.
template <class T, std::size_t N>
T& GetRandom(T (&array)[N]) {
    return array[detail::RandomIndex(N)];
}

// A random element of a list.
template <class T>
T& GetRandom(std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Cannot select a random item from an empty list");
    }
    return list[detail::RandomIndex(list.size())];
}
template <class T>
const T& GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Cannot select a random item from an empty list");
    }
    return list[detail::RandomIndex(list.size())];
}

// Removes and returns a random element.
template <class T>
T GetRandomAndRemove(std::vector<T>& list) {
    detail::RequireNotEmpty(list.size());
    const std::size_t i = detail::RandomIndex(list.size());
    T value = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return value;
}

template <class T>
void RemoveLast(std::vector<T>& list) {
    detail::RequireNotEmpty(list.size());
    list.pop_back();
}

template <class T>
T GetLastAndRemove(std::vector<T>& list) {
    detail::RequireNotEmpty(list.size());
    T value = std::move(list.back());
    list.pop_back();
    return value;
}

// The values in enumeration order copied into a list, then GetRandom of it.
template <class Map>
typename Map::mapped_type GetRandomValue(const Map& dictionary) {
    std::vector<typename Map::mapped_type> values;
    for (const auto& entry : dictionary) {
        values.push_back(entry.second);
    }
    return GetRandom(values);
}

template <class Enum>
requires std::is_enum_v<Enum>
int IntValue(Enum value) {
    return static_cast<int>(value);
}

// probability clamped to [0, 1]: 1 is always true, 0 always false, otherwise true when the engine's
// random value in [0, 1] is at most the probability.
bool GetValueWithProbability(float probability);

}  // namespace DEZoveDaz::Extensions
