/*
 * Counts wins and losses, tracks the run of equal results and formats the record with its win
 * rate.
 */
#include "records/WinLose.h"

#include <cstdio>

namespace Data {

void WinLose::AddWin() {
    // Must read streakType before the next line overwrites it: a win after three losses starts
    // again at 1, a win after three wins gives 4.
    streakCount = streakType == StreakType::WinStreak ? streakCount + 1 : 1;
    streakType = StreakType::WinStreak;
    ++winCount;
}

void WinLose::AddLose() {
    streakCount = streakType == StreakType::LoseStreak ? streakCount + 1 : 1;
    streakType = StreakType::LoseStreak;
    ++loseCount;
}

void WinLose::ResetAll(int win, int lose) {
    winCount = win;
    loseCount = lose;
    streakType = StreakType::None;
    streakCount = 0;
}

float WinLose::GetWinRate() const {
    const long long total = static_cast<long long>(winCount) + loseCount;
    // Without any game the rate is 0, which avoids a division by zero.
    if (total == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(winCount) / static_cast<double>(total) * 100.0);
}

std::string WinLose::ToString() const {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(GetWinRate()));
    return std::to_string(winCount) + "승 " + std::to_string(loseCount) + "패 (" + rate + "%)";
}

}  // namespace Data
