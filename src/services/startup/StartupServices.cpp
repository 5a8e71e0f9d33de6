/*
 * Sets up the save store, the remote settings and the reminders once, then walks the first sign-in
 * as a state machine polled once a frame. Begin puts the sequence at its first step; from there
 * Update polls the sign-in manager and the platform services and moves on through Enter, which
 * restarts the wait clock. A case in Update that returns ends its frame, while one that breaks
 * goes on to the shared code below the switch, which picks the login choice, the player id wait or
 * the backend login.
 */
#include "services/startup/StartupServices.h"

#include <memory>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "platform/backend/IGameBackend.h"
#include "platform/games/IGamesService.h"
#include "platform/reachability/IReachability.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/notifications/NotificationManager.h"

namespace Splash {

using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Platform::Service;
using Zanpo::ZanpoGlobalValue;

void StartupServices::InitOnce(Zanpo::RemoteSettingDefaults remoteDefaults) {
    if (_isInitOnce) {
        return;
    }
    Log::Info("INIT ONCE!!!!");
    // An earlier set-up is only logged: the rest still runs, so the remote settings and the
    // reminders start either way.
    if (GameDataManager2::IsInitialized()) {
        Log::Error(
            "Start-up: the save store was set up before the start-up's services; its saves do not reach "
            "the cloud copy");
    }
    GameDataManager2::PreInit(std::make_shared<UserData>(), std::make_shared<Data::GameData>(),
                              [](const std::string& key, const std::string& text) {
                                  // The cloud manager is looked up each time the callback runs,
                                  // not when it is registered.
                                  ZIDer::Cloud::CloudServiceManager::Instance().SaveUserDataToCloudStoreData(
                                      key, text);
                              });
    Zanpo::RemoteConfigProvider::Instance().Init(remoteDefaults);
    ZIDer::Notification::NotificationManager::Instance().PreInit(
        ZIDer::Notification::NotificationManager::StartupInfo());
    _isInitOnce = true;
}

const char* SignInSequence::StepName(Step step) {
    switch (step) {
        case Step::NotStarted:
            return "NotStarted";
        case Step::BackendInit:
            return "BackendInit";
        case Step::PlatformSignIn:
            return "PlatformSignIn";
        case Step::LoginChoice:
            return "LoginChoice";
        case Step::PlayerId:
            return "PlayerId";
        case Step::BackendLogin:
            return "BackendLogin";
        case Step::NewProfileCheck:
            return "NewProfileCheck";
        case Step::ProfilePopup:
            return "ProfilePopup";
        case Step::Done:
            return "Done";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a step without a name.
    return "?";
}

// Resetting the clock with the step gives each step its own full wait; setting _step directly
// would carry over the time spent in the step before.
void SignInSequence::Enter(Step step) {
    _step = step;
    _waited = 0;
}

// Callers put this behind && after their still-waiting test, so the clock runs only while an
// answer is due. With frames of 0.5 s the 30th call brings _waited to 15.0, which is no longer
// below the limit, so the manager is told to give up and the caller moves on.
bool SignInSequence::TimedOut(double frameSeconds, const char* what) {
    _waited += frameSeconds;
    if (_waited < kAnswerTimeoutSeconds) {
        return false;
    }
    _manager.GiveUpWaiting(what);
    return true;
}

void SignInSequence::Begin() {
    _report = Report{};
    _choiceAnswered = false;
    _manager.InitBackend();
    Enter(Step::BackendInit);
}

void SignInSequence::LoginChoiceAnswered() {
    _choiceAnswered = true;
}

void SignInSequence::StartBackendLogin() {
    bool isGuest = true;
    ServerResponse platform = _manager.GoogleLoginResponse();
    // _step still names the step that led here, because Enter comes last. Moving Enter above this
    // test would let a missing player id pass as a platform login.
    if (_step == Step::PlayerId && Service<Platform::IGamesService>::Current().PlayerId().empty()) {
        platform = ServerResponse::Fail;  // the player id never came: a guest login
    }
    _manager.TryServerLogin(platform, isGuest);
    _report.isGuest = isGuest;
    Enter(Step::BackendLogin);
}

void SignInSequence::Update(double frameSeconds) {
    const std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>();
    switch (_step) {
        case Step::NotStarted:
        case Step::Done:
            return;
        case Step::BackendInit:
            if (!_manager.IsBackEndInit() && !TimedOut(frameSeconds, "the backend starts")) {
                return;
            }
            // Also reached after a time-out, so the report asks the backend itself instead of
            // taking the end of the wait as success.
            _report.backendStarted = Service<Platform::IGameBackend>::Current().IsInitialized();
            // A missing record counts as no earlier failure, so the sign-in is tried. Otherwise
            // the break goes straight to the shared code below the switch.
            if (!record || !record->isPlayServiceFailed.val) {
                _manager.TryGoogleLogin();
                Enter(Step::PlatformSignIn);
                return;
            }
            break;
        case Step::PlatformSignIn:
            if (_manager.GoogleLoginResponse() == ServerResponse::Waiting &&
                !TimedOut(frameSeconds, "the platform signs in")) {
                return;
            }
            break;
        case Step::LoginChoice:
            // This step has no time limit: it waits for the player, not for a service.
            if (!_choiceAnswered) {
                return;
            }
            break;
        case Step::PlayerId:
            if (Service<Platform::IGamesService>::Current().PlayerId().empty()) {
                // Counted here without TimedOut, so the manager is not told to give up.
                // StartBackendLogin sees the empty id and passes Fail in place of the platform's
                // answer.
                _waited += frameSeconds;
                if (_waited < kAnswerTimeoutSeconds) {
                    return;
                }
                Log::Error("[RX] the platform player id never came; logging in as a guest");
            }
            StartBackendLogin();
            return;
        case Step::BackendLogin:
            if (_manager.BackendLoginResponse() == ServerResponse::Waiting &&
                !TimedOut(frameSeconds, "the backend logs in")) {
                return;
            }
            _report.backendLogin = _manager.BackendLoginResponse();
            _manager.CheckAndShowNewProfilePopup(_report.backendLogin, _report.isGuest);
            Enter(Step::NewProfileCheck);
            // Falling through lets a check that is already over finish in this same frame.
            [[fallthrough]];
        case Step::NewProfileCheck:
            if (_manager.IsNewProfileCheckRunning() && !TimedOut(frameSeconds, "the nickname is sent")) {
                return;
            }
            if (_manager.ProfilePopup()) {
                _report.profilePopupShown = true;
                Enter(Step::ProfilePopup);
                return;
            }
            Enter(Step::Done);
            return;
        case Step::ProfilePopup:
            // No time limit here either. Whoever shows the popup must see to it that the flag gets
            // set, even when the popup cannot open, or the sequence stays in this step.
            if (ZanpoGlobalValue::isDoneNicknameChecking) {
                Enter(Step::Done);
            }
            return;
    }
    // After the platform sign-in (or its skip) or the login choice.
    _report.platformSignIn = _manager.GoogleLoginResponse();
    // The step test keeps the choice from being asked twice: once answered, this code runs again
    // with _step still at LoginChoice and must go on to the login.
    if (_step != Step::LoginChoice && _manager.NeedsLoginChoice()) {
        Enter(Step::LoginChoice);
        return;
    }
    Platform::IGamesService& games = Service<Platform::IGamesService>::Current();
    // The id is worth a wait only when the platform has signed in and the network is reachable.
    // Offline, or with the id already there, the backend login starts in this frame.
    if (_manager.GoogleLoginResponse() == ServerResponse::Success && games.IsAuthenticated() &&
        Service<Platform::IReachability>::Current().IsReachable() && games.PlayerId().empty()) {
        Enter(Step::PlayerId);
        return;
    }
    StartBackendLogin();
}

}  // namespace Splash
