#pragma once

// Member names of the rules engine's enumerations that the save records and the rules table hold, for
// the save text (found by argument-dependent lookup) and the table reader.

#include <array>
#include <string_view>
#include <utility>

#include "records/GameDifficultyType.h"
#include "records/GameResultType.h"

namespace Zanpo::Sdb {

constexpr std::array<std::pair<GameDifficultyType, std::string_view>, 3> EnumMembers(GameDifficultyType) {
    return {{{GameDifficultyType::VeryEasy, "VeryEasy"},
             {GameDifficultyType::Normal, "Normal"},
             {GameDifficultyType::Hell, "Hell"}}};
}

}  // namespace Zanpo::Sdb

namespace Zanpo::Ingame::Engine {

constexpr std::array<std::pair<GameResultType, std::string_view>, 3> EnumMembers(GameResultType) {
    return {{{GameResultType::Win, "Win"}, {GameResultType::Lose, "Lose"}, {GameResultType::Draw, "Draw"}}};
}

}  // namespace Zanpo::Ingame::Engine
