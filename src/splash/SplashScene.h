#pragma once

#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "foundation/ui/ScreenBase.h"
#include "playerdata/UserData.h"
#include "services/signin/SignInManager.h"
#include "services/startup/StartupServices.h"

namespace Splash {

// The root of "SplashScene", the program's first scene: it registers the static-data tables, runs the
// once-per-process set-up of the save, the services, the ads and the sound, and opens "SplashScreen".
class SplashScene : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> screenRoot;
    std::vector<Runtime::RectTransform*> popupRoots;
    std::vector<Runtime::Ref<Runtime::CanvasScaler>> canvasScalers;

    // The once-per-process set-up (later calls do nothing): the save with its cloud hand-over, the remote
    // settings, the reminders (StartupServices::InitOnce), then the ads and the music.
    static void InitOnce();

protected:
    void Awake() override;
    void Start() override;
};

// The start-up screen: the logo animation, then the hand-over routine LoadVelkSceneAndChange, which
// loads "VelkScene" in the background with its activation held, runs the sign-in phase on the first pass
// of the process (SignInSequence, with the login choice and the profile popup it asks for), asks the
// cloud-restore question once when a better cloud copy waits, keeps the screen up at least
// minWaitTimeAfterAnimation seconds, waits at most adWaitingTime seconds for a rewarded video and lets
// the hub activate.
class SplashScreen : public DEZoveDaz::UI::ScreenBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> logo;
    Runtime::Ref<Runtime::CanvasGroup> logoGroup;
    float logoSeconds = 0.8f;  // the length of the logo's "In" clip
    float minWaitTimeAfterAnimation = 1.5f;
    float adWaitingTime = 2.0f;

    void PreInit() override;
    void ShowWill() override;
    void ShowDone() override;

    // The end of the logo's "In" clip: starts the hand-over (once per screen).
    void OnAnimationDone();

    // For the scene's popups and tests.
    SignInManager& SignIn() { return *_signIn; }
    bool IsHandOverRunning() const { return _handOver.IsRunning(); }
    bool WasRestoreQuestionShown() const { return _showOnce; }

private:
    Runtime::Routine LoadVelkSceneAndChange();
    Runtime::Routine SignInPhase();
    Runtime::Routine WaitAdLoading();
    void ShowProfilePopup(const ProfilePopupRequest& request);

    std::shared_ptr<Data::UserData> _userData;
    std::unique_ptr<SignInManager> _signIn = std::make_unique<SignInManager>();
    bool _showOnce = false;
    bool _started = false;
    Runtime::RoutineHandle _handOver;
    Runtime::TweenHandle _logoTween;
};

}  // namespace Splash
