/*
 * Handles both ends of a referral through backend messages. On the invited player's side,
 * CheckInviteNickname looks the referrer up, marks the own record as invited and sends a message
 * ending in kGiftSuffix. On the inviter's side, CheckInviteEvent reads the unread messages,
 * recognises gifts by that ending and keeps them in the player's record for the reward display.
 * Replies arrive through callbacks, with _result and _errorToast holding the state of the nickname
 * check.
 */
#include "services/referral/ReferralManager.h"

#include <utility>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "platform/backend/IGameBackend.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace Splash {

using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Platform::BackendResult;
using Platform::IGameBackend;
using Platform::Service;
using Zanpo::ZanpoGlobalValue;
namespace Rows = Platform::BackendRows;

namespace {

// The length test must come first: for a text shorter than the suffix the unsigned subtraction
// would wrap round.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Wraps a reply handler so that it runs only while the alive token still has an owner. The handler
// holds the token weakly, so a waiting request does not prolong its life, and a late reply is
// dropped before f can use a captured this.
template <class F>
auto Guarded(const std::shared_ptr<char>& alive, F f) {
    return [weak = std::weak_ptr<char>(alive), f = std::move(f)](const BackendResult& r) {
        if (!weak.expired()) {
            f(r);
        }
    };
}

}  // namespace

void ReferralManager::SkipReferral() {
    ZanpoGlobalValue::isDoneNicknameChecking = true;
}

void ReferralManager::CheckInviteNickname(const std::string& referrerNickname) {
    // One check at a time: a further press while a reply is outstanding is ignored.
    if (_result == InviteCheck::Waiting) {
        return;
    }
    _errorToast.clear();
    const std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>();
    const std::string own = record ? record->userName.val : std::string();
    if (referrerNickname == own) {
        _errorToast = kOwnNicknameToast;
        _result = InviteCheck::OwnNickname;
        return;
    }
    // An empty name means the player names no referrer; the nickname step counts as done without
    // any request.
    if (referrerNickname.empty()) {
        SkipReferral();
        _result = InviteCheck::Skipped;
        return;
    }
    // Set before the request, so that a reply delivered during the call itself is not overwritten
    // by Waiting.
    _result = InviteCheck::Waiting;
    IGameBackend& backend = Service<IGameBackend>::Current();
    backend.GetUserInfoByNickname(
        referrerNickname, Guarded(_alive, [this, referrerNickname, own](const BackendResult& r) {
            std::optional<std::string> referrer;
            if (r.IsSuccess() && !r.Rows().empty()) {
                referrer = Rows::Text(r.Rows()[0], "inDate");
            }
            // isDoneNicknameChecking stays as it was, and since _result is no longer Waiting
            // another name can be tried.
            if (!referrer) {
                Log::Info("[RX] referrer \"" + referrerNickname + "\" not found: " + r.Describe());
                _errorToast = kNotFoundToast;
                _result = InviteCheck::NotFound;
                return;
            }
            // The record is fetched anew, because the one held when the request went out may have
            // been replaced since.
            if (std::shared_ptr<UserData> held = GameDataManager2::GetData<UserData>()) {
                held->isInvitedUser.val = true;
                GameDataManager2::SaveData<UserData>(true);
            }
            IGameBackend& b = Service<IGameBackend>::Current();
            // This handler touches no member, so it needs no guard.
            b.InsertLog(kLogType, {{"inviterName", referrerNickname}, {"newUserName", own}},
                        [](const BackendResult& l) {
                            if (!l.IsSuccess()) {
                                Log::Error("[RX] referral log record failed: " + l.Describe());
                            }
                        });
            // The referrer's inDate from the lookup is the address. The text has to end in
            // kGiftSuffix, or the inviter's CheckInviteEvent would not take it for a gift.
            b.SendMessage(*referrer, own + kGiftSuffix, Guarded(_alive, [this](const BackendResult& m) {
                if (!m.IsSuccess()) {
                    Log::Error("유저 못찾음!, : " + m.errorCode + " (" + m.Describe() + ")");
                }
                // Reached after a failed send too: the failure is logged and the check still ends
                // as Invited.
                ZanpoGlobalValue::isDoneNicknameChecking = true;
                _result = InviteCheck::Invited;
            }));
        }));
}

// True means the message list was requested, not that it has arrived. showInvitedReward is called
// from this method itself, showInviteReward from the reply.
bool ReferralManager::CheckInviteEvent(
    bool isShowTutorial, std::function<void()> showInvitedReward,
    std::function<void(const std::vector<Velk::MessageInfo>&)> showInviteReward) {
    IGameBackend& backend = Service<IGameBackend>::Current();
    if (!backend.IsInitialized() || ZanpoGlobalValue::loginType != Zanpo::LoginType::Federation) {
        return false;
    }
    const std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>();
    if (!record) {
        Log::Error("Referral: no player record is held; the messages are not read");
        return false;
    }
    backend.SendQueue().GetReceivedMessageList(Guarded(
        _alive, [isShowTutorial, showInviteReward = std::move(showInviteReward)](const BackendResult& r) {
            if (!r.IsSuccess()) {
                Log::Error("[RX] received messages not read: " + r.Describe());
                return;
            }
            const std::shared_ptr<UserData> held = GameDataManager2::GetData<UserData>();
            if (!held) {
                return;
            }
            for (const auto& row : r.Rows()) {
                // A row without a readable isRead counts as unread.
                if (Rows::Bool(row, "isRead").value_or(false)) {
                    continue;
                }
                const std::optional<std::string> inDate = Rows::Text(row, "inDate");
                if (!inDate) {
                    Log::Error("Referral: a received message without its id is skipped");
                    continue;
                }
                const std::string content = Rows::Text(row, "content").value_or("");
                if (EndsWith(content, kGiftSuffix)) {
                    held->messageInfoList.push_back(
                        Velk::MessageInfo{*inDate, Rows::Text(row, "senderNickname").value_or(""), content});
                    // Saved before the message is fetched below, so the gift is already in the
                    // record when the backend is told it was read.
                    GameDataManager2::SaveData<UserData>(true);
                }
                // Runs for messages of every kind, gift or not, so that the next call passes over
                // them.
                Service<IGameBackend>::Current().SendQueue().GetReceivedMessage(
                    *inDate, [](const BackendResult& m) {
                        if (!m.IsSuccess()) {
                            Log::Error("[RX] received message not marked read: " + m.Describe());
                        }
                    });
            }
            // The list also holds gifts kept earlier, so they are shown even when no new message
            // came. During the tutorial they simply stay in the record for a later call.
            if (!held->messageInfoList.empty() && !isShowTutorial && showInviteReward) {
                showInviteReward(held->messageInfoList);
            }
        }));
    if (record->isInvitedUser.val && !isShowTutorial && showInvitedReward) {
        showInvitedReward();
    }
    return true;
}

}  // namespace Splash
