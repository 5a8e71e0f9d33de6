#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "records/BettingInfo.h"
#include "records/EnumNames.h"
#include "records/GameDifficultyType.h"
#include "records/MissionType.h"
#include "records/WinLose.h"

namespace DEZoveDaz::NewSdb {
class SdbObject;
}

namespace Zanpo::Sdb {

struct IntRange {
    int x = 0;  // lowest
    int y = 0;  // highest
};

struct FloatRange {
    float x = 0;
    float y = 0;
};

// The streak range in which a special deck may be dealt.
class DifficultySetting {
public:
    bool isWinStreak = false;
    IntRange randomStreakMinMax;
};

// A weighted choice of how long a new opponent takes to arrive.
class EnterDelayData {
public:
    int frequency = 0;
    FloatRange randomRangeSec;
};

// The card game's rules table, "Sdb/Common/GameSetting.json". The values are authored data (see
// docs/rules-table.md); the table is checked when it loads, so every lookup below may rely on: grades
// keyed 0..n-1 in ascending order of money, every range ordered, weights non-negative with a positive
// sum, the VeryEasy and Hell streak ranges present, and the grade names the rules test.
class GameSetting {
public:
    static constexpr std::string_view kSdbTypeName = "GameSetting";
    static constexpr std::string_view kSdbFullName = "Zanpo::Sdb::GameSetting";

    std::map<int, std::shared_ptr<BettingInfo>> zanpoBettingDictionary;
    std::map<Zanpo::Ingame::MissionType, int> zanpoMissionFrequencyDictionary;
    std::map<GameDifficultyType, DifficultySetting> zanpoDifficultyDictionary;
    std::vector<EnterDelayData> zanpoUserEnterDelayArr;
    std::vector<int> missionMultiplyFrequencyArr;
    std::vector<int> aiOutProbabilityWithWinLose;
    IntRange aiMatchCountMinMax;
    float waitUserMaxSeconds = 0;
    int turnBySeconds = 0;
    float autoPlayTimeScale = 1;
    float popupWaitMaxSec = 0;
    int getWinLightningCount = 0;
    int bigWinMinScore = 0;

    // The grade of a bankroll: the first whose maxMoney is above it, with its index; above every grade,
    // the last grade with bettingIndex one past the last index.
    std::shared_ptr<BettingInfo> GetBettingInfoByYourMoney(const Data::Money& money, int& bettingIndex) const;
    // The grade's position in table order (the same object), -1 when it is not in the table.
    int GetBettingInfoIndex(const std::shared_ptr<BettingInfo>& bettingInfo) const;
    // The grade at an index read from a save or a remote value: an index outside the table is clamped
    // into it, with a warning.
    std::shared_ptr<BettingInfo> GetBettingInfoByIndex(int index) const;
    // The deck difficulty proposed for the next game.
    GameDifficultyType GetDifficulty(bool isWinStreak, int streakCount, const BettingInfo& curBettingInfo,
                                     GameDifficultyType prevGameDifficultyType) const;
    // The arrival delay range (seconds) of a new opponent.
    std::pair<float, float> GetRandomEnterDelayData(int gameTotalCount) const;
    // A mission multiplier from minMultiply to maxMultiply drawn by the table's weights; minMultiply
    // (with a warning) when no value of the range has a weight.
    int GetMissionMultiply(int minMultiply, int maxMultiply) const;
    // Percent chance that an opponent leaves after a game.
    int GetAiOutLoseStreakPercent(const Data::WinLose& winLose) const;

    // Reads and checks the table (the registry's loader).
    static std::shared_ptr<GameSetting> LoadSdb(DEZoveDaz::NewSdb::SdbObject& table);
    // Makes the table type known to SdbManager.
    static void RegisterSdbType();
};

}  // namespace Zanpo::Sdb
