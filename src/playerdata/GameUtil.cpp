/*
 * Works out what a finished game pays, books it in the player's daily loss ledger, credits
 * lightning and builds the seat records, with a few text and scroll helpers at the end.
 * GetMatchMoneyAndAddBanMoneyIfUserLose leads the settlement: it limits the amount to what both
 * sides own, clears a past day's ledger, lets ClampMoneyMaxUserLimit trim the part of a loss to
 * book, and saves. The functions that fetch the held UserData share one record, so a change made
 * by one is seen by the next.
 */
#include "playerdata/GameUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "playerdata/UserData.h"
#include "playerdata/ZanpoUtil.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::Util::GameUtil {
namespace {

using Data::Money;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;

// A 32-bit product that stops at the largest value instead of wrapping.
int Times(int a, int b) {
    // Widening one operand first makes the multiplication 64-bit, which holds the product of two
    // ints; the clamp then makes the narrowing cast lossless.
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(std::clamp<std::int64_t>(p, INT_MIN, INT_MAX));
}

std::string Short(const Money& m) {
    return m.GetShortenMoney(true, false);
}

// A bankroll below zero owns nothing.
Money Owned(const Money& m) {
    return m < Money() ? Money() : m;
}

}  // namespace

Money GetTotalMoney(const Zanpo::UI::Popup::ResultData& result, int& totalScore, int& totalMultiply,
                    const Zanpo::Sdb::BettingInfo& bettingInfo) {
    // The cap below applies to the money alone, so totalScore and totalMultiply may describe more
    // than is paid.
    totalScore = ScorePostProcessing(result, totalMultiply);
    Money money = bettingInfo.bettingMoney * totalScore;
    if (money > Zanpo::ZanpoGlobalValue::getMaxMoney)
        return Zanpo::ZanpoGlobalValue::getMaxMoney;
    return money;
}

// The product is returned as it is, without the cap that GetTotalMoney applies.
Money GetFirstPpukMoney(const Money& bettingMoney) {
    return bettingMoney * 7;
}

Money ClampMoneyMaxUserLimit(const Money& retMoney, const Money& loseMaxMoney) {
    auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData)
        return retMoney;
    // A copy takes the trial sum, so the ledger itself is unchanged here; the caller adds the
    // returned part.
    Money booked = userData->curTodayLoseMoney;
    booked.AddMoney(retMoney, false);
    if (booked <= loseMaxMoney)
        return retMoney;
    // Only the room left is returned: with a limit of 350억 and 340억 already booked, a loss of 20억
    // would reach 360억, so 10억 comes back.
    Money rest = loseMaxMoney;
    rest.SubMoney(userData->curTodayLoseMoney);
    if (Log::IsWritten(LogLevel::Debug)) {
        Log::Debug("[RX] RET MONEY : " + Short(rest) + ", copyTodayLoseMoney: " + Short(booked));
    }
    return rest;
}

Money GetMatchMoneyAndAddBanMoneyIfUserLose(bool isUserLose, const Money& winnerMoney,
                                            const Money& loserMoney, const Money& totalMoney) {
    // The least of the three; a side can never pay or be owed more than it owns.
    Money amount = Owned(totalMoney);
    if (Owned(winnerMoney) < amount)
        amount = Owned(winnerMoney);
    if (Owned(loserMoney) < amount)
        amount = Owned(loserMoney);
    amount = Money(amount.GetUnitAndMoneyArr());

    auto userData = GameDataManager2::GetData<Data::UserData>();
    // Without a record the amount is still returned, but nothing is booked or saved.
    if (!userData) {
        Log::Error("No player record is held: the result is not booked in the daily loss ledger");
        return amount;
    }
    const Money limit = isUserLose ? userData->curMaxLimitLoseMoney : Zanpo::ZanpoGlobalValue::limitMoney350;
    const DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
    // The ledger covers one day. It must be cleared before ClampMoneyMaxUserLimit reads it, or an
    // earlier day's losses would use up today's room.
    if (now.DayOfYear() != userData->lastAddedLoseMoneyTime.DayOfYear())
        userData->curTodayLoseMoney.SetAllZero();

    if (isUserLose) {
        // Only the ledger entry is trimmed; the function still returns the whole amount, so the
        // limit does not shrink what the user pays.
        const Money booked = ClampMoneyMaxUserLimit(amount, limit);
        userData->curTodayLoseMoney.AddMoney(booked, false);
        userData->lastAddedLoseMoneyTime = now;
        Log::Debug("AAA: " + Short(userData->curTodayLoseMoney));
        // Trimming lets a loss bring the ledger exactly to the limit, so equality has to start the
        // ban.
        if (userData->curTodayLoseMoney >= limit) {
            Log::Debug("BANN!!!!");
            const DateTime sixHoursOn = now.AddHours(Zanpo::ZanpoGlobalValue::addMaxMoneyLimitHour);
            DateTime end = sixHoursOn;
            // An end that still falls on today's date is moved to the next midnight, so the ban
            // does not finish on the day it began; one already past midnight stays.
            if (sixHoursOn.Date() == now.Date()) {
                end = now.Date().AddDays(1);
                Log::Debug("NEXT DAY!!!!!: " + end.ToString());
            }
            userData->curEndMaxLoseMoneyBanTime = end;
            Log::Debug("END BAN TIME: " + end.ToString());
        }
    } else {
        // A win takes its full amount off the ledger, giving back room for later losses that day.
        userData->curTodayLoseMoney.SubMoney(amount);
        userData->lastAddedLoseMoneyTime = now;
    }
    Log::Debug("userData.curTodayLoseMoney: " + Short(userData->curTodayLoseMoney));
    GameDataManager2::SaveData<Data::UserData>(true);
    return Money(amount.GetUnitAndMoneyArr());
}

LightningAreaData AddAndGetLightningCountWithScale(int baseLightningCount) {
    LightningAreaData award;
    award.basicLightningCount = baseLightningCount;
    award.scaledLightningCount = baseLightningCount;
    auto userData = GameDataManager2::GetData<Data::UserData>();
    // With no record the award still reports the base count, but nothing is credited.
    if (!userData)
        return award;
    auto credit = [&](int count) {
        const std::int64_t sum = static_cast<std::int64_t>(userData->lightning.val) + count;
        userData->lightning.val = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    };
    auto& boost = userData->lightningBoostData;
    if (!boost) {
        credit(baseLightningCount);
    } else if (boost->curMatchCount < boost->maxMatchCount) {
        // The win is counted before it is paid, so the last allowed one is still scaled: at 1 of 2
        // matches with scale 3, a base of 5 credits 15, reports match 2 of 2 and then ends the
        // boost. The award copies its figures first because the reset destroys them.
        boost->curMatchCount += 1;
        award.isBoost = true;
        award.curMatchCount = boost->curMatchCount;
        award.maxMatchCount = boost->maxMatchCount;
        award.lightningScale = boost->lightningScale;
        // A scale below 1 counts as 1, so a boost cannot reduce the award.
        award.scaledLightningCount = Times(baseLightningCount, std::max(1, boost->lightningScale));
        credit(award.scaledLightningCount);
        if (boost->curMatchCount >= boost->maxMatchCount)
            boost.reset();
    } else {
        // A boost stored with its matches already used up is dropped, and this win pays the plain
        // count.
        boost.reset();
        credit(baseLightningCount);
    }
    return award;
}

Zanpo::Ingame::Client::UserInformation GenerateNewAI(const Zanpo::Sdb::BettingInfo& bettingInfo,
                                                     const Money& userMoney, const Data::UserData& userData,
                                                     std::string name) {
    using Zanpo::Ingame::AIDifficulty;
    using Zanpo::Ingame::ZanpoUtil;
    // The level follows the grade being played; the grade passed in is that one.
    const Zanpo::Sdb::BettingInfo& curInfo =
        Zanpo::ZanpoGlobalValue::curBettingInfo ? *Zanpo::ZanpoGlobalValue::curBettingInfo : bettingInfo;
    AIDifficulty level = curInfo.GetAiDifficulty();

    // The bankroll follows the grade passed in, while the level above follows curBettingInfo when
    // that is set.
    Money bankroll = ZanpoUtil::GetMoneyByGrade(bettingInfo, userMoney);
    // This comes before the Easy test below, so a first match in the 하수 grade also gets the small
    // bankroll.
    if (userData.isFirstAiMatch.val)
        level = AIDifficulty::Easy;
    const Money floor({1}, {10});  // 10만
    if (bankroll < floor)
        bankroll = floor;
    if (level == AIDifficulty::Easy && bettingInfo.gradeName == "하수") {
        Log::Debug("EASY AND 하수!");
        // Replaces the bankroll drawn above. The upper bound is exclusive, giving 10만 to 20만.
        bankroll = Money({1}, {EngineRandom::Range(10, 21)});
    }
    if (!Zanpo::ZanpoGlobalValue::isSelectedAiDifficulty)
        Zanpo::ZanpoGlobalValue::curTestAiDifficulty = level;

    Zanpo::Ingame::Client::UserInformation info;
    info.userName = std::move(name);
    info.userMoney = std::make_shared<Money>(std::move(bankroll));
    info.winLose = std::make_shared<Data::WinLose>();
    return info;
}

Zanpo::Ingame::Client::UserInformation GetUserInfo() {
    Zanpo::Ingame::Client::UserInformation info;
    auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData) {
        Log::Error("No player record is held: the user's seat gets a fresh record");
        return info;
    }
    info.userName = userData->userName.val;
    info.portraitIndex = userData->portraitIndex.val;
    info.userMoney = userData->gameMoney;
    info.winLose = userData->winLose;
    return info;
}

std::string GenerateRandomUserNickname() {
    char text[16];
    std::snprintf(text, sizeof text, "User_%06d", EngineRandom::Range(0, 999999));
    return text;
}

bool IsEnglishOrNumber(std::string_view str) {
    if (str.empty())
        return false;
    // The empty case is handled above because all_of is true for an empty range. Explicit ranges
    // keep the test independent of the locale and reject the bytes of multibyte text such as
    // Hangul.
    return std::all_of(str.begin(), str.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

float GetScrollViewNormalizedPos(int index, float cellSize, float cellMargin, float cellPadding,
                                 double totalSize, float screenSize) {
    const double scrollable = totalSize - static_cast<double>(screenSize);
    if (scrollable == 0.0)
        return 0.0f;
    // Offset that puts the cell's middle at mid-screen. With cell 100, margin 10, padding 20,
    // screen 400, total 1000 and index 3 it is 50 + 330 - 200 + 20 = 200, and 200 / 600 gives
    // about 0.33. The result is not clamped: index 0 gives -130 / 600.
    const float centre =
        cellSize / 2 + (cellSize + cellMargin) * static_cast<float>(index) - screenSize / 2 + cellPadding;
    return static_cast<float>(static_cast<double>(centre) / scrollable);
}

}  // namespace Zanpo::Util::GameUtil
