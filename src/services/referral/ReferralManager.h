#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playerdata/MessageInfo.h"

namespace Splash {

// Naming the referrer at start-up (the referral input's logic) and, in the hub, copying the unread
// referral-gift messages from the backend into the player's record (UserData.messageInfoList, saved with
// the cloud copy). Main thread only; the backend answers on the main thread.
class ReferralManager {
public:
    // How the referrer check ended.
    enum class InviteCheck {
        Idle,         // no check asked
        Waiting,      // the lookup or the gift message is on its way
        OwnNickname,  // the player typed their own nickname: ErrorToast() shows, the input stays
        NotFound,     // no player has that nickname: ErrorToast() shows, the input stays
        Skipped,      // empty input: like the none button
        Invited,      // the player is marked invited and the referrer got the gift message
    };

    static constexpr const char* kGiftSuffix = "유저의 추천인 선물";
    static constexpr const char* kLogType = "Invite_Event";
    static constexpr const char* kOwnNicknameToast = "사용할 수 없는 닉네임 입니다.\n다시 입력해 주세요.";
    static constexpr const char* kNotFoundToast = "해당 추천인 유저를 찾지\n못하였습니다.";

    ReferralManager() = default;
    ReferralManager(const ReferralManager&) = delete;
    ReferralManager& operator=(const ReferralManager&) = delete;

    // The none button: ends the start-up's nickname step (ZanpoGlobalValue::isDoneNicknameChecking).
    void SkipReferral();
    // The submit button: checks `referrerNickname` unless a check runs. Skipped and Invited end the
    // nickname step; a failed game-log record or gift message is logged and does not stop the referral.
    void CheckInviteNickname(const std::string& referrerNickname);
    InviteCheck Result() const { return _result; }
    const std::string& ErrorToast() const { return _errorToast; }

    // The hub's message check, each time the hub screen shows (nothing unless the backend started and the
    // player logged in with the platform identity). `showInvitedReward` is called when the player was
    // invited and the tutorial is not running; `showInviteReward` with the record's list when, after
    // the answer's rows were copied, it is not empty and the tutorial is not running. A failed list request
    // changes nothing. False when nothing was asked.
    bool CheckInviteEvent(bool isShowTutorial, std::function<void()> showInvitedReward,
                          std::function<void(const std::vector<Velk::MessageInfo>&)> showInviteReward);

private:
    InviteCheck _result = InviteCheck::Idle;
    std::string _errorToast;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace Splash
