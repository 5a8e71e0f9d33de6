/*
 * Runs the hub from its first preparation to its button presses. PreInit gathers the screen's
 * buttons and prepares the widgets; until it ends, Update does nothing. ShowWill then reads the
 * save record, settles what is left from earlier play, and either queues gifts and offers or
 * starts the first-run sequence, before it saves the record and refreshes the money bar. The
 * handlers mostly open popups by name, while rent goes through AddEarnMoney, which credits the
 * money first and redraws the bar a second later. The save record is the state shared by these
 * paths; it is fetched again in each method and can be null.
 */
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
#include "hub/offers/OfferPopups.h"
#include "hub/popups/RewardKit.h"
#include "hub/profile/InviteRewardPopups.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/scene/HubShowChecks.h"
#include "hub/scene/TutorialControllers.h"
#include "hub/scene/TutorialPopup.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/StartEventPopup.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/crosspromotion/NewCrossPromotionManager.h"
#include "services/notifications/AnalyticsUtil.h"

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

// A missing settings table counts as not testing, so the two development buttons stay hidden in
// that case.
bool IsDevTesting() {
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    return setting && setting->isDevTesting;
}

// The invited player's reward, and the inviter's for the referral messages, queued behind what shows.
void QueueInvitedReward() {
    // The queue call can give back null, so the popup is filled only when an entry was really
    // made.
    if (auto* p = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::InvitedRewardPopup>(0.0f))
        p->UpdateDataByInvitedUser();
}

void QueueInviteReward(const std::vector<Velk::MessageInfo>& messages) {
    if (auto* p = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::InviteRewardPopup>(0.0f))
        p->UpdateDataByInviteUser(messages);
}

// Walks the hierarchy depth first, a parent before its children, and takes every Button component
// of each object. It runs once, in PreInit, so a button added to the tree later is not in the list
// that the tutorial locks work on.
void CollectButtons(Runtime::Transform& t, std::vector<Runtime::Ref<Runtime::Button>>& out) {
    for (Runtime::Button* b : t.gameObject().GetComponents<Runtime::Button>())
        out.emplace_back(b);
    for (int i = 0; i < t.ChildCount(); ++i)
        CollectButtons(*t.GetChild(i), out);
}

}  // namespace

void VelkScreen::PreInit() {
    ScreenBase::PreInit();
    // Cleared first, so that a second PreInit does not list the same buttons twice.
    _screenButtons.clear();
    CollectButtons(transform(), _screenButtons);
    if (Tutorial::BuyBuildingTutorialController* tutorial = buildingTutorial.Get())
        tutorial->PreInit();
    if (Tutorial::GameStartTutorialController* tutorial = startTutorial.Get())
        tutorial->PreInit(*this);
    if (ZoomInZoomOut* camera = zoomInZoomOut.Get())
        camera->PreInit();
    if (BuildingManager* buildings = buildingManager.Get())
        buildings->PreInit();
    if (UI::TopMoneyBar* bar = moneyBar.Get())
        bar->PreInit();
    if (UI::EarnMoneyButton* rent = earnMoneyButton.Get())
        rent->PreInit();
    if (BuildingTouchController* touch = buildingTouchController.Get()) {
        // The callback holds a Ref instead of a bare pointer and looks the screen up at each call,
        // so a touch that comes after the screen is gone does nothing.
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
    // Set last: Update runs every frame and must not reach the building manager before it is
    // prepared.
    _isPreInit = true;
}

void VelkScreen::Update() {
    if (!_isPreInit)
        return;
    const auto user = User();
    if (BuildingManager* buildings = buildingManager.Get(); buildings != nullptr && user) {
        // The rent is ready from the exact moment of nextCanEarnMoneyTime on, since only an
        // earlier time counts as waiting. OnPressedEarnMoneyButton uses the same comparison, so
        // tags and button agree.
        const bool canCollect = !(WallClock::LocalNow() < user->nextCanEarnMoneyTime);
        // The tags are switched only when their state differs, not once a frame.
        if (buildings->IsTagEnable() != canCollect)
            buildings->SetIsTagEnable(canCollect);
    }
}

// The order matters here: the checks of the last game and of the losses come first, then the flags
// are read, then popups are queued, and the save and the bar update close the show, so that both
// include what the earlier steps changed.
void VelkScreen::ShowWill() {
    ScreenBase::ShowWill();
    const auto user = User();
    if (!user) {
        // This return leaves _initOnce false, so the next show that finds a record still counts as
        // the first of the process.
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
    // Read after the two checks above, so it reflects the balance they leave behind.
    const bool zeroMoney = user->gameMoney->IsZero();
    const bool freeRefill = VelkGameUtil::CheckFreeRefillPopup();
    const bool restorePending = Popup::Kit::IsShowingOrQueued(Popup::AskSyncDataPopup::kName);

    // A copy taken before the branches. The restore branch sets the record's field to true, but
    // CheckInviteEvent below must still learn that the player came in without having seen the
    // tutorial.
    const bool viewedTutorial = user->isViewedBuildingTutorial.val;
    if (viewedTutorial) {
        if (!_initOnce) {
            // The first show of a process past the first visit fetches the promotion of the maker's other
            // apps (its video shows once ready); the offer carousel opens unless the player arrives broke.
            if (!user->isFirstAccessGame.val) {
                auto* promotion = NewCrossPromotion::NewCrossPromotionManager::Instance();
                promotion->StartRoutine(promotion->InitNewCrossPromotionManager(false, true, false));
            }
            if (!zeroMoney)
                PopupManager2::Instance()->AddWaitingPopupQueue("StartEventPopup", 0.0f);
        }
        // Runs at every show past the tutorial, not just the first of the process, so the gifts of
        // a new day are found on a later return to the hub.
        QueueGiftsAndOffers(zeroMoney, insuranceAtZero, freeRefill);
    } else if (restorePending) {
        // The restore question comes first: the tutorial is marked seen and does not run.
        user->isViewedBuildingTutorial.val = true;
        GameDataManager2::SaveData<Data::UserData>(true);
    } else {
        StartRoutine(TutorialProcess());
    }
    if (UI::ProfileButton* profile = profileButton.Get())
        profile->UpdateProfileButton();
    if (UI::BottomButtonAligner* aligner = bottomButtonAligner.Get())
        aligner->AlignButtons(!freeRefill);
    if (Runtime::GameObject* removeAds = removeAdsButtonObj.Get())
        removeAds->SetActive(!user->isRemovedAd.val);
    CheckInviteEvent(!viewedTutorial);
    // Tested before the flag is cleared below, so these two figures are sent at the first access
    // only. The promotion branch above depends on the same order: it sees the flag still set at
    // that show and skips the fetch.
    if (user->isFirstAccessGame.val) {
        Zanpo::Util::AnalyticsUtil::SendUserMoney(*user->gameMoney);
        Zanpo::Util::AnalyticsUtil::SendMatchCount(user->winLose ? user->winLose->GetTotalMatch() : 0);
    }
    user->isFirstAccessGame.val = false;
    // This save also stores the removal of expired gold subscriptions, because CheckDailyGold
    // changes the list without saving it.
    GameDataManager2::SaveData<Data::UserData>(true);
    // The bar is filled from the record at the end, after every direct change this method makes to
    // it.
    if (UI::TopMoneyBar* bar = moneyBar.Get()) {
        bar->UpdateMoney(*user->gameMoney, {0.0f, 0.0f}, false, false);
        bar->UpdateGem(user->diamond.val, false);
        bar->UpdateLightning(user->lightning.val, false);
    }
    ZIDer::Cloud::CloudServiceManager::Instance().CheckAndShowSyncPopup();
    // The flag is static and so outlives this object: a screen built again in the same process
    // does not open the offer carousel a second time.
    _initOnce = true;
}

// The order of the calls is the order in which the popups join the waiting list. With no money and
// insurance, the payout is queued and the capsule and refill offers are left out; with no money
// and no insurance, each of those offers is queued if it is available. With money left, only the
// daily gifts are checked, even when freeRefill is true.
void VelkScreen::QueueGiftsAndOffers(bool zeroMoney, bool insuranceAtZero, bool freeRefill) {
    if (zeroMoney) {
        Popup::CheckAndShowAngelOrRebirthPopup();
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

// Runs over many frames, and each co_await hands control back to the engine. The buttons and the
// cloud question are switched off at the start and on again at the end; no path leaves in between,
// so a new early exit would have to restore both itself.
Runtime::Routine VelkScreen::TutorialProcess() {
    auto& cloud = ZIDer::Cloud::CloudServiceManager::Instance();
    cloud.SetIsNotShowPopup(true);
    AllDisableButtonsWithout({"BuildingListButton"});
    PopupManager2::Instance()->ShowPopup(Popup::TutorialPopup::kName, 0.0f);
    // The list is first polled after a second. The wait below ends as soon as the popup's name is
    // not found, so a poll made before the popup is listed would let the tutorial start too early.
    co_await Runtime::WaitSeconds(1.0f);
    co_await Runtime::WaitWhile([] {
        const auto& showing = PopupManager2::Instance()->showingPopupList;
        return std::find(showing.begin(), showing.end(), Popup::TutorialPopup::kName) != showing.end();
    });

    // Fetched after the waits, so the tests below use the record held now and not the one from the
    // start of the sequence.
    const auto user = User();
    Tutorial::BuyBuildingTutorialController* building = buildingTutorial.Get();
    // The tutorial's list can only be left by buying the first building: it runs only when the player's
    // lightning pays for it.
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    // Without settings or buildings the price falls back to 1. With a first price of 3, for
    // example, a player with 2 lightning skips the building tutorial and one with 3 gets it. The
    // separate test for more than zero also turns away a player with none when the price is 0.
    const int firstPrice = setting && !setting->buildingInfos.empty()
                               ? setting->buildingInfos.front().buildingLightningPrice
                               : 1;
    if (user && building != nullptr && user->lightning.val > 0 && user->lightning.val >= firstPrice &&
        user->haveBuildingIndexList.empty() && !user->isViewedBuildingTutorial.val) {
        const Runtime::RoutineHandle run = building->PlayTutorial(*this);
        co_await Runtime::WaitForRoutine(run);
    }
    Tutorial::GameStartTutorialController* start = startTutorial.Get();
    if (user && start != nullptr && !user->isViewedStartTutorial.val) {
        // The lock is set anew for the second tutorial: now the play button is the listed one, and
        // the building list button goes off.
        AllDisableButtonsWithout({"PlayButton"});
        const Runtime::RoutineHandle run = start->PlayTutorial();
        co_await Runtime::WaitForRoutine(run);
    }
    if (Zanpo::ZanpoGlobalValue::IsAndroidOrEditor)
        QueueReferralRewards();
    // A player the building tutorial cannot lead (a building already owned, no lightning) has now seen
    // the introduction: the next show opens the hub with its gifts instead of this sequence again.
    if (const auto held = User(); held && !held->isViewedBuildingTutorial.val) {
        held->isViewedBuildingTutorial.val = true;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    AllEnableButtons();
    cloud.SetIsNotShowPopup(false);
}

// Guests get nothing here. The invited player's own reward comes first, and the inviter's messages
// are not queued in the same call.
void VelkScreen::QueueReferralRewards() {
    const auto user = User();
    if (!user || Zanpo::ZanpoGlobalValue::loginType == Zanpo::LoginType::Guest)
        return;
    if (user->isInvitedUser.val)
        QueueInvitedReward();
    else if (!user->messageInfoList.empty())
        QueueInviteReward(user->messageInfoList);
}

bool VelkScreen::IsBuildingTutorialPlaying() const {
    const Tutorial::BuyBuildingTutorialController* building = buildingTutorial.Get();
    return building != nullptr && building->IsPlayingTutorial;
}

bool VelkScreen::IsPlayingTutorial() const {
    const Tutorial::GameStartTutorialController* start = startTutorial.Get();
    return IsBuildingTutorialPlaying() || (start != nullptr && start->IsPlayingTutorial);
}

void VelkScreen::OnPressedBackKey() {
    if (IsPlayingTutorial())
        return;
    Runtime::Application::Quit();
}

void VelkScreen::OnPressedZanpoGameButton() {
    // Called before the record is read, so the two time limits below are tested with the result of
    // this fresh check.
    HubShowChecks::CheckMaxLoseMoney();
    const auto user = User();
    if (!user)
        return;
    const DateTime now = WallClock::LocalNow();
    Popup::PopupToast* toast = maxLoseMoneyToast.Get();
    // The ban is tested before the daily loss limit, so when both apply the player sees the ban's
    // dates. Each of them ends the press here, before the match popup can open.
    if (now < user->curBanEndTime) {
        if (toast != nullptr) {
            toast->SetText("이용 제한 기간입니다.\n(" + VelkGameUtil::ToYYYYmmdd(user->curBanStartTime) +
                           "-" + VelkGameUtil::ToYYYYmmdd(user->curBanEndTime) + ")");
            toast->Show();
        }
        return;
    }
    if (now < user->curEndMaxLoseMoneyBanTime) {
        // Whole minutes, rounded down: 7,530,000 ms left give 125 minutes, which the toast shows
        // as 2 hours and 5 minutes.
        const std::int64_t minutes = user->curEndMaxLoseMoneyBanTime.MillisecondsSince(now) / 60000;
        if (toast != nullptr) {
            toast->SetText("1일 손실 한도를 넘었습니다.\n" + std::to_string(minutes / 60) + "시간 " +
                           std::to_string(minutes % 60) + "분후 다시 이용해주세요.");
            toast->Show();
        }
        return;
    }
    // Moves the start tutorial on from step 0 only. Outside the tutorial, or at a later step, the
    // press just opens the popup.
    if (Tutorial::GameStartTutorialController* start = startTutorial.Get();
        start != nullptr && start->IsPlayingTutorial && start->TutorialIndex == 0)
        start->TutorialIndex = 1;
    PopupManager2::Instance()->ShowPopup("SelectMatchPopup", 0.0f);
}

// Does nothing without a record, during the cooldown or without a building. When a reward video is
// ready, the popup opens and nothing is credited here; the popup side can reach AddEarnMoney
// through the IEarnMoneyScreen interface. Otherwise the rent is paid at once with a multiple of 1.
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
    // A sum of zero ends here, before the sound and before the record is touched.
    if (amount.IsZero())
        return;
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Building_Coin");
    VelkGameUtil::EarnMoneyAndResetTime(*user, amount, nullptr);
    if (BuildingManager* buildings = buildingManager.Get()) {
        // Switched off at once, without waiting for Update to notice the new cooldown.
        buildings->SetIsTagEnable(false);
        buildings->AllPlayParticle();
    }
    // The credit is already in the record; only the display waits. The bar reads the balance when
    // the second is over, so money gained or spent in the meantime is included.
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
    // The same step as for the play button: only step 0 of a running building tutorial moves to 1,
    // so pressing again cannot skip a later step.
    if (Tutorial::BuyBuildingTutorialController* building = buildingTutorial.Get();
        building != nullptr && building->IsPlayingTutorial && building->TutorialIndex == 0)
        building->TutorialIndex = 1;
    PopupManager2::Instance()->ShowPopup("BuildingListPopup", 0.0f);
}

void VelkScreen::OnPressedGetFreeGacha() {
    if (onPressedGetFreeGacha)
        onPressedGetFreeGacha();
}

void VelkScreen::OnPressedReCheckEventButton() {
    // Makes the next call take the path of a first show, which lets the offer carousel open again.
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

void VelkScreen::CheckInviteEvent(bool isShowTutorial) {
    // The referral manager gets the two queue functions as callbacks and decides itself whether to
    // call them.
    _referral.CheckInviteEvent(isShowTutorial, QueueInvitedReward, QueueInviteReward);
}

void VelkScreen::OnPressedProfileButton() {
    PopupManager2::Instance()->ShowPopup("ProfileEditPopup", 0.0f);
}

void VelkScreen::OnPressedSettingButton() {
    GameDataManager2::SaveData<Data::UserData>(true);
    PopupManager2::Instance()->ShowPopup("SettingPopup", 0.0f);
}

void VelkScreen::OnPressedGameSettingButton() {
    PopupManager2::Instance()->ShowPopup("GameSettingPopup", 0.0f);
}

void VelkScreen::OnPressedShopButton() {
    Popup::ShopPopup::ShowOn(Popup::ShopSectionType::EffectivePack);
}

void VelkScreen::OnPressedInsuranceButton() {
    PopupManager2::Instance()->ShowPopup("InsuranceInfoPopup", 0.0f);
}

void VelkScreen::OnPressedInviteEventButton() {
    if (auto* carousel = PopupManager2::Instance()->ShowPopup<Popup::StartEventPopup>(0.0f))
        carousel->SetForceLastIndex();
}

void VelkScreen::OnPressedRemoveAds() {
    PopupManager2::Instance()->ShowPopup("RemoveAdsPopup", 0.0f);
}

// Names are compared exactly with the names of the button objects. The rent button follows the
// list as well, while the money bar and the camera go off whatever is listed. An empty list
// therefore locks all of these controls.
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

// Earlier states are not remembered: every collected button becomes interactable, whatever it was
// before the lock.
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
