/*
 * Lists the deck difficulties together with the text names that stand for them as table keys.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace Zanpo::Sdb {

// The deck difficulty of one game.
enum class GameDifficultyType { VeryEasy = 0, Normal = 1, Hell = 2 };

// The argument only selects the overload; its value is unused.
constexpr std::array<std::pair<GameDifficultyType, std::string_view>, 3> EnumMembers(GameDifficultyType) {
    return {{{GameDifficultyType::VeryEasy, "VeryEasy"},
             {GameDifficultyType::Normal, "Normal"},
             {GameDifficultyType::Hell, "Hell"}}};
}

}  // namespace Zanpo::Sdb
