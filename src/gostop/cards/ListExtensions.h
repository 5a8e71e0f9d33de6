#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Zanpo::Ingame::Engine {

struct ListExtensions {
    // Exchanges two items of a list; an index outside the list throws std::out_of_range.
    template <typename List>
    static void Swap(List& list, int indexA, int indexB) {
        const int count = static_cast<int>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) {
            throw std::out_of_range("Swap index out of range");
        }
        using std::swap;
        swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }
};

}  // namespace Zanpo::Ingame::Engine
