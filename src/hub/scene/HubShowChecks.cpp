/*
 * Brings the held save record up to date for the hub: it settles a match left at the table,
 * empties the running loss total when its day or lockout is over, and tells whether an insured
 * player has run out of money. The functions keep no state and call none of each other; they meet
 * only in the records of GameDataManager2, which they change in place and then save. Without the
 * records it needs, a function does nothing or answers false.
 */
#include "hub/scene/HubShowChecks.h"

#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"

namespace Velk::HubShowChecks {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using Zanpo::Ingame::Engine::GameResultType;

void CheckPreviousGameResult(UI::MoneyBarDisplay* bar,
                             const std::function<void(int lightning)>& onLightning) {
    const auto gameData = GameDataManager2::GetData<Data::GameData>();
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!gameData || !userData || !gameData->simulatedResultData)
        return;
    const Zanpo::Ingame::Engine::GameResultData result = *gameData->simulatedResultData;
    Data::Money& money = *userData->gameMoney;
    // An opponent without money moves no money and adds no win or loss, yet the flow still reaches
    // the reset and the saves below, so the result is not met again at the next show.
    if (result.aiMoney.IsZero()) {
        Log::Debug("[RX] AI 머니 없음!: " + result.aiMoney.GetShortenMoney(true, false));
    } else if (result.gameResultType == GameResultType::Lose) {
        // The winner's money is passed first and the loser's second, so this call and the one for
        // a win swap the two; the flag tells that the player lost.
        const Data::Money amount = Zanpo::Util::GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(
            true, result.aiMoney, money, result.matchMoney);
        money.SubMoney(amount);
        // A loss larger than the money held ends at zero, not below: 300 held and a loss of 500
        // leave 0. The clamp has to come before the IsZero test, which then catches this case too.
        if (money.isMinus)
            money.SetAllZero();
        userData->winLose->AddLose();
        if (money.IsZero())
            userData->isShowedRebirthPopup.val = false;
        Log::Info("The game left at the table is settled as a loss of " +
                  amount.GetShortenMoney(true, false));
    } else if (result.gameResultType == GameResultType::Win) {
        const Data::Money amount = Zanpo::Util::GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(
            false, money, result.aiMoney, result.matchMoney);
        money.AddMoney(amount);
        userData->winLose->AddWin();
        const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        // Without the settings table the win still counts and adds zero lightning. The callback
        // takes the count from the record, so it has to follow this call.
        Zanpo::Util::GameUtil::AddAndGetLightningCountWithScale(setting ? setting->getWinLightningCount : 0);
        if (onLightning)
            onLightning(userData->lightning.val);
        Log::Info("The game left at the table is settled as a win of " + amount.GetShortenMoney(true, false));
    }
    // Dropped before the saves, so that the stored GameData no longer carries the result and the
    // same match is not settled twice.
    gameData->simulatedResultData.reset();
    GameDataManager2::SaveData<Data::UserData>(true);
    GameDataManager2::SaveData<Data::GameData>(true);
    if (bar != nullptr)
        bar->UpdateMoney(money, {0.0f, 0.0f}, true, false);
}

void CheckMaxLoseMoney() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData)
        return;
    const DEZoveDaz::Util::DateTime now = WallClock::LocalNow();
    // Compares the day of the last recorded loss with today: a loss on day 41 is forgotten by a
    // check on day 42, whatever the hours.
    if (now.DayOfYear() != userData->lastAddedLoseMoneyTime.DayOfYear()) {
        Log::Debug("AAAA: DAY 차이로 인한 리셋!");
        userData->curTodayLoseMoney.SetAllZero();
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    // Below the limit there is no lockout to end. With a limit of 1000, losses of 400 return here,
    // while losses of exactly 1000 go on to the time check.
    if (userData->curTodayLoseMoney < userData->curMaxLimitLoseMoney) {
        Log::Debug("AAAA: 돈이 더 낮아서 리턴!!");
        return;
    }
    // The lockout is over at its end time itself: with an end at 15:00, a check at 14:59 keeps the
    // losses and one at 15:00 empties them.
    if (!(now < userData->curEndMaxLoseMoneyBanTime)) {
        Log::Debug("AAAA: 한도를 넘기고 밴타임만 초기화 됬다면");
        userData->curTodayLoseMoney.SetAllZero();
        GameDataManager2::SaveData<Data::UserData>(true);
    }
}

bool IsZeroMoneyAndInsuranceMember() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData)
        return false;
    const bool running = !(userData->insuranceData.endInsuranceTime < WallClock::LocalNow());
    if (!running)
        return false;
    if (!userData->gameMoney->IsZero()) {
        Log::Debug("[RX] NOT ALL IN!");
        return false;
    }
    return true;
}

}  // namespace Velk::HubShowChecks
