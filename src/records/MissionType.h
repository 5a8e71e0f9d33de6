/*
 * Pairs each bonus mission, None included, with its name; the array size is written out, so a new
 * mission needs a new row and a larger size.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace Zanpo::Ingame {

// The bonus mission of a game.
enum class MissionType { None = 0, PangPang = 1, JokBo = 2, JustMultiply = 3, EachJokbo = 4 };

constexpr std::array<std::pair<MissionType, std::string_view>, 5> EnumMembers(MissionType) {
    return {{{MissionType::None, "None"},
             {MissionType::PangPang, "PangPang"},
             {MissionType::JokBo, "JokBo"},
             {MissionType::JustMultiply, "JustMultiply"},
             {MissionType::EachJokbo, "EachJokbo"}}};
}

}  // namespace Zanpo::Ingame
