/*
 * Pairs each opponent level with its name; the enum values also set the order in which maps keyed
 * by level are walked.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace Zanpo::Ingame {

// The opponent level.
enum class AIDifficulty { Easy = 0, Normal = 1, Hard = 2 };

constexpr std::array<std::pair<AIDifficulty, std::string_view>, 3> EnumMembers(AIDifficulty) {
    return {{{AIDifficulty::Easy, "Easy"}, {AIDifficulty::Normal, "Normal"}, {AIDifficulty::Hard, "Hard"}}};
}

}  // namespace Zanpo::Ingame
