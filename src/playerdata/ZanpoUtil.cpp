/*
 * Draws a computer opponent's bankroll. GetMoneyByGrade first looks at the user's own money: from
 * 200억 up, the bankroll is a random multiple of it and the grade is ignored. Below that the grade
 * name picks a fixed band, the weighted bands of GetMoneyGod4, or GetMoneyNormal, which takes its
 * bounds from the grade table and leaves the draw to GetMoneyRandomRange.
 */
#include "playerdata/ZanpoUtil.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "playerdata/GameSetting.h"

namespace Zanpo::Ingame {
namespace {

using Data::Money;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;

// A uniform whole number of 억 from lowest to highest, both included.
Money RandomEok(int lowest, int highest) {
    // Unit 2 is 억. The engine's upper bound is exclusive for whole numbers, hence the + 1.
    return Money({2}, {EngineRandom::Range(lowest, highest + 1)});
}

std::string Short(const Money& m) {
    return m.GetShortenMoney(true, false);
}

}  // namespace

Money ZanpoUtil::GetMoneyByGrade(const Sdb::BettingInfo& bettingInfo, const Money& userMoney) {
    if (userMoney >= Money({2}, {200})) {
        // Richer users meet relatively poorer opponents: 300억 draws between 210억 and 600억, while
        // 1000억 draws between 400억 and 1500억.
        const bool belowThousandEok = userMoney < Money({2}, {1000});
        const float factor =
            belowThousandEok ? EngineRandom::Range(0.7f, 2.0f) : EngineRandom::Range(0.4f, 1.5f);
        Money bankroll = userMoney * static_cast<double>(factor);
        if (Log::IsWritten(LogLevel::Debug)) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(factor));
            Log::Debug(std::string("200억 이상이다!RanomMul: ") + text + ", 유저머니: " + Short(userMoney) +
                       ", RetMoney: " + Short(bankroll));
        }
        return bankroll;
    }
    if (bettingInfo.gradeName == "초월신")
        return GetMoneyGod4();
    if (bettingInfo.gradeName == "신3")
        return RandomEok(50, 99);
    if (bettingInfo.gradeName == "신2")
        return RandomEok(20, 99);
    return GetMoneyNormal(bettingInfo, userMoney);
}

// One draw from 0 to 100 picks the band by rising cut-offs, giving about 65, 20, 10 and 5 percent.
// A draw of 70 fails the first test and passes the second, so it gives 150억 to 220억. The tests
// must stay in ascending order.
Money ZanpoUtil::GetMoneyGod4() {
    const float r = EngineRandom::Range(0.0f, 100.0f);
    if (r <= 65.0f) {
        Log::Debug("100 ~ 150억");
        return RandomEok(100, 150);
    }
    if (r <= 85.0f) {
        Log::Debug("150 ~ 220억");
        return RandomEok(150, 220);
    }
    if (r <= 95.0f) {
        Log::Debug("220억 ~ 300억");
        return RandomEok(220, 300);
    }
    Log::Debug("300억 ~ 400억");
    return RandomEok(300, 399);
}

Money ZanpoUtil::GetMoneyNormal(const Sdb::BettingInfo& curInfo, const Money&) {
    const float r = EngineRandom::Range(0.0f, 100.0f);
    // About four draws in five stay in the current grade, with the lower bound raised to 10만; the
    // rest try the next grade up.
    if (r <= 80.0f) {
        Log::Debug("[NORMAL] Cur Betting!");
        const Money floor({1}, {10});  // 10만
        return GetMoneyRandomRange(curInfo.minMoney < floor ? floor : curInfo.minMoney, curInfo.maxMoney);
    }
    const Sdb::BettingInfo* used = &curInfo;
    if (auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>()) {
        int key = 0;
        // The grade is matched by name to recover its key. Keys run without gaps in ascending
        // order of money, so key + 1 is the next richer grade; past the last one the lookup fails
        // and the current grade is kept.
        for (const auto& [k, info] : setting->zanpoBettingDictionary) {
            if (info && info->gradeName == curInfo.gradeName) {
                key = k;
                break;
            }
        }
        const auto next = setting->zanpoBettingDictionary.find(key + 1);
        if (next != setting->zanpoBettingDictionary.end() && next->second) {
            used = next->second.get();
            Log::Debug("[NORMAL] Add Betting!, name: " + used->gradeName);
        }
    } else {
        Log::Error("GameSetting is not loaded: the opponent's bankroll stays within the current grade");
    }
    return GetMoneyRandomRange(used->minMoney, used->maxMoney);
}

Money ZanpoUtil::GetMoneyRandomRange(const Money& minMoney, const Money& maxMoney) {
    Money result = minMoney;
    // Bounds in the wrong order give the minimum; this can happen when GetMoneyNormal raises the
    // lower bound above the grade's maximum.
    if (minMoney > maxMoney)
        return result;
    const Money::GroupArrays low = minMoney.GetUnitAndMoneyArr();
    const Money::GroupArrays high = maxMoney.GetUnitAndMoneyArr();
    // Groups are paired by position, so both amounts need the same number of them; otherwise the
    // minimum is returned.
    if (low.second.size() != high.second.size()) {
        Log::Error("현재 이 기능을지원x.. ");
        return result;
    }
    std::vector<int> groups = low.second;
    if (groups.empty())
        return result;
    const std::size_t top = groups.size() - 1;
    const int lowTop = low.second[top];
    const int highTop = high.second[top];
    if (lowTop != highTop)
        groups[top] = EngineRandom::Range(lowTop, highTop + 1);
    // The exclusive upper bound makes each of these groups 0 to 9998.
    for (std::size_t i = 1; i < top; ++i)
        groups[i] = EngineRandom::Range(0, 9999);
    // The cast drops the fraction, leaving whole thousands: 7345 becomes 7.345, then 7, then 7000.
    groups[0] = static_cast<int>(static_cast<double>(EngineRandom::Range(0, 9999)) * 0.001) * 1000;
    return Money(low.first, groups);
}

}  // namespace Zanpo::Ingame
