/*
 * Holds a player's win and loss counts together with the kind and length of the current streak,
 * which AddWin and AddLose update as one step.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Data {

enum class StreakType { None = 0, WinStreak = 1, LoseStreak = 2 };

constexpr std::array<std::pair<StreakType, std::string_view>, 3> EnumMembers(StreakType) {
    return {{{StreakType::None, "None"},
             {StreakType::WinStreak, "WinStreak"},
             {StreakType::LoseStreak, "LoseStreak"}}};
}

// Wins, losses and the current streak of a player.
class WinLose {
public:
    int winCount = 0;
    int loseCount = 0;
    StreakType streakType = StreakType::None;
    // 0 while there is no streak; the first result, or one that breaks a streak, sets it to 1.
    int streakCount = 0;

    void AddWin();
    void AddLose();
    void ResetAll(int win, int lose);
    int GetTotalMatch() const { return winCount + loseCount; }
    float GetWinRate() const;
    // "3승 1패 (75.0%)"
    std::string ToString() const;

    // Self is deduced, so one field list serves both const and changeable records.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("winCount", self.winCount);
        v("loseCount", self.loseCount);
        v("streakType", self.streakType);
        v("streakCount", self.streakCount);
    }
};

}  // namespace Data
