/*
 * Reads the game's tuning table from JSON and answers questions about it: which stake grade fits
 * an amount of money, how hard the next deck is, and several draws by weight. LoadSdb checks the
 * data while filling a new GameSetting and throws SdbFieldError with the field's path at the first
 * broken rule. The lookups lean on those checks, for example on grade keys running from 0 without
 * gaps. They change nothing in the table and take their random numbers from EngineRandom.
 */
#include "playerdata/GameSetting.h"

#include <algorithm>
#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/staticdata/SdbRead.h"

namespace Zanpo::Sdb {
namespace {

using Data::Money;
using DEZoveDaz::NewSdb::SdbArray;
using DEZoveDaz::NewSdb::SdbFieldError;
using DEZoveDaz::NewSdb::SdbObject;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Zanpo::Ingame::AIDifficulty;
using Zanpo::Ingame::MissionType;
namespace Read = DEZoveDaz::NewSdb::Read;

// Compares the whole name exactly, so renaming a grade in the table would switch off the rules
// that list it; LoadSdb therefore insists on those names.
bool IsGrade(const BettingInfo& info, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), info.gradeName) != names.end();
}

// ---- reading the table ----

constexpr auto ReadMoney = Read::Money<Money>;

// {"x", "y"} with x not above y; `number` reads one of them (SdbObject::Int or SdbObject::Float).
template <class Range, class Number>
Range ReadRange(const nlohmann::json& json, const std::string& path,
                Number (SdbObject::*number)(std::string_view)) {
    SdbObject obj(json, path);
    const Range r{(obj.*number)("x"), (obj.*number)("y")};
    obj.Finish();
    // Equal ends are allowed: 3 and 3 is a range of one value, while 4 and 3 is refused.
    if (r.x > r.y)
        throw SdbFieldError(path, "x must not be above y");
    return r;
}

IntRange ReadIntRange(const nlohmann::json& json, const std::string& path) {
    return ReadRange<IntRange>(json, path, &SdbObject::Int);
}

FloatRange ReadFloatRange(const nlohmann::json& json, const std::string& path) {
    return ReadRange<FloatRange>(json, path, &SdbObject::Float);
}

// A map keyed by enumeration names, with non-negative whole weights.
template <class E>
std::map<E, int> ReadWeights(const nlohmann::json& json, const std::string& path) {
    const std::map<E, int> out = Read::Map<E, int>(
        json, path, EnumMembers(E{}), {}, [](const nlohmann::json& value, const std::string& field) {
            const int weight = DEZoveDaz::NewSdb::SdbInt(value, field);
            if (weight < 0)
                throw SdbFieldError(field, "must not be negative");
            return weight;
        });
    // Summed in long long because int weights can overflow together: two weights of 2000000000
    // make 4000000000. An empty map or one with only zeros is refused, since nothing could be
    // drawn from it.
    long long total = 0;
    for (const auto& [key, weight] : out)
        total += weight;
    if (total <= 0)
        throw SdbFieldError(path, "weights must have a positive sum");
    return out;
}

// The same rules as ReadWeights for a plain list, where the error path carries the index of the
// negative entry.
void CheckWeights(const std::vector<int>& weights, const std::string& path) {
    long long total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0)
            throw SdbFieldError(Read::Index(path, i), "must not be negative");
        total += weights[i];
    }
    if (total <= 0)
        throw SdbFieldError(path, "weights must have a positive sum");
}

std::shared_ptr<BettingInfo> ReadGrade(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    auto info = std::make_shared<BettingInfo>();
    info->gradeName = obj.String("gradeName");
    info->minMoney = ReadMoney(obj.At("minMoney"), obj.FieldPath("minMoney"));
    info->maxMoney = ReadMoney(obj.At("maxMoney"), obj.FieldPath("maxMoney"));
    info->bettingMoney = ReadMoney(obj.At("bettingMoney"), obj.FieldPath("bettingMoney"));
    info->coinEventPercent = obj.Int("coinEventPercent");
    info->insuranceMoney = ReadMoney(obj.At("insuranceMoney"), obj.FieldPath("insuranceMoney"));
    info->aiDifficultyDic =
        ReadWeights<AIDifficulty>(obj.At("aiDifficultyDic"), obj.FieldPath("aiDifficultyDic"));
    obj.Finish();
    if (info->gradeName.empty())
        throw SdbFieldError(path + ".gradeName", "must not be empty");
    // Equal limits are refused as well, so a grade always spans some amount of money.
    if (info->minMoney >= info->maxMoney)
        throw SdbFieldError(path + ".maxMoney", "must be above minMoney");
    if (info->bettingMoney.IsZero())
        throw SdbFieldError(path + ".bettingMoney", "must be above zero");
    if (info->coinEventPercent < 0)
        throw SdbFieldError(path + ".coinEventPercent", "must not be negative");
    return info;
}

}  // namespace

// Fills a fresh object and returns it only after the last check. An exception on the way discards
// it, so no caller sees a half-read table.
std::shared_ptr<GameSetting> GameSetting::LoadSdb(SdbObject& t) {
    auto s = std::make_shared<GameSetting>();

    // Stake grades: entries {"key": k, "value": {...}} with keys 0..n-1 in order.
    const std::string gradesPath = t.FieldPath("zanpoBettingDictionary");
    const auto& grades = SdbArray(t.At("zanpoBettingDictionary"), gradesPath);
    if (grades.empty())
        throw SdbFieldError(gradesPath, "must hold at least one grade");
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const std::string path = Read::Index(gradesPath, i);
        SdbObject entry(grades[i], path);
        const int key = entry.Int("key");
        // GetBettingInfoByIndex looks up keys from 0 to size - 1 with at(), so a gap would make it
        // throw. Comparing with the position also refuses duplicates: a second key 0 at position 1
        // fails here.
        if (key != static_cast<int>(i))
            throw SdbFieldError(path + ".key",
                                "must be " + std::to_string(i) + ": grades are keyed 0..n-1 in order");
        s->zanpoBettingDictionary[key] = ReadGrade(entry.At("value"), path + ".value");
        entry.Finish();
        // GetBettingInfoByYourMoney stops at the first grade whose maxMoney is above the money. A
        // grade that did not raise the limit could never be chosen: with limits 100 and 100, money
        // 99 stops at the first and money 100 passes both.
        if (i > 0 &&
            !(s->zanpoBettingDictionary[key - 1]->maxMoney < s->zanpoBettingDictionary[key]->maxMoney)) {
            throw SdbFieldError(path + ".value.maxMoney", "must be above the previous grade's maxMoney");
        }
    }
    // Dereferencing both ends is valid because an empty list was refused above; the map sorts by
    // key, so these are the lowest and highest grades.
    const auto& first = *s->zanpoBettingDictionary.begin()->second;
    const auto& last = *s->zanpoBettingDictionary.rbegin()->second;
    if (first.gradeName != "하수")
        throw SdbFieldError(gradesPath + "[0].value.gradeName", "the lowest grade must be 하수");
    if (last.gradeName != "초월신") {
        throw SdbFieldError(Read::Index(gradesPath, grades.size() - 1) + ".value.gradeName",
                            "the highest grade must be 초월신");
    }
    // GetDifficulty tests for these names, and a missing one would silently disable its rule. The
    // sixth name it uses, 초월신, is already checked as the highest grade.
    for (std::string_view name : {"제왕", "패왕", "신1", "신2", "신3"}) {
        const bool found = std::any_of(s->zanpoBettingDictionary.begin(), s->zanpoBettingDictionary.end(),
                                       [&](const auto& g) { return g.second->gradeName == name; });
        if (!found)
            throw SdbFieldError(gradesPath, "a grade named " + std::string(name) + " is needed by the rules");
    }

    s->zanpoMissionFrequencyDictionary = ReadWeights<MissionType>(
        t.At("zanpoMissionFrequencyDictionary"), t.FieldPath("zanpoMissionFrequencyDictionary"));

    // GetDifficulty reads the Hell and VeryEasy entries with at(), which throws when the key is
    // missing, so these two are named here.
    s->zanpoDifficultyDictionary = Read::Map<GameDifficultyType, DifficultySetting>(
        t.At("zanpoDifficultyDictionary"), t.FieldPath("zanpoDifficultyDictionary"),
        EnumMembers(GameDifficultyType{}), {GameDifficultyType::VeryEasy, GameDifficultyType::Hell},
        [](const nlohmann::json& value, const std::string& path) {
            SdbObject d(value, path);
            DifficultySetting setting;
            setting.isWinStreak = d.Bool("isWinStreak");
            setting.randomStreakMinMax =
                ReadIntRange(d.At("randomStreakMinMax"), d.FieldPath("randomStreakMinMax"));
            d.Finish();
            if (setting.randomStreakMinMax.x < 0)
                throw SdbFieldError(path + ".randomStreakMinMax.x", "must not be negative");
            return setting;
        });

    const std::string delayPath = t.FieldPath("zanpoUserEnterDelayArr");
    const auto& delays = SdbArray(t.At("zanpoUserEnterDelayArr"), delayPath);
    if (delays.empty())
        throw SdbFieldError(delayPath, "must hold at least one entry");
    std::vector<int> frequencies;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        const std::string path = Read::Index(delayPath, i);
        SdbObject d(delays[i], path);
        EnterDelayData e;
        e.frequency = d.Int("frequency");
        e.randomRangeSec = ReadFloatRange(d.At("randomRangeSec"), d.FieldPath("randomRangeSec"));
        d.Finish();
        if (e.randomRangeSec.x < 0)
            throw SdbFieldError(path + ".randomRangeSec.x", "must not be negative");
        frequencies.push_back(e.frequency);
        s->zanpoUserEnterDelayArr.push_back(e);
    }
    // Checked in a loop of its own, so a bad time range in any entry is reported before a negative
    // frequency. Unlike the other weights, a sum of zero is accepted: GetRandomEnterDelayData then
    // picks evenly.
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (frequencies[i] < 0)
            throw SdbFieldError(Read::Index(delayPath, i) + ".frequency", "must not be negative");
    }

    // The index is the multiplier itself: {0, 0, 5, 3} gives multiplier 2 the weight 5 and
    // multiplier 3 the weight 3.
    s->missionMultiplyFrequencyArr = t.IntArray("missionMultiplyFrequencyArr");
    CheckWeights(s->missionMultiplyFrequencyArr, t.FieldPath("missionMultiplyFrequencyArr"));
    {
        // The missions ask for multipliers 2..9.
        long long inRange = 0;
        // A positive sum over the whole list is not enough: {7, 4} passes CheckWeights but holds
        // nothing from 2 upwards. The size test allows lists with fewer than ten entries.
        for (int i = 2; i <= 9 && i < static_cast<int>(s->missionMultiplyFrequencyArr.size()); ++i) {
            inRange += s->missionMultiplyFrequencyArr[static_cast<std::size_t>(i)];
        }
        if (inRange <= 0)
            throw SdbFieldError(t.FieldPath("missionMultiplyFrequencyArr"),
                                "needs a weight for a multiplier from 2 to 9");
    }

    // The index is the length of a losing streak, and GetAiOutLoseStreakPercent uses the last
    // entry for longer ones.
    s->aiOutProbabilityWithWinLose = t.IntArray("aiOutProbabilityWithWinLose");
    if (s->aiOutProbabilityWithWinLose.empty()) {
        throw SdbFieldError(t.FieldPath("aiOutProbabilityWithWinLose"), "must hold at least one entry");
    }
    for (std::size_t i = 0; i < s->aiOutProbabilityWithWinLose.size(); ++i) {
        const int p = s->aiOutProbabilityWithWinLose[i];
        if (p < 0 || p > 100) {
            throw SdbFieldError(Read::Index(t.FieldPath("aiOutProbabilityWithWinLose"), i),
                                "must be a percent, 0..100");
        }
    }

    s->aiMatchCountMinMax = ReadIntRange(t.At("aiMatchCountMinMax"), t.FieldPath("aiMatchCountMinMax"));
    // Checking x is enough, since ReadIntRange has made sure that y is not below it.
    if (s->aiMatchCountMinMax.x < 1)
        throw SdbFieldError(t.FieldPath("aiMatchCountMinMax") + ".x", "must be at least 1");
    auto positive = [&](std::string_view name, double v) {
        // Written as a negated test so that NaN, which compares false with everything, is refused
        // too.
        if (!(v > 0))
            throw SdbFieldError(t.FieldPath(name), "must be above 0");
    };
    s->waitUserMaxSeconds = t.Float("waitUserMaxSeconds");
    positive("waitUserMaxSeconds", s->waitUserMaxSeconds);
    s->turnBySeconds = t.Int("turnBySeconds");
    positive("turnBySeconds", s->turnBySeconds);
    s->autoPlayTimeScale = t.Float("autoPlayTimeScale");
    positive("autoPlayTimeScale", s->autoPlayTimeScale);
    s->popupWaitMaxSec = t.Float("popupWaitMaxSec");
    positive("popupWaitMaxSec", s->popupWaitMaxSec);
    s->getWinLightningCount = t.Int("getWinLightningCount");
    // Zero is allowed here, unlike for the values passed to positive().
    if (s->getWinLightningCount < 0)
        throw SdbFieldError(t.FieldPath("getWinLightningCount"), "must not be negative");
    s->bigWinMinScore = t.Int("bigWinMinScore");
    positive("bigWinMinScore", s->bigWinMinScore);
    return s;
}

void GameSetting::RegisterSdbType() {
    DEZoveDaz::NewSdb::SdbManager::RegisterTableType<GameSetting>(&GameSetting::LoadSdb);
}

// ---- lookups ----

std::shared_ptr<BettingInfo> GameSetting::GetBettingInfoByYourMoney(const Data::Money& money,
                                                                    int& bettingIndex) const {
    // Counts the grades whose maxMoney the money has reached. With limits 100, 500 and 1000, money
    // 50 gives index 0, and money 100 already gives index 1 because the limit belongs to the next
    // grade. minMoney plays no part.
    bettingIndex = 0;
    for (const auto& [key, info] : zanpoBettingDictionary) {
        if (money >= info->maxMoney) {
            ++bettingIndex;
            continue;
        }
        return info;
    }
    // Reached when the money is at or above the top limit, where the highest grade still applies,
    // or when the table is empty, where the result is null.
    const auto last = zanpoBettingDictionary.find(static_cast<int>(zanpoBettingDictionary.size()) - 1);
    return last == zanpoBettingDictionary.end() ? nullptr : last->second;
}

// Compares pointers, not contents: an equal grade from another loaded table, or a copy, gives -1.
int GameSetting::GetBettingInfoIndex(const std::shared_ptr<BettingInfo>& bettingInfo) const {
    int index = 0;
    for (const auto& [key, info] : zanpoBettingDictionary) {
        if (info == bettingInfo)
            return index;
        ++index;
    }
    return -1;
}

std::shared_ptr<BettingInfo> GameSetting::GetBettingInfoByIndex(int index) const {
    if (zanpoBettingDictionary.empty())
        return nullptr;
    const int last = static_cast<int>(zanpoBettingDictionary.size()) - 1;
    // In a table of seven grades, index 9 becomes 6 and index -1 becomes 0, each with a warning.
    // The lookup below then always finds its key, as LoadSdb enforces keys without gaps.
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index) {
        Log::Warning("Stake grade index " + std::to_string(index) + " is outside the table (0.." +
                     std::to_string(last) + "); grade " + std::to_string(clamped) + " is used");
    }
    return zanpoBettingDictionary.at(clamped);
}

GameDifficultyType GameSetting::GetDifficulty(bool isWinStreak, int streakCount,
                                              const BettingInfo& curBettingInfo,
                                              GameDifficultyType prevGameDifficultyType) const {
    // Any game that was not Normal is followed by a Normal one, so Hell or VeryEasy never comes
    // twice in a row, whatever the streak.
    if (prevGameDifficultyType != GameDifficultyType::Normal) {
        Log::Debug("[DIFF] PREV NOT NORMAL!");
        return GameDifficultyType::Normal;
    }
    if (isWinStreak) {
        const IntRange r = zanpoDifficultyDictionary.at(GameDifficultyType::Hell).randomStreakMinMax;
        // The range splits streaks in three. With x = 3 and y = 5, a streak of 2 stays Normal, 6
        // is Hell for sure, and 3 to 5 go on to the grade test and the draw.
        if (streakCount < r.x)
            return GameDifficultyType::Normal;
        if (streakCount > r.y)
            return GameDifficultyType::Hell;
        Log::Debug("[DIFF] WIN STREAK!");
        // Inside the range these grades get Hell without a draw.
        if (IsGrade(curBettingInfo, {"패왕", "신1", "신2", "신3", "초월신"}))
            return GameDifficultyType::Hell;
        // The draw gives 0, 1 or 2, so Hell comes up two times in three.
        return EngineRandom::Range(0, 3) >= 1 ? GameDifficultyType::Hell : GameDifficultyType::Normal;
    }
    // These grades never get VeryEasy after losses. 제왕 is in this list but not in the one above,
    // so it still draws for Hell on a winning streak.
    if (IsGrade(curBettingInfo, {"제왕", "패왕", "신1", "신2", "신3", "초월신"}))
        return GameDifficultyType::Normal;
    const IntRange r = zanpoDifficultyDictionary.at(GameDifficultyType::VeryEasy).randomStreakMinMax;
    if (streakCount < r.x)
        return GameDifficultyType::Normal;
    if (streakCount > r.y)
        return GameDifficultyType::VeryEasy;
    Log::Debug("[DIFF] LOSE STREAK!");
    // The odds match the winning side: 0 gives Normal, 1 and 2 give VeryEasy.
    return EngineRandom::Range(0, 3) == 0 ? GameDifficultyType::Normal : GameDifficultyType::VeryEasy;
}

std::pair<float, float> GameSetting::GetRandomEnterDelayData(int gameTotalCount) const {
    long long total = 0;
    for (const auto& e : zanpoUserEnterDelayArr)
        total += e.frequency;
    // The sum is capped one below INT32_MAX so that adding 1 cannot overflow. The draw comes
    // before the early returns, so those calls use up a random number too.
    const int r = EngineRandom::Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX - 1)) + 1);
    if (zanpoUserEnterDelayArr.empty())
        return {0.0f, 0.0f};
    auto range = [](const EnterDelayData& e) {
        return std::make_pair(e.randomRangeSec.x, e.randomRangeSec.y);
    };
    // The first three games, counts 0 to 2, use the first entry whatever its frequency.
    if (gameTotalCount < 3)
        return range(zanpoUserEnterDelayArr.front());
    long long running = 0;
    // With frequencies 5 and 3, r from 0 to 4 picks the first entry and 5 to 7 the second.
    for (const auto& e : zanpoUserEnterDelayArr) {
        running += e.frequency;
        if (r < running)
            return range(e);
    }
    // Reached when r equals the total, 8 in that example, or when all frequencies are zero; every
    // entry is then equally likely.
    return range(zanpoUserEnterDelayArr[static_cast<std::size_t>(
        EngineRandom::Range(0, static_cast<int>(zanpoUserEnterDelayArr.size())))]);
}

int GameSetting::GetMissionMultiply(int minMultiply, int maxMultiply) const {
    // The same draw as picking from a list that holds each value as often as its weight.
    long long total = 0;
    const int size = static_cast<int>(missionMultiplyFrequencyArr.size());
    // The lower bound is raised to 0 and the upper one stops at the list's end, so callers may ask
    // for multipliers the list does not cover.
    for (int i = std::max(minMultiply, 0); i <= maxMultiply && i < size; ++i) {
        total += std::max(missionMultiplyFrequencyArr[static_cast<std::size_t>(i)], 0);
    }
    if (total <= 0) {
        Log::Warning("No mission multiplier from " + std::to_string(minMultiply) + " to " +
                     std::to_string(maxMultiply) + " has a weight; " + std::to_string(minMultiply) +
                     " is used");
        return minMultiply;
    }
    // The total is capped to fit the int parameter; the draw runs from 0 to one below it.
    long long pick = EngineRandom::Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
    for (int i = std::max(minMultiply, 0); i <= maxMultiply && i < size; ++i) {
        // Each weight takes its share off the pick. With weights 5 for multiplier 2 and 3 for
        // multiplier 3, pick 4 drops to -1 and returns 2, while pick 6 drops to 1, then to -2, and
        // returns 3.
        pick -= std::max(missionMultiplyFrequencyArr[static_cast<std::size_t>(i)], 0);
        if (pick < 0)
            return i;
    }
    // The loop has returned by now, because the pick starts below the total and the whole total is
    // subtracted. This line only gives the function an end.
    return maxMultiply;
}

// Players who are not on a losing streak get 0 percent.
int GameSetting::GetAiOutLoseStreakPercent(const Data::WinLose& winLose) const {
    if (winLose.streakType != Data::StreakType::LoseStreak || aiOutProbabilityWithWinLose.empty())
        return 0;
    const int last = static_cast<int>(aiOutProbabilityWithWinLose.size()) - 1;
    // With {0, 10, 30}, a streak of 1 gives 10, and streaks of 2 or more give 30.
    return aiOutProbabilityWithWinLose[static_cast<std::size_t>(std::clamp(winLose.streakCount, 0, last))];
}

}  // namespace Zanpo::Sdb
