/*
 * Brings the program from its first scene to the hub. SplashScene sets up the services, ads, sound
 * and managers in Start and opens the splash screen, whose logo animation ends in OnAnimationDone.
 * That starts one routine, LoadVelkSceneAndChange, which loads the hub while it awaits the sign-in
 * or profile step, then the restore question and a short ad wait. The routines and popups meet
 * through shared state: the static flags in ZanpoGlobalValue and the popup manager's list of
 * showing popups.
 */
#include "splash/SplashScene.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "base/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/lists/ProgramAds.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/profile/ProfileEditPopup.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/scene/VelkScene.h"
#include "hub/staticdata/VelkSetting.h"
#include "records/ZanpoGlobalValue.h"
#include "services/ads/AdManager.h"
#include "services/cloud/CloudServiceManager.h"
#include "splash/SplashPopups.h"

namespace Splash {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Zanpo::ZanpoGlobalValue;
using ZIDer::Popup::PopupManager2;

namespace {

constexpr const char* kVelkScene = "VelkScene";

// IsBusy counts as showing too, so an empty list alone does not end a wait while the popup manager
// is still at work.
bool AnyPopupShowing() {
    PopupManager2* popups = PopupManager2::Instance();
    return !popups->showingPopupList.empty() || popups->IsBusy();
}

}  // namespace

void SplashScene::InitOnce() {
    if (StartupServices::IsInitOnce())
        return;
    Zanpo::RemoteSettingDefaults defaults;
    // Without the settings table the defaults stay as constructed and the set-up still goes on.
    if (auto velk = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>())
        defaults = {velk->showInterGameInterval, velk->coinEventInGameIntervalMinutesWhenAIExit};
    StartupServices::InitOnce(defaults);
}

void SplashScene::Awake() {
    // The builder has registered "Sdb/Common" and "Sdb/Velk".
    const auto velk = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    // A missing table turns debug logging off.
    Log::SetDebugEnabled(velk && velk->isDevTesting);
}

void SplashScene::Start() {
    DEZoveDaz::Util::DeviceUtil::isLandScapeGame = true;
    // Must come before the ads, which read the player's record, and before the screen opens, whose
    // PreInit fetches that record from the save store.
    InitOnce();
    // Installing the program's ads starts the ad manager with the record's remove-ads flag.
    Zanpo::Ads::InstallProgramAds(world());
    auto* sound = DEZoveDaz::Sound::SoundManager::Instance();
    sound->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
    sound->BgmAction(DEZoveDaz::Sound::BgmAction::Play);
    Velk::PopupKit::StartSceneManagers(screenRoot.Get(), popupRoots, canvasScalers);
    // Comes last because the screen and popup managers have to be started with the scene's roots
    // before a screen can open.
    DEZoveDaz::UI::ScreenManager::Instance()->ChangeScreen("SplashScreen", -1.0f, 0.0f);
}

void SplashScreen::PreInit() {
    ScreenBase::PreInit();
    _userData = GameDataManager2::GetData<Data::UserData>();
    SetActiveCanvasGroup(true, 0.0f);
    // The backend client starts with the sign-in sequence (SignInSequence::Begin), on the first pass only.
}

void SplashScreen::ShowWill() {
    ScreenBase::ShowWill();
    // The logo's "Reset" clip: small and clear.
    if (Runtime::Transform* t = logo.Get())
        t->SetLocalScale({0.6f, 0.6f, 1.0f});
    if (Runtime::CanvasGroup* g = logoGroup.Get())
        g->SetAlpha(0.0f);
}

void SplashScreen::ShowDone() {
    ScreenBase::ShowDone();
    // The logo's "In" clip: it grows to its size and fades in; its end is the animation's end event.
    Runtime::Transform* t = logo.Get();
    // With no logo there is no tween to report its end, so the hand-over starts directly;
    // otherwise the start-up would stop at this screen.
    if (t == nullptr) {
        OnAnimationDone();
        return;
    }
    if (Runtime::CanvasGroup* g = logoGroup.Get())
        Runtime::Tweens::Fade(*g, 1.0f, logoSeconds);
    const Runtime::Ref<SplashScreen> self(this);
    // The callback holds a Ref and checks it instead of capturing this, so a tween that ends after
    // the screen is gone calls nothing. OutBack takes the logo slightly past full size before it
    // settles at 1.
    _logoTween =
        Runtime::Tweens::Scale(*t, 1.0f, logoSeconds).SetEase(Runtime::Ease::OutBack).OnComplete([self] {
            if (SplashScreen* s = self.Get())
                s->OnAnimationDone();
        });
}

void SplashScreen::OnAnimationDone() {
    // Guards against a second end event, which would start another load of the hub.
    if (_started)
        return;
    _started = true;
    _handOver = StartRoutine(LoadVelkSceneAndChange());
}

// Shows the popup and fills it from the request; an empty title keeps the popup's own. It does not
// wait for the player: callers wait on isDoneNicknameChecking or on the popup list.
void SplashScreen::ShowProfilePopup(const ProfilePopupRequest& request) {
    auto* popup = PopupManager2::Instance()->ShowPopup<Velk::Popup::ProfileEditPopup>(0.0f);
    if (popup == nullptr) {
        Log::Error("SplashScreen: the profile popup is missing; the nickname step ends without it");
        // The popup would have set this flag. Setting it here frees the sign-in sequence, which
        // has no time limit on that step.
        ZanpoGlobalValue::isDoneNicknameChecking = true;
        return;
    }
    popup->SetNewUserPopup(true);
    if (!request.title.empty())
        popup->SetTitle(request.title);
    popup->SetDescType(request.descType == ProfilePopupRequest::DescType::Error
                           ? Velk::Popup::DescType::Error
                           : Velk::Popup::DescType::Normal);
    popup->SetBackendEnable(request.backendEnable);
    popup->SetIsGuest(request.isGuest);
}

// Steps the sequence once a frame and shows the popups it asks for. The two shown flags are needed
// because the sequence stays in a popup's step for many frames, and each popup must open only
// once.
Runtime::Routine SplashScreen::SignInPhase() {
    SignInSequence sequence(*_signIn);
    sequence.Begin();
    bool choiceShown = false;
    bool profileShown = false;
    Runtime::Ref<Popup::SelectLoginPopup> choice;
    while (!sequence.IsDone()) {
        sequence.Update(Runtime::Time::UnscaledDeltaTime());
        if (sequence.CurrentStep() == SignInSequence::Step::LoginChoice) {
            if (!choiceShown) {
                choiceShown = true;
                choice = PopupManager2::Instance()->ShowPopup<Popup::SelectLoginPopup>(0.0f);
                if (Popup::SelectLoginPopup* p = choice.Get())
                    p->SetSignIn(_signIn.get());
                else
                    Log::Error("SplashScreen: the login choice is missing; the player goes on as a guest");
            }
            Popup::SelectLoginPopup* p = choice.Get();
            // A null popup, whether it never opened or has gone since, is taken as the guest
            // choice. The answer takes effect in the next Update, which leaves this step, so the
            // guest choice is made once.
            if (p == nullptr || p->IsAnswered()) {
                if (p == nullptr)
                    _signIn->ChooseGuestLogin();
                sequence.LoginChoiceAnswered();
            }
        }
        if (sequence.CurrentStep() == SignInSequence::Step::ProfilePopup && !profileShown) {
            profileShown = true;
            // The request can be dereferenced because the sequence enters this step only after the
            // manager's ProfilePopup held a value.
            ShowProfilePopup(*sequence.ProfilePopup());
        }
        co_await Runtime::NextFrame();
    }
    const SignInSequence::Report& report = sequence.Result();
    Log::Info(std::string("SplashScreen: the sign-in phase ended; platform sign-in ") +
              ServerResponseName(report.platformSignIn) + ", backend login " +
              ServerResponseName(report.backendLogin) + (report.isGuest ? ", guest" : ""));
    // The hub may not activate while the nickname step is open or a popup is still up, so the
    // phase ends only after both are over.
    co_await Runtime::WaitWhile([] { return !ZanpoGlobalValue::isDoneNicknameChecking; });
    co_await Runtime::WaitWhile([] { return AnyPopupShowing(); });
    co_await Runtime::WaitWhile([] { return AnyPopupShowing(); });
}

Runtime::Routine SplashScreen::LoadVelkSceneAndChange() {
    // Phase 1: the hub loads in the background, held.
    Runtime::SceneLoadOperation load = world().Scenes().LoadAsync(kVelkScene);
    load.SetAllowSceneActivation(false);
    float curTime = 0.0f;
    // The sign-in awaits across many frames, so this phase is timed by a steady clock and added to
    // curTime in one go. The loop further down counts frame times instead.
    const auto stopwatch = std::chrono::steady_clock::now();
    if (ZanpoGlobalValue::isFirstAccess) {
        // Phase 2: the sign-in, on the first pass of the process.
        co_await SignInPhase();
    } else {
        ZIDer::Cloud::CloudServiceManager::Instance().InitCloudServiceManager({}, false);
        if (_userData && _userData->portraitIndex.val == -1) {
            ProfilePopupRequest request;
            request.backendEnable = ServerResponse::Fail;
            // Cleared before the popup is shown, because ShowProfilePopup sets it back to true
            // when the popup is missing.
            ZanpoGlobalValue::isDoneNicknameChecking = false;
            ShowProfilePopup(request);
            // This second runs on the stopwatch, so it counts toward the minimum display time.
            co_await Runtime::WaitSecondsRealtime(1.0f);
        }
        co_await Runtime::WaitWhile([] { return AnyPopupShowing(); });
    }
    // Phase 3: the end of the first phase.
    curTime += std::chrono::duration<float>(std::chrono::steady_clock::now() - stopwatch).count();
    // Cleared only after the sign-in phase has ended; from then on a new splash screen takes the
    // shorter branch above.
    ZanpoGlobalValue::isFirstAccess = false;

    // Phase 4: the restore question, the minimum display time, the ad wait, the hand-over.
    auto& cloud = ZIDer::Cloud::CloudServiceManager::Instance();
    // Time from the first phase counts here. With the default minimum of 1.5 s, a sign-in of 1.0 s
    // leaves about 0.5 s to wait, while one of 4 s goes to the ad wait in the first pass unless
    // the restore question comes up.
    while (!(load.IsDone() && curTime >= minWaitTimeAfterAnimation)) {
        curTime += Runtime::Time::UnscaledDeltaTime();
        PopupManager2* popups = PopupManager2::Instance();
        const bool asking = std::find(popups->showingPopupList.begin(), popups->showingPopupList.end(),
                                      Velk::Popup::AskSyncDataPopup::kName) != popups->showingPopupList.end();
        // Asked before activation is allowed in the same pass, so the question comes ahead of the
        // hub. A question already on screen is not opened again.
        if (!_showOnce && !asking && cloud.IsHaveCloudData()) {
            if (auto* ask = popups->ShowPopup<Velk::Popup::AskSyncDataPopup>(0.0f)) {
                _showOnce = true;
                ask->UpdateData();
                while (!Velk::Popup::AskSyncDataPopup::IsComplete()) {
                    co_await Runtime::NextFrame();
                    // Time spent on the question counts as display time: at 0.4 s, an answer after
                    // 3 s gives about 3.4 s, and this same pass goes on to the ad wait.
                    curTime += Runtime::Time::UnscaledDeltaTime();
                }
            } else {
                // Marked as shown even though it is missing, so the error is logged once and not
                // on each frame.
                _showOnce = true;
                Log::Error("SplashScreen: the restore question is missing; the local record stays");
            }
        }
        // The activation test makes the ad wait run once; later passes only wait for the load to
        // finish.
        if (curTime >= minWaitTimeAfterAnimation && !load.AllowSceneActivation()) {
            co_await WaitAdLoading();
            load.SetAllowSceneActivation(true);
        }
        co_await Runtime::NextFrame();
    }
}

// Returns at once when a rewarded ad is ready. A null manager is looked up again each frame and
// does not cut the wait short. With the default 2.0 s and frames of 0.5 s, it gives up after four
// frames.
Runtime::Routine SplashScreen::WaitAdLoading() {
    float timer = 0.0f;
    while (true) {
        PlumetPackage::Ads::AdManager* ads = PlumetPackage::Ads::AdManager::Instance();
        if ((ads != nullptr && ads->IsLoadedReward()) || timer >= adWaitingTime)
            co_return;
        co_await Runtime::NextFrame();
        timer += Runtime::Time::UnscaledDeltaTime();
    }
}

}  // namespace Splash
