#include "hub/scene/VelkScreen.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/BuildingTouchController.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/scene/HubShowChecks.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"

namespace Velk {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using ZIDer::Popup::PopupManager2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

namespace {

std::shared_ptr<Data::UserData> User() {
    return GameDataManager2::GetData<Data::UserData>();
}

bool IsDevTesting() {
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    return setting && setting->isDevTesting;
}

void CollectButtons(Runtime::Transform& t, std::vector<Runtime::Ref<Runtime::Button>>& out) {
    for (Runtime::Button* b : t.gameObject().GetComponents<Runtime::Button>())
        out.emplace_back(b);
    for (int i = 0; i < t.ChildCount(); ++i)
        CollectButtons(*t.GetChild(i), out);
}

}  // namespace

void VelkScreen::PreInit() {
    ScreenBase::PreInit();
    _screenButtons.clear();
    CollectButtons(transform(), _screenButtons);
    if (ZoomInZoomOut* camera = zoomInZoomOut.Get())
        camera->PreInit();
    if (BuildingManager* buildings = buildingManager.Get())
        buildings->PreInit();
    if (UI::TopMoneyBar* bar = moneyBar.Get())
        bar->PreInit();
    if (UI::EarnMoneyButton* rent = earnMoneyButton.Get())
        rent->PreInit();
    if (BuildingTouchController* touch = buildingTouchController.Get()) {
        const Runtime::Ref<VelkScreen> self(this);
        touch->PreInit([self] {
            if (VelkScreen* s = self.Get())
                s->OnPressedEarnMoneyButton();
        });
    }
    if (UI::BottomButtonAligner* aligner = bottomButtonAligner.Get())
        aligner->PreInit();
    if (Popup::PopupToast* toast = maxLoseMoneyToast.Get())
        toast->PreInit();
    const bool dev = IsDevTesting();
    if (Runtime::GameObject* b = devSettingButton.Get())
        b->SetActive(dev);
    if (Runtime::GameObject* b = reCheckEventButton.Get())
        b->SetActive(dev);
    _isPreInit = true;
}

void VelkScreen::Update() {
    if (!_isPreInit)
        return;
    const auto user = User();
    if (BuildingManager* buildings = buildingManager.Get(); buildings != nullptr && user) {
        const bool canCollect = !(WallClock::LocalNow() < user->nextCanEarnMoneyTime);
        if (buildings->IsTagEnable() != canCollect)
            buildings->SetIsTagEnable(canCollect);
    }
}

void VelkScreen::ShowWill() {
    ScreenBase::ShowWill();
    const auto user = User();
    if (!user) {
        Log::Error("VelkScreen: no save record is held; the hub shows nothing of it");
        return;
    }
    if (BuildingManager* buildings = buildingManager.Get())
        buildings->InitBuildings();
    HubShowChecks::CheckPreviousGameResult(moneyBar.Get(), [this](int lightning) {
        if (UI::TopMoneyBar* bar = moneyBar.Get())
            bar->UpdateLightning(lightning, false);
    });
    HubShowChecks::CheckMaxLoseMoney();
    const bool insuranceAtZero = HubShowChecks::IsZeroMoneyAndInsuranceMember();
    const bool zeroMoney = user->gameMoney->IsZero();
    const bool freeRefill = VelkGameUtil::CheckFreeRefillPopup();
    const auto& showing = PopupManager2::Instance()->showingPopupList;
    bool restorePending = std::find(showing.begin(), showing.end(), "AskSyncDataPopup") != showing.end();
    for (const auto& waiting : PopupManager2::Instance()->waitingPopupQueue)
        restorePending = restorePending || waiting.popupName == "AskSyncDataPopup";

    if (user->isViewedBuildingTutorial.val) {
        QueueGiftsAndOffers(zeroMoney, insuranceAtZero, freeRefill);
    } else {
        // The first-run tutorial is not built: the hub is open from the first show, as it is after the
        // tutorial (and as it is when the cloud-restore question waits).
        if (!restorePending)
            Log::Info("VelkScreen: no first-run tutorial; the hub opens at once");
        user->isViewedBuildingTutorial.val = true;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    if (UI::ProfileButton* profile = profileButton.Get())
        profile->UpdateProfileButton();
    if (UI::BottomButtonAligner* aligner = bottomButtonAligner.Get())
        aligner->AlignButtons(!freeRefill);
    if (Runtime::GameObject* removeAds = removeAdsButtonObj.Get())
        removeAds->SetActive(!user->isRemovedAd.val);
    user->isFirstAccessGame.val = false;
    GameDataManager2::SaveData<Data::UserData>(true);
    if (UI::TopMoneyBar* bar = moneyBar.Get()) {
        bar->UpdateMoney(*user->gameMoney, {0.0f, 0.0f}, false, false);
        bar->UpdateGem(user->diamond.val, false);
        bar->UpdateLightning(user->lightning.val, false);
    }
    _initOnce = true;
}

void VelkScreen::QueueGiftsAndOffers(bool zeroMoney, bool insuranceAtZero, bool freeRefill) {
    if (zeroMoney) {
        if (insuranceAtZero) {
            CheckInsurance();
        } else {
            if (Zanpo::Util::HubAds::Current().IsRewardVideoReady(
                    Zanpo::Util::HubRewardPlacement::FreeCapsule))
                PopupManager2::Instance()->AddWaitingPopupQueue("CapsuleEventPopup", 0.0f);
            if (freeRefill)
                PopupManager2::Instance()->AddWaitingPopupQueue("FreeRefillPopup", 0.0f);
        }
    }
    CheckDailyGold();
    CheckDailyGem();
}

void VelkScreen::OnPressedBackKey() {
    Runtime::Application::Quit();
}

void VelkScreen::OnPressedZanpoGameButton() {
    HubShowChecks::CheckMaxLoseMoney();
    const auto user = User();
    if (!user)
        return;
    const DateTime now = WallClock::LocalNow();
    Popup::PopupToast* toast = maxLoseMoneyToast.Get();
    if (now < user->curBanEndTime) {
        if (toast != nullptr) {
            toast->SetText("이용 제한 기간입니다.\n(" + VelkGameUtil::ToYYYYmmdd(user->curBanStartTime) +
                           "-" + VelkGameUtil::ToYYYYmmdd(user->curBanEndTime) + ")");
            toast->Show();
        }
        return;
    }
    if (now < user->curEndMaxLoseMoneyBanTime) {
        const std::int64_t minutes = user->curEndMaxLoseMoneyBanTime.MillisecondsSince(now) / 60000;
        if (toast != nullptr) {
            toast->SetText("1일 손실 한도를 넘었습니다.\n" + std::to_string(minutes / 60) + "시간 " +
                           std::to_string(minutes % 60) + "분후 다시 이용해주세요.");
            toast->Show();
        }
        return;
    }
    PopupManager2::Instance()->ShowPopup("SelectMatchPopup", 0.0f);
}

void VelkScreen::OnPressedEarnMoneyButton() {
    const auto user = User();
    if (!user || WallClock::LocalNow() < user->nextCanEarnMoneyTime || user->haveBuildingIndexList.empty())
        return;
    if (Zanpo::Util::HubAds::Current().IsRewardVideoReady(
            Zanpo::Util::HubRewardPlacement::EarnMultipleEvent)) {
        PopupManager2::Instance()->ShowPopup("EarnMoneyEventPopup", 0.0f);
        return;
    }
    AddEarnMoney(1);
}

void VelkScreen::AddEarnMoney(int multiple) {
    const auto user = User();
    if (!user)
        return;
    const Data::Money amount = VelkGameUtil::AddAllBuildingMoney(user->haveBuildingIndexList, multiple);
    if (amount.IsZero())
        return;
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Building_Coin");
    VelkGameUtil::EarnMoneyAndResetTime(*user, amount, nullptr);
    if (BuildingManager* buildings = buildingManager.Get()) {
        buildings->SetIsTagEnable(false);
        buildings->AllPlayParticle();
    }
    StartRoutine(MoneyBarAfter(1.0f));
}

Runtime::Routine VelkScreen::MoneyBarAfter(float seconds) {
    co_await Runtime::WaitSeconds(seconds);
    DelayedUpdateMoneyBar();
}

void VelkScreen::DelayedUpdateMoneyBar() {
    const auto user = User();
    if (UI::TopMoneyBar* bar = moneyBar.Get(); bar != nullptr && user)
        bar->UpdateMoney(*user->gameMoney, {0.0f, 0.0f}, true, false);
}

void VelkScreen::OnPressedShowBuildingListPopupButton() {
    PopupManager2::Instance()->ShowPopup("BuildingListPopup", 0.0f);
}

void VelkScreen::OnPressedGetFreeGacha() {
    if (onPressedGetFreeGacha)
        onPressedGetFreeGacha();
}

void VelkScreen::OnPressedReCheckEventButton() {
    _initOnce = false;
    ShowWill();
}

void VelkScreen::OnPressedCoinGiftButton() {
    PopupManager2::Instance()->ShowPopup("FreeRefillPopup", 0.0f);
}

void VelkScreen::OnPressedAddLightningButton() {
    const auto user = User();
    if (!user)
        return;
    user->lightning.val += 1000;
    GameDataManager2::SaveData<Data::UserData>(true);
    if (UI::TopMoneyBar* bar = moneyBar.Get())
        bar->UpdateLightning(user->lightning.val, true);
}

void VelkScreen::AllDisableButtonsWithout(const std::vector<std::string>& names) {
    const auto listed = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& ref : _screenButtons) {
        if (Runtime::Button* b = ref.Get())
            b->SetInteractable(listed(b->gameObject().name()));
    }
    if (UI::EarnMoneyButton* rent = earnMoneyButton.Get())
        rent->SetIsButtonEnable(listed(rent->gameObject().name()));
    if (UI::TopMoneyBar* bar = moneyBar.Get())
        bar->SetIsButtonEnable(false);
    if (ZoomInZoomOut* camera = zoomInZoomOut.Get())
        camera->IsEnable = false;
}

void VelkScreen::AllEnableButtons() {
    for (const auto& ref : _screenButtons) {
        if (Runtime::Button* b = ref.Get())
            b->SetInteractable(true);
    }
    if (UI::EarnMoneyButton* rent = earnMoneyButton.Get())
        rent->SetIsButtonEnable(true);
    if (UI::TopMoneyBar* bar = moneyBar.Get())
        bar->SetIsButtonEnable(true);
    if (ZoomInZoomOut* camera = zoomInZoomOut.Get())
        camera->IsEnable = true;
}

}  // namespace Velk
