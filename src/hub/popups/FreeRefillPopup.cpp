/*
 * Gives a player with no money a fixed refill, a limited number of times per calendar day. PreInit
 * reads the amount and the limit once, so the texts and the payout use the same values. A claim
 * press closes the popup first and then goes through its checks, so a refused claim closes it too.
 * Count, date and money all live in the held save record and are written by one save.
 */
#include "hub/popups/FreeRefillPopup.h"

#include <algorithm>

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popups/RewardPopups.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Popup {

using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using ZIDer::Popup::PopupManager2;

void FreeRefillPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    // Zero money and a limit of 0 make the claim button refuse later, so no separate flag for
    // missing settings is needed.
    if (setting == nullptr) {
        Log::Error("FreeRefillPopup: the hub settings are not loaded; no refill is offered");
        _freeRefillMoney = Data::Money();
        _freeRefillMaxCount = 0;
    } else {
        _freeRefillMoney = setting->freeRefillMoney;
        _freeRefillMaxCount = setting->freeRefillMaxCount;
    }
    if (Runtime::Text* t = descText.Get())
        t->SetText("하루 최대 " + std::to_string(_freeRefillMaxCount) + "번\n무료 충전 받기!");
    if (Runtime::Text* t = buttonText.Get())
        t->SetText(Kit::ShortMoney(_freeRefillMoney) + " 받기");
}

void FreeRefillPopup::ShowWill() {
    PopupBase::ShowWill();
    _isSelected = false;
}

void FreeRefillPopup::Close() {
    PopupManager2::Instance()->HidePopup("FreeRefillPopup", 0.0f);
}

void FreeRefillPopup::OnPressedBackKey() {
    if (_isSelected)
        return;
    _isSelected = true;
    Close();
}

void FreeRefillPopup::OnPressedClaimButton() {
    if (_isSelected)
        return;
    _isSelected = true;
    Close();
    const auto user = Kit::HeldUser("FreeRefillPopup");
    if (user == nullptr)
        return;
    if (_freeRefillMoney.IsZero() || _freeRefillMoney.isMinus || _freeRefillMaxCount < 1) {
        Log::Error("FreeRefillPopup: the settings offer no refill; nothing is paid");
        return;
    }
    Data::FreeRefillData& refill = user->freeRefillData;
    const DateTime now = WallClock::LocalNow();
    // Only the dates count: after a refill at 23:50, a press at 00:05 starts again from 0. The
    // reset has to come before the limit test, or yesterday's used-up count would block today.
    if (refill.lastRefillDateTime.Date() < now.Date()) {
        refill.curRefillCount = 0;  // a new day
    } else if (refill.lastRefillDateTime > now) {
        // Only logged: the count is kept, so turning the clock back does not bring new refills.
        Log::Error("FreeRefillPopup: the last refill at " + refill.lastRefillDateTime.ToString() +
                   " is later than the clock's " + now.ToString() + " (turned back); it counts on that day");
    }
    // With a limit of 3, counts 0, 1 and 2 still pay and 3 is refused.
    if (refill.curRefillCount >= _freeRefillMaxCount) {
        Log::Debug("FreeRefillPopup: the " + std::to_string(_freeRefillMaxCount) +
                   " refills of the day are used; nothing is paid");
        return;
    }
    if (!user->gameMoney->IsZero()) {
        Log::Debug("FreeRefillPopup: money is left; the refill is for zero money");
        return;
    }
    // Money, date and count change before the single SaveData below, so the saved record holds the
    // refill together with its use.
    user->gameMoney->AddMoney(_freeRefillMoney);
    // Refills count against the date of the latest one: a refill while the clock is behind it joins it.
    refill.lastRefillDateTime = std::max(refill.lastRefillDateTime, now);
    refill.curRefillCount += 1;
    GameDataManager2::SaveData<UserData>(true);
    Kit::ShowMoneyOnBar(moneyBar.Get(), true);
    // The money was added above, so false keeps the popup from crediting it a second time.
    if (auto* coin = PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0.0f))
        coin->UpdateData(_freeRefillMoney, false);
}

}  // namespace Velk::Popup
