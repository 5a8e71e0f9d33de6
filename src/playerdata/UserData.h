/*
 * Defines the player's save record: fields with their new-player defaults, and one template that
 * presents them by name to a visitor. The constructor fills what a default initialiser here does
 * not, namely the money, the win/lose object, the loss limit and the dates. Game code changes the
 * fields in place through the held record. The loss ledger fields work as a group and should be
 * changed together.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "foundation/save/IDataBase.h"
#include "foundation/save/SaveType.h"
#include "playerdata/MessageInfo.h"
#include "playerdata/UserDataRecords.h"
#include "records/EnumNames.h"
#include "records/GameDifficultyType.h"
#include "records/Money.h"
#include "records/WinLose.h"

namespace Data {

using DEZoveDaz::Data::SaveType;

// The player's whole saved state, stored under "UserData" and carried by the cloud copy. Every date a
// fresh record holds is the wall clock's now at construction. gameMoney and winLose are shared with
// the user's seat at the card table, so a settlement changes them in place.
class UserData : public DEZoveDaz::Data::IDataBase {
public:
    UserData();

    // GetUserInfo hands out this same pointer, so change the Money it points to; putting a new
    // object here would cut the seat off from the save. The same holds for winLose.
    std::shared_ptr<Money> gameMoney;
    SaveType<int> diamond{0};
    // Credits from AddAndGetLightningCountWithScale stop at the int limits instead of wrapping.
    SaveType<int> lightning{3};
    SaveType<bool> isRemovedAd{false};
    SaveType<std::string> userName{""};
    std::shared_ptr<WinLose> winLose;
    SaveType<int> portraitIndex{-1};
    std::vector<int> haveBuildingIndexList;
    DateTime nextCanEarnMoneyTime;
    SaveType<bool> isFirstAccessGame{true};
    // While this is true, GenerateNewAI makes the opponent Easy whatever the grade; it reads the
    // flag without clearing it.
    SaveType<bool> isFirstAiMatch{true};
    SaveType<bool> isViewedBuildingTutorial{false};
    SaveType<bool> isViewedStartTutorial{false};
    SaveType<bool> isPlayServiceFailed{false};
    SaveType<int> checkGameCountForInter{0};
    SaveType<Zanpo::Sdb::GameDifficultyType> prevGameDiffType{Zanpo::Sdb::GameDifficultyType::Normal};
    SaveType<int> rebirthCaseIndex{0};
    SaveType<bool> isShowedRebirthPopup{false};
    // Time of the last booking, won or lost. A settlement on a different day of the year clears
    // curTodayLoseMoney before using it.
    DateTime lastAddedLoseMoneyTime;
    SaveType<int> curShowIndex{0};
    SaveType<bool> isInvitedUser{false};
    SaveType<bool> wasTriedPopupLogin{false};
    std::vector<Velk::MessageInfo> messageInfoList;
    // Moved forward when a loss brings curTodayLoseMoney to curMaxLimitLoseMoney.
    DateTime curEndMaxLoseMoneyBanTime;
    Money curMaxLimitLoseMoney;
    // A net figure: losses add only up to the limit, and wins subtract their full amount.
    Money curTodayLoseMoney;
    DateTime curBanStartTime;
    DateTime curBanEndTime;
    InsuranceData insuranceData;
    SaveType<int> lastBettingIndex{-1};
    std::vector<GemSubscribeData> gemSubscribeDataList;
    std::vector<MoneySubscribeData> moneySubscribeDataList;
    // Empty means no boost is running. The win that uses up maxMatchCount empties it again.
    std::optional<LightningBoostData> lightningBoostData;
    FreeRefillData freeRefillData;
    CoinEventData coinEventData;

    // Self is deduced, so one list serves both const and mutable records. A new field must be
    // added here as well, or visitors will not see it. The string is the name a visitor receives,
    // so a member can be renamed without touching it, while changing the string changes the name
    // the visitor works with.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("gameMoney", self.gameMoney);
        v("diamond", self.diamond);
        v("lightning", self.lightning);
        v("isRemovedAd", self.isRemovedAd);
        v("userName", self.userName);
        v("winLose", self.winLose);
        v("portraitIndex", self.portraitIndex);
        v("haveBuildingIndexList", self.haveBuildingIndexList);
        v("nextCanEarnMoneyTime", self.nextCanEarnMoneyTime);
        v("isFirstAccessGame", self.isFirstAccessGame);
        v("isFirstAiMatch", self.isFirstAiMatch);
        v("isViewedBuildingTutorial", self.isViewedBuildingTutorial);
        v("isViewedStartTutorial", self.isViewedStartTutorial);
        v("isPlayServiceFailed", self.isPlayServiceFailed);
        v("checkGameCountForInter", self.checkGameCountForInter);
        v("prevGameDiffType", self.prevGameDiffType);
        v("rebirthCaseIndex", self.rebirthCaseIndex);
        v("isShowedRebirthPopup", self.isShowedRebirthPopup);
        v("lastAddedLoseMoneyTime", self.lastAddedLoseMoneyTime);
        v("curShowIndex", self.curShowIndex);
        v("isInvitedUser", self.isInvitedUser);
        v("wasTriedPopupLogin", self.wasTriedPopupLogin);
        v("messageInfoList", self.messageInfoList);
        v("curEndMaxLoseMoneyBanTime", self.curEndMaxLoseMoneyBanTime);
        v("curMaxLimitLoseMoney", self.curMaxLimitLoseMoney);
        v("curTodayLoseMoney", self.curTodayLoseMoney);
        v("curBanStartTime", self.curBanStartTime);
        v("curBanEndTime", self.curBanEndTime);
        v("insuranceData", self.insuranceData);
        v("lastBettingIndex", self.lastBettingIndex);
        v("gemSubscribeDataList", self.gemSubscribeDataList);
        v("moneySubscribeDataList", self.moneySubscribeDataList);
        v("lightningBoostData", self.lightningBoostData);
        v("freeRefillData", self.freeRefillData);
        v("coinEventData", self.coinEventData);
    }
};

}  // namespace Data
