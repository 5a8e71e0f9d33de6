/*
 * Runs the two start-up popups that ask the player something: how to log in, and who referred
 * them. The login popup passes each button press to the sign-in manager it was given and records
 * the outcome, which the start-up screen polls through IsAnswered. The referral popup starts a
 * routine that waits for the referral manager's result and then either closes the popup or shows a
 * toast and leaves it open.
 */
#include "splash/SplashPopups.h"

#include "base/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "foundation/ui/PopupManager2.h"
#include "services/cloud/CloudServiceManager.h"

namespace Splash::Popup {

using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

// ---- SelectLoginPopup ----

void SelectLoginPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
}

// Clears the last answer on each showing, so a reused popup does not count as answered before a
// button is pressed. The sign-in set earlier stays.
void SelectLoginPopup::ShowWill() {
    PopupBase::ShowWill();
    _answered = false;
    _googleLoginResponse = ServerResponse::Waiting;
}

void SelectLoginPopup::OnPressedGoogleLoginButton() {
    if (_answered)
        return;
    if (_signIn == nullptr) {
        Log::Error("SelectLoginPopup: no sign-in to answer; the platform button does nothing");
        return;
    }
    _googleLoginResponse = _signIn->ChoosePlatformLogin();
    // Any result but Success leaves _answered false and the popup open, so the player can press
    // again or choose the guest button.
    if (_googleLoginResponse == ServerResponse::Success) {
        _answered = true;
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
    } else if (Runtime::Text* t = messageText.Get()) {
        t->SetText("로그인하지 못했습니다.\n다시 시도하거나 게스트로 시작해 주세요.");
    }
}

void SelectLoginPopup::OnPressedGuestLoginButton() {
    if (_answered)
        return;
    // Without a sign-in the popup still closes and counts as answered, so the start-up does not
    // wait on it forever.
    if (_signIn != nullptr)
        _signIn->ChooseGuestLogin();
    else
        Log::Error("SelectLoginPopup: no sign-in to answer; the guest choice is not saved");
    _answered = true;
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

// ---- InviteUserInputPopup ----

void InviteUserInputPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    HideErrorToast();
}

void InviteUserInputPopup::ShowWill() {
    PopupBase::ShowWill();
    // A check left over from an earlier showing is stopped first; otherwise its late result could
    // close this showing or put up a toast.
    if (_check.IsRunning())
        StopRoutine(_check);
    _check = {};
}

void InviteUserInputPopup::HideErrorToast() {
    if (Runtime::CanvasGroup* toast = nicknameCheckToast.Get())
        _toastFlash.Release(*toast);
}

void InviteUserInputPopup::ShowErrorToast(const std::string& errorMsg) {
    if (Runtime::Text* t = errorToastText.Get())
        t->SetText(errorMsg.empty() ? ReferralManager::kOwnNicknameToast : errorMsg);
    if (Runtime::CanvasGroup* toast = nicknameCheckToast.Get())
        _toastFlash.Play(*toast);
}

void InviteUserInputPopup::OnPressedNoneButton() {
    // Skipping is ignored while a check runs, so a skip and a submitted name cannot both be under
    // way.
    if (_check.IsRunning())
        return;
    _referral.SkipReferral();
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void InviteUserInputPopup::OnPressedSubmitButton() {
    // One check at a time: further presses do nothing until the routine has ended.
    if (!_check.IsRunning())
        _check = StartRoutine(CheckInviteNickname());
}

Runtime::Routine InviteUserInputPopup::CheckInviteNickname() {
    Runtime::InputField* input = inviteNicknameInput.Get();
    // A missing input field is checked as an empty name, so the referral manager decides that case
    // too.
    _referral.CheckInviteNickname(input != nullptr ? input->text() : std::string());
    co_await Runtime::WaitWhile(
        [this] { return _referral.Result() == ReferralManager::InviteCheck::Waiting; });
    switch (_referral.Result()) {
        case ReferralManager::InviteCheck::OwnNickname:
        case ReferralManager::InviteCheck::NotFound:
            // The routine ends here with the popup still open, which makes IsRunning false and
            // lets the player submit another name.
            ShowErrorToast(_referral.ErrorToast());
            co_return;
        case ReferralManager::InviteCheck::Skipped:
        case ReferralManager::InviteCheck::Invited:
            PopupManager2::Instance()->HidePopup(kName, 0.0f);
            co_return;
        case ReferralManager::InviteCheck::Idle:
        case ReferralManager::InviteCheck::Waiting:
            co_return;
    }
}

}  // namespace Splash::Popup
