#pragma once

#include <string>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "foundation/ui/PopupBase.h"
#include "hub/popupkit/PopupKit.h"
#include "services/referral/ReferralManager.h"
#include "services/signin/SignInManager.h"

namespace Splash::Popup {

// "SelectLoginPopup": offered at start-up when the last platform sign-in failed and the player never
// answered it. The platform button signs in at once and closes only on success; the guest button closes
// it. The back key does nothing.
class SelectLoginPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "SelectLoginPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> messageText;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override {}

    // The start-up screen's sign-in, which the buttons answer through.
    void SetSignIn(SignInManager* signIn) { _signIn = signIn; }
    void OnPressedGoogleLoginButton();
    void OnPressedGuestLoginButton();

    // The player's answer closed the popup.
    bool IsAnswered() const { return _answered; }
    // Waiting until the platform button was pressed, then how its last try ended.
    ServerResponse GoogleLoginResponse() const { return _googleLoginResponse; }
    std::string ToString() const override { return kName; }

private:
    SignInManager* _signIn = nullptr;
    bool _answered = false;
    ServerResponse _googleLoginResponse = ServerResponse::Waiting;
};

// "InviteUserInputPopup": a new platform player names the friend who referred them, or skips. A
// referrer that cannot be found, or the player's own nickname, shows the error toast and keeps the popup.
class InviteUserInputPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "InviteUserInputPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::InputField> inviteNicknameInput;
    Runtime::Ref<Runtime::CanvasGroup> nicknameCheckToast;
    Runtime::Ref<Runtime::Text> errorToastText;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override {}

    void OnPressedNoneButton();
    void OnPressedSubmitButton();
    void ShowErrorToast(const std::string& errorMsg);
    void HideErrorToast();

    bool IsChecking() const { return _check.IsRunning(); }
    const ReferralManager& Referral() const { return _referral; }
    std::string ToString() const override { return kName; }

private:
    Runtime::Routine CheckInviteNickname();

    ReferralManager _referral;
    Runtime::RoutineHandle _check;
    Velk::PopupKit::Flash _toastFlash;
};

}  // namespace Splash::Popup
