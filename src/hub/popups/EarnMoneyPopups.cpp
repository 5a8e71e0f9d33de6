/*
 * Offers the building rent once or, after a rewarded video, times a multiple that a second popup
 * confirms. The popups carry only the multiple; the hub screen's AddEarnMoney does the paying.
 * Each of those calls is guarded by CanCollectRent, which reads the due time at that moment, so
 * rent collected in the meantime is refused.
 */
#include "hub/popups/EarnMoneyPopups.h"

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/RewardKit.h"

namespace Velk::Popup {

using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using Zanpo::Util::HubRewardPlacement;
using ZIDer::Popup::PopupManager2;

// Only checks and changes nothing, so call it directly before AddEarnMoney, which moves the due
// time on. A clock exactly at the due time passes.
bool CanCollectRent(const IEarnMoneyScreen* screen, const char* who) {
    if (screen == nullptr) {
        Log::Error(std::string(who) + ": no hub screen to collect the rent; nothing is paid");
        return false;
    }
    const auto user = Kit::HeldUser(who);
    if (user == nullptr)
        return false;
    if (WallClock::LocalNow() < user->nextCanEarnMoneyTime) {
        Log::Error(std::string(who) + ": the rent is due only at " + user->nextCanEarnMoneyTime.ToString() +
                   "; nothing is paid");
        return false;
    }
    return true;
}

// ---- EarnMoneyEventPopup

void EarnMoneyEventPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (Runtime::Animator* a = bubbleAnimator.Get())
        a->Play("Reset", 0.0f);
}

void EarnMoneyEventPopup::ShowWill() {
    PopupBase::ShowWill();
    _isAnswered = false;
    _video.NewShowing();
    const auto user = Kit::HeldUser("EarnMoneyEventPopup");
    const int owned = user ? static_cast<int>(user->haveBuildingIndexList.size()) : 0;
    // Without settings the multiple is 1, so the video would pay no more than the plain button.
    _multiple = _setting ? _setting->GetEarnMoneyMultipleArr(owned) : 1;
    // For display only: AddEarnMoney receives a multiple, not this amount.
    const Data::Money rent =
        user ? Zanpo::Util::VelkGameUtil::AddAllBuildingMoney(user->haveBuildingIndexList, 1) : Data::Money();
    if (Runtime::Text* t = earnMoneyText.Get())
        t->SetText(Kit::ShortMoney(rent));
    if (Runtime::Text* t = multipleText.Get())
        t->SetText("광고 보고\n" + std::to_string(_multiple) + "배 받기!");
    if (Runtime::Animator* a = bubbleAnimator.Get())
        a->Play("Show", 0.0f);
}

void EarnMoneyEventPopup::HideWill() {
    if (Runtime::Animator* a = bubbleAnimator.Get())
        a->Play("Reset", 0.0f);
}

void EarnMoneyEventPopup::OnPressedEarnButton() {
    // Collecting now would restart the cooldown, and the multiple earned by the running video
    // would then be refused as not due.
    if (_isAnswered || _video.IsWaiting())
        return;
    _isAnswered = true;
    PopupManager2::Instance()->HidePopup("EarnMoneyEventPopup", 0.0f);
    if (CanCollectRent(velkScreen.Get(), "EarnMoneyEventPopup"))
        velkScreen->AddEarnMoney(1);
}

void EarnMoneyEventPopup::OnPressedAdButton() {
    if (_isAnswered)
        return;
    // The back key can close the offer while the video runs, and a new showing may set another
    // _multiple; the copy keeps the one that was offered.
    const int multiple = _multiple;
    _video.Request(HubRewardPlacement::EarnMultipleEvent, [this, multiple] {
        _isAnswered = true;
        PopupManager2* popups = PopupManager2::Instance();
        popups->HidePopup("EarnMoneyEventPopup", 0.0f);
        if (auto* success = popups->ShowPopup<SuccessEarnMoneyPopup>(0.0f)) {
            // A screen already set on the popup is kept; otherwise this one is handed over,
            // because CanCollectRent refuses a null screen.
            if (success->velkScreen.IsNone())
                success->velkScreen = velkScreen;
            success->UpdateData(multiple);
        } else {
            // Without the confirming popup the reward would be lost, so it is paid here, under the
            // same due check.
            Log::Error("EarnMoneyEventPopup: no SuccessEarnMoneyPopup; the rent is paid times " +
                       std::to_string(multiple) + " at once");
            if (CanCollectRent(velkScreen.Get(), "EarnMoneyEventPopup"))
                velkScreen->AddEarnMoney(multiple);
        }
    });
}

void EarnMoneyEventPopup::OnPressedBackKey() {
    if (_isAnswered)
        return;
    _isAnswered = true;
    PopupManager2::Instance()->HidePopup("EarnMoneyEventPopup", 0.0f);
}

// ---- SuccessEarnMoneyPopup

void SuccessEarnMoneyPopup::UpdateData(int multiple) {
    _fills.Add(multiple);
}

void SuccessEarnMoneyPopup::ShowWill() {
    PopupBase::ShowWill();
    _isAnswered = false;
    // With nothing queued _multiple keeps its value, which is 1 before the first fill.
    if (auto multiple = _fills.TakeForShow("SuccessEarnMoneyPopup"))
        _multiple = *multiple;
    if (Runtime::Text* t = multipleText.Get())
        t->SetText(std::to_string(_multiple) + "배 획득!");
}

void SuccessEarnMoneyPopup::OnPressedOkButton() {
    if (_isAnswered)
        return;
    _isAnswered = true;
    PopupManager2::Instance()->HidePopup("SuccessEarnMoneyPopup", 0.0f);
    // The due time is tested at this press, as time may have passed, or rent been collected, since
    // the video was offered.
    if (CanCollectRent(velkScreen.Get(), "SuccessEarnMoneyPopup"))
        velkScreen->AddEarnMoney(_multiple);
}

}  // namespace Velk::Popup
