#pragma once

#include <string>

namespace DEZoveDaz::NewSdb {

// A sprite is named by its resource path under assets/, without the extension
// ("Sprites/Cards/card_00_0"); the views load it.
using SpriteName = std::string;

// A colour with components from 0 to 1.
struct ResourceColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const ResourceColor&) const = default;
};

// A 2D vector of a table (world units on a map, canvas units in a list).
struct SdbVector2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const SdbVector2&) const = default;
};

}  // namespace DEZoveDaz::NewSdb
