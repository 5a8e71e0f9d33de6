#pragma once

#include <cstdint>

namespace Zanpo::Ingame::Engine {

// The outcome of a game from the user's side.
enum class GameResultType : std::int32_t {
    Win = 0,
    Lose = 1,
    Draw = 2,
};

inline const char* ToString(GameResultType type) {
    switch (type) {
        case GameResultType::Win:
            return "Win";
        case GameResultType::Lose:
            return "Lose";
        case GameResultType::Draw:
            return "Draw";
    }
    return "Unknown";
}

}  // namespace Zanpo::Ingame::Engine
