/*
 * Changes the held save record directly from a panel of buttons. Each handler hands a small
 * function to Change, which fetches the record, applies the function and calls UpdateAllText. That
 * method redraws the texts and the hub's money bar and then saves, so every press is stored at
 * once and opening the popup saves too.
 */
#include "hub/settings/GameSettingPopup.h"

#include <cstdio>

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;

namespace {

// The first list names the unit, 1 for 만 (10,000) and 2 for 억 (100,000,000), and the second how
// many of it. So {1}, {100} is 1,000,000 and {2}, {50} is 5,000,000,000.
const Data::Money kMan100{{1}, {100}};    // 100만
const Data::Money kEok50{{2}, {50}};      // 50억
const Data::Money kMan1000{{1}, {1000}};  // 1,000만

// Rounds to two decimals without scaling: 66.6667 becomes 66.67. The caller adds the percent sign.
std::string WinRate(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
    return text;
}

}  // namespace

void GameSettingPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _userData = GameDataManager2::GetData<Data::UserData>();
    UpdateAllText();
}

void GameSettingPopup::OnPressedBackKey() {
    ZIDer::Popup::PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

// The record is fetched again at each press, so the change goes to the one held now and not to the
// one from PreInit. Without a record the function is not called and the texts stay as they are.
template <class F>
void GameSettingPopup::Change(F&& change) {
    _userData = GameDataManager2::GetData<Data::UserData>();
    if (!_userData) {
        Log::Error("GameSettingPopup: no save record is held; nothing changes");
        return;
    }
    change(*_userData);
    UpdateAllText();
}

void GameSettingPopup::OnPressedWinButton() {
    Change([](Data::UserData& u) { u.winLose->AddWin(); });
}
void GameSettingPopup::OnPressedLoseButton() {
    Change([](Data::UserData& u) { u.winLose->AddLose(); });
}
void GameSettingPopup::OnPressedResetWinLoseButton() {
    Change([](Data::UserData& u) { u.winLose->ResetAll(0, 0); });
}
void GameSettingPopup::OnPressedAddMoney100() {
    Change([](Data::UserData& u) { u.gameMoney->AddMoney(kMan100); });
}
void GameSettingPopup::OnPressedAddMoney1000() {
    Change([](Data::UserData& u) { u.gameMoney->AddMoney(kEok50); });
}
void GameSettingPopup::OnPressedSubMoney100() {
    Change([](Data::UserData& u) { u.gameMoney->SubMoney(kMan100); });
}
void GameSettingPopup::OnPressedSubMoney1000() {
    Change([](Data::UserData& u) { u.gameMoney->SubMoney(kMan1000); });
}
void GameSettingPopup::OnPressedResetMoney() {
    Change([](Data::UserData& u) { u.gameMoney->SetAllZero(); });
}
void GameSettingPopup::OnPressedAddLightning100() {
    Change([](Data::UserData& u) { u.lightning.val += 100; });
}
void GameSettingPopup::OnPressedAddLightning1000() {
    Change([](Data::UserData& u) { u.lightning.val += 1000; });
}
void GameSettingPopup::OnPressedResetLighting() {
    Change([](Data::UserData& u) { u.lightning.val = 0; });
}
// With the boost data gone, UpdateAllText leaves the boost part of the text empty.
void GameSettingPopup::OnPressedResetLightingBoost() {
    Change([](Data::UserData& u) { u.lightningBoostData.reset(); });
}
// The hub refuses rent only while the time is before this value, so setting it to now ends the
// cooldown.
void GameSettingPopup::OnPressedResetEarnMoney() {
    Change([](Data::UserData& u) { u.nextCanEarnMoneyTime = WallClock::LocalNow(); });
}
void GameSettingPopup::OnPressedResetEarnX2() {
    OnPressedResetEarnMoney();
}
// Only the end is moved; the start date stays in the record. The hub's play button then passes its
// ban test.
void GameSettingPopup::OnPressedResetBan() {
    Change([](Data::UserData& u) { u.curBanEndTime = WallClock::LocalNow(); });
}
// Both values are reset together: moving the end time alone would leave the day's loss total
// standing.
void GameSettingPopup::OnPressedResetMaxMoney() {
    Change([](Data::UserData& u) {
        u.curTodayLoseMoney.SetAllZero();
        u.curEndMaxLoseMoneyBanTime = WallClock::LocalNow();
    });
}
void GameSettingPopup::OnPressedResetFreeRefillData() {
    Change([](Data::UserData& u) {
        u.freeRefillData.curRefillCount = 0;
        u.freeRefillData.lastRefillDateTime = WallClock::LocalNow();
    });
}
void GameSettingPopup::OnPressedResetCoinEventData() {
    Change([](Data::UserData& u) {
        u.coinEventData.nextShowCoinPopupTime = WallClock::LocalNow();
        u.coinEventData.nextShowCoinPopupTimeInGame = WallClock::LocalNow();
    });
}

// Also the place where the popup saves. Without a record it returns first, so nothing is drawn or
// stored.
void GameSettingPopup::UpdateAllText() {
    if (!_userData) {
        return;
    }
    const Data::UserData& u = *_userData;
    const Data::WinLose& wl = *u.winLose;
    // Stays empty when neither a winning nor a losing streak runs, and the text then ends in an
    // empty line.
    std::string streak;
    if (wl.streakType == Data::StreakType::WinStreak) {
        streak = std::to_string(wl.streakCount) + " 연승중";
    } else if (wl.streakType == Data::StreakType::LoseStreak) {
        streak = std::to_string(wl.streakCount) + " 연패중";
    }
    if (Runtime::Text* t = winLoseText.Get()) {
        t->SetText("승: " + std::to_string(wl.winCount) + " / 패: " + std::to_string(wl.loseCount) + " (" +
                   WinRate(wl.GetWinRate()) + "%)\n" + streak);
    }
    // A scale of 2 with 3 of 10 matches played reads "x2, 3판/10판"; without a boost it stays empty.
    std::string boost;
    if (u.lightningBoostData) {
        boost = "x" + std::to_string(u.lightningBoostData->lightningScale) + ", " +
                std::to_string(u.lightningBoostData->curMatchCount) + "판/" +
                std::to_string(u.lightningBoostData->maxMatchCount) + "판";
    }
    if (Runtime::Text* t = userMoneyText.Get()) {
        t->SetText("골드: " + u.gameMoney->GetShortenMoney(true, false) +
                   "\n번개: " + std::to_string(u.lightning.val) + "개" + "\n번개 부스트: " + boost);
    }
    if (Velk::UI::TopMoneyBar* bar = topMoneyBar.Get()) {
        bar->UpdateMoney(*u.gameMoney, {0, 0}, false, false);
        bar->UpdateLightning(u.lightning.val, true);
    }
    // Comes after the drawing and runs even if none of the text or bar references is set.
    GameDataManager2::SaveData<Data::UserData>(true);
}

}  // namespace Velk::Popup
