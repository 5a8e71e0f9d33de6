/*
 * Gives the deck difficulty fixed 32-bit values and a text form; ToString answers a value outside
 * the three with "Unknown" instead of failing.
 */
#pragma once

#include <cstdint>

namespace Zanpo::Sdb {

// The deck difficulty of one game.
enum class GameDifficultyType : std::int32_t {
    VeryEasy = 0,
    Normal = 1,
    Hell = 2,
};

inline const char* ToString(GameDifficultyType type) {
    switch (type) {
        case GameDifficultyType::VeryEasy:
            return "VeryEasy";
        case GameDifficultyType::Normal:
            return "Normal";
        case GameDifficultyType::Hell:
            return "Hell";
    }
    return "Unknown";
}

}  // namespace Zanpo::Sdb
