#pragma once

#include <optional>
#include <string>

#include "services/remotesettings/RemoteConfigProvider.h"
#include "services/signin/SignInManager.h"

namespace Splash {

// The once-per-process set-up of the start-up's services (the start-up scene calls it first; later
// calls do nothing): the save store loads the player's record with the cloud copy as its hand-over,
// the remote settings start their fetch (nothing waits for it), the reminders are set up. The ad
// manager and the sound are the scene's own. Call it before anything else sets up the save store (an
// earlier set-up keeps no cloud hand-over: an error line says so).
class StartupServices {
public:
    static void InitOnce(Zanpo::RemoteSettingDefaults remoteDefaults);
    static bool IsInitOnce() { return _isInitOnce; }
    // Forgets the set-up (tests).
    static void ResetForTesting() { _isInitOnce = false; }

private:
    static inline bool _isInitOnce = false;
};

// The sign-in phase of the first start-up of the process, stepped once a frame by the start-up
// screen's routine:
//
//     SignInSequence signIn(manager);
//     signIn.Begin();
//     while (!signIn.IsDone()) {
//         signIn.Update(frameSeconds);
//         if (signIn.CurrentStep() == SignInSequence::Step::LoginChoice) { show the login choice once;
//             its buttons call manager.ChoosePlatformLogin() / ChooseGuestLogin(), then
//             signIn.LoginChoiceAnswered() }
//         if (signIn.CurrentStep() == SignInSequence::Step::ProfilePopup) { show signIn.ProfilePopup()
//             once; the popup sets ZanpoGlobalValue::isDoneNicknameChecking }
//         co_await NextFrame();
//     }
//
// Steps: backend start, platform sign-in (skipped when the last one failed), the login choice (when
// the last sign-in failed and the player never answered it), the platform player id, the backend
// login or sign-up, the new-profile check, the profile popup. Each wait on a service ends as a failure
// after kAnswerTimeoutSeconds; no failure stops the sequence. Report() tells how each request ended.
class SignInSequence {
public:
    enum class Step {
        NotStarted,
        BackendInit,
        PlatformSignIn,
        LoginChoice,
        PlayerId,
        BackendLogin,
        NewProfileCheck,
        ProfilePopup,
        Done,
    };
    static const char* StepName(Step step);

    struct Report {
        bool backendStarted = false;                              // the backend's start answered with success
        ServerResponse platformSignIn = ServerResponse::Waiting;  // Waiting: not tried (the guest choice)
        ServerResponse backendLogin = ServerResponse::Waiting;
        bool isGuest = true;
        bool profilePopupShown = false;  // the new-profile check asked for the profile popup
    };

    static constexpr double kAnswerTimeoutSeconds = 15.0;

    explicit SignInSequence(SignInManager& manager) : _manager(manager) {}

    void Begin();
    // One frame of `frameSeconds` (unscaled).
    void Update(double frameSeconds);
    // The login choice was answered (either button).
    void LoginChoiceAnswered();

    Step CurrentStep() const { return _step; }
    bool IsDone() const { return _step == Step::Done; }
    const std::optional<ProfilePopupRequest>& ProfilePopup() const { return _manager.ProfilePopup(); }
    const Report& Result() const { return _report; }

private:
    void Enter(Step step);
    bool TimedOut(double frameSeconds, const char* what);
    void StartBackendLogin();

    SignInManager& _manager;
    Step _step = Step::NotStarted;
    double _waited = 0;
    bool _choiceAnswered = false;
    Report _report;
};

}  // namespace Splash
