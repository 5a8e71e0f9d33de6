#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/ui/PopupToast.h"
#include "foundation/ui/ScreenBase.h"
#include "hub/popups/EarnMoneyPopups.h"
#include "services/referral/ReferralManager.h"

namespace Velk {

class BuildingManager;
class BuildingTouchController;
class ZoomInZoomOut;
namespace Tutorial {
class BuyBuildingTutorialController;
class GameStartTutorialController;
}  // namespace Tutorial
namespace UI {
class BottomButtonAligner;
class EarnMoneyButton;
class ProfileButton;
class TopMoneyBar;
}  // namespace UI

// The hub's only screen: it prepares the hub's widgets once, runs its checks of the save at every show
// (a game left at the table, the daily loss ledger, the gifts and offers of the day), keeps the rent fee
// tags in step with the rent's cooldown every frame and answers the hub's buttons and the back key.
class VelkScreen : public DEZoveDaz::UI::ScreenBase, public Popup::IEarnMoneyScreen {
public:
    // Set in the scene.
    Runtime::Ref<ZoomInZoomOut> zoomInZoomOut;
    Runtime::Ref<BuildingManager> buildingManager;
    Runtime::Ref<UI::TopMoneyBar> moneyBar;
    Runtime::Ref<UI::EarnMoneyButton> earnMoneyButton;
    Runtime::Ref<UI::ProfileButton> profileButton;
    Runtime::Ref<BuildingTouchController> buildingTouchController;
    Runtime::Ref<UI::BottomButtonAligner> bottomButtonAligner;
    Runtime::Ref<Runtime::GameObject> devSettingButton;
    Runtime::Ref<Runtime::GameObject> reCheckEventButton;
    Runtime::Ref<Runtime::GameObject> removeAdsButtonObj;
    Runtime::Ref<Tutorial::BuyBuildingTutorialController> buildingTutorial;
    Runtime::Ref<Tutorial::GameStartTutorialController> startTutorial;
    Runtime::Ref<Popup::PopupToast> maxLoseMoneyToast;
    // The capsule section's free capsule (its widget is the rewards library's).
    std::function<void()> onPressedGetFreeGacha;

    void PreInit() override;
    void ShowWill() override;
    // Quits the program, except while a tutorial plays.
    void OnPressedBackKey() override;

    void OnPressedZanpoGameButton();
    void OnPressedEarnMoneyButton();
    void AddEarnMoney(int multiple) override;
    void DelayedUpdateMoneyBar();
    void OnPressedShowBuildingListPopupButton();
    void OnPressedGetFreeGacha();
    void OnPressedReCheckEventButton();
    void OnPressedCoinGiftButton();
    void OnPressedAddLightningButton();
    void OnPressedProfileButton();
    void OnPressedSettingButton();
    void OnPressedGameSettingButton();
    void OnPressedShopButton();
    void OnPressedInsuranceButton();
    void OnPressedInviteEventButton();
    void OnPressedRemoveAds();
    // Every screen button interactable exactly when its object name is listed; the rent button, the bar's
    // buttons and the camera off.
    void AllDisableButtonsWithout(const std::vector<std::string>& names);
    void AllEnableButtons();

    bool IsPreInit() const { return _isPreInit; }
    // Either first-run tutorial plays.
    bool IsPlayingTutorial() const;
    bool IsBuildingTutorialPlaying() const;
    // The first show of the process has not ended yet.
    static bool IsFirstShowOfProcess() { return !_initOnce; }
    static void ForgetProcessShowsForTesting() { _initOnce = false; }

protected:
    void Update() override;

private:
    void QueueGiftsAndOffers(bool zeroMoney, bool insuranceAtZero, bool freeRefill);
    void CheckInsurance();
    void CheckDailyGold();
    void CheckDailyGem();
    Runtime::Routine MoneyBarAfter(float seconds);

    void CheckInviteEvent(bool isShowTutorial);
    // The first-run sequence: the introduction, the building tutorial, the start tutorial, the referral
    // rewards; the cloud-restore question waits until it ends.
    Runtime::Routine TutorialProcess();
    void QueueReferralRewards();

    std::vector<Runtime::Ref<Runtime::Button>> _screenButtons;
    Splash::ReferralManager _referral;
    bool _isPreInit = false;
    static inline bool _initOnce = false;
};

}  // namespace Velk
