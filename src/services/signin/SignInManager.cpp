/*
 * Carries out the start-up's sign-in as a series of requests: backend start, platform sign-in,
 * backend login and nickname check. A login or nickname request puts its response field at
 * Waiting, and its callback or an early exit moves it to Success or Fail for the polling caller,
 * who passes the result on to the next step. Login outcomes are also kept in the player's record,
 * while the login type and the end of the nickname step go to ZanpoGlobalValue. The callbacks are
 * tied to the _alive token, so replacing it cuts off whatever is still pending.
 */
#include "services/signin/SignInManager.h"

#include <memory>
#include <utility>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "base/TextUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "platform/backend/IGameBackend.h"
#include "platform/reachability/IReachability.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"

namespace Splash {

using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Platform::BackendResult;
using Platform::IGameBackend;
using Platform::IGamesService;
using Platform::Service;
using Zanpo::ZanpoGlobalValue;

namespace {

bool Online() {
    return Service<Platform::IReachability>::Current().IsReachable();
}

// Logs when no record is held, and callers must still test for null. NeedsLoginChoice and
// GiveUpWaiting fetch the record directly, so they pass over a missing one without an error line.
std::shared_ptr<UserData> Record() {
    std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>();
    if (!record) {
        Log::Error("Sign-in: no player record is held (the save store is not set up)");
    }
    return record;
}

void SaveWithCloud() {
    GameDataManager2::SaveData<UserData>(true);
}

void StartCloudForced() {
    ZIDer::Cloud::CloudServiceManager::Instance().InitCloudServiceManager({}, true);
}

// A callback that runs only while the manager lives.
template <class F>
auto Guarded(const std::shared_ptr<char>& alive, F f) {
    // Holds the token weakly, so the callback does not prolong its life. The token expires when
    // the manager is destroyed and also when GiveUpWaiting replaces it; f, with its captured this,
    // is then not run.
    return [weak = std::weak_ptr<char>(alive), f = std::move(f)](auto&&... args) {
        if (!weak.expired()) {
            f(std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace

const char* ServerResponseName(ServerResponse response) {
    switch (response) {
        case ServerResponse::Waiting:
            return "Waiting";
        case ServerResponse::Success:
            return "Success";
        case ServerResponse::Fail:
            return "Fail";
    }
    return "?";
}

// The games-service handler is guarded by `_alive`: once the manager is gone it does nothing, so the
// destructor need not reach the service (which may already be gone at the end of the process).
SignInManager::~SignInManager() = default;

// Forgets the subscription, and removes the handler only if the service subscribed to is still the
// current one; otherwise the old pointer is not followed. With nothing subscribed it changes
// nothing, so callers need not check first.
void SignInManager::Unsubscribe() {
    if (_authService != nullptr && _authService == &Service<IGamesService>::Current()) {
        _authService->AuthStatusChanged().Remove(_authHandler);
    }
    _authService = nullptr;
    _authHandler = 0;
}

void SignInManager::InitBackend() {
    _isBackEndInit = false;
    if (!Online()) {
        Log::Info("[RX] backend not started: no network");
        // Being offline counts as an answer; otherwise the start-up would wait for a callback that
        // was never requested.
        _isBackEndInit = true;
        return;
    }
    Service<IGameBackend>::Current().Initialize(Guarded(_alive, [this](bool ok) {
        if (!ok) {
            Log::Error("[RX] backend initialisation failed");
        }
        // Set on failure too: the flag says that the backend answered, not that it works.
        _isBackEndInit = true;
    }));
}

void SignInManager::TryGoogleLogin() {
    // Must be Waiting before anything else runs, because OnAuthStatusChange drops an answer when
    // no request is open. That includes the direct call in the offline branch below.
    _googleLoginResponse = ServerResponse::Waiting;
    _isAuthDone = false;
    if (!Online()) {
        Log::Info("[RX] platform sign-in failed: no network");
        OnAuthStatusChange(Platform::AuthStatus::Failed, std::string("no network"));
        return;
    }
    // Drops the handler of an earlier attempt, so that one status change is not handled twice.
    Unsubscribe();
    IGamesService& games = Service<IGamesService>::Current();
    _authService = &games;
    // Added before Authenticate so that a status change raised during that call is still received.
    _authHandler = games.AuthStatusChanged().Add(Guarded(
        _alive, [this](const std::optional<Platform::AuthStatus>& result,
                       const std::optional<std::string>& error) { OnAuthStatusChange(result, error); }));
    games.Authenticate();
}

// Ends the platform sign-in at the first status change after TryGoogleLogin. The reported status
// and error are only logged; whether the player is signed in is asked of the service itself, and
// being offline counts as not signed in. The offline branch of TryGoogleLogin comes through here
// as well, so that the failure is saved in the same way.
void SignInManager::OnAuthStatusChange(const std::optional<Platform::AuthStatus>& result,
                                       const std::optional<std::string>& error) {
    if (result) {
        Log::Info(std::string("ON AUTH STATUS CHANGE: ") + Platform::AuthStatusName(*result));
    }
    if (error) {
        Log::Info("error: " + *error);
    }
    _isAuthDone = true;
    if (_googleLoginResponse != ServerResponse::Waiting) {
        return;  // a later status change (say, a sign-out) answers no request
    }
    Unsubscribe();
    const bool signedIn = Online() && Service<IGamesService>::Current().IsAuthenticated();
    if (std::shared_ptr<UserData> record = Record()) {
        record->isPlayServiceFailed.val = !signedIn;
        SaveWithCloud();
    }
    _googleLoginResponse = signedIn ? ServerResponse::Success : ServerResponse::Fail;
    if (signedIn) {
        StartCloudForced();
    }
}

// Both flags come from the saved record, so an answered choice is remembered by later starts.
// Without a record no choice is asked for.
bool SignInManager::NeedsLoginChoice() const {
    const std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>();
    return record && record->isPlayServiceFailed.val && !record->wasTriedPopupLogin.val;
}

ServerResponse SignInManager::ChoosePlatformLogin() {
    IGamesService& games = Service<IGamesService>::Current();
    bool signedIn = false;
    if (Online()) {
        games.Authenticate();
        // Read straight after the call and without a subscription, so a sign-in that completes
        // later counts as failed here.
        signedIn = games.IsAuthenticated();
    }
    std::shared_ptr<UserData> record = Record();
    if (record) {
        record->isPlayServiceFailed.val = !signedIn;
        SaveWithCloud();
    }
    // Replaces the result of the earlier attempt, so that TryServerLogin, given
    // GoogleLoginResponse(), takes the platform path after a successful choice.
    _googleLoginResponse = signedIn ? ServerResponse::Success : ServerResponse::Fail;
    if (signedIn) {
        StartCloudForced();
        // Only success marks the choice as answered. After a failure isPlayServiceFailed is true
        // and this flag is untouched, so NeedsLoginChoice still returns true if it did before.
        if (record) {
            record->wasTriedPopupLogin.val = true;
            SaveWithCloud();
        }
    }
    return _googleLoginResponse;
}

// Leaves isPlayServiceFailed and the platform response as they are. TryServerLogin logs in as a
// guest on anything but Success, so nothing more is needed to select that path.
void SignInManager::ChooseGuestLogin() {
    if (std::shared_ptr<UserData> record = Record()) {
        record->wasTriedPopupLogin.val = true;
        SaveWithCloud();
    }
}

// Chooses the identity first and then sends one login. The callbacks do not capture isGuest: it is
// written before the request goes out, so the caller's variable need not outlive this call.
void SignInManager::TryServerLogin(ServerResponse googleLoginResponse, bool& isGuest) {
    _backendLoginResponse = ServerResponse::Waiting;
    IGameBackend& backend = Service<IGameBackend>::Current();
    IGamesService& games = Service<IGamesService>::Current();
    const bool online = Online();
    // An earlier Success is not enough: the network or the platform session may have gone since,
    // and the login then falls back to guest.
    if (googleLoginResponse == ServerResponse::Success && online && games.IsAuthenticated()) {
        ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
        isGuest = false;
        const std::string id = games.PlayerId();
        // Without an id there is nothing to log in with. This ends as Fail and does not turn into
        // a guest login.
        if (id.empty()) {
            Log::Error("[RX] backend login failed: the platform player id is not known");
            _backendLoginResponse = ServerResponse::Fail;
            return;
        }
        backend.CustomLogin(id, id, Guarded(_alive, [this, id](const BackendResult& r) {
                                if (r.IsSuccess()) {
                                    _backendLoginResponse = ServerResponse::Success;
                                    return;
                                }
                                // Only these two codes lead to a sign-up. With "401" the response
                                // stays Waiting until the sign-up answers; with "500", for
                                // example, it becomes Fail at once, so a server fault does not
                                // create an account.
                                if (r.statusCode != "400" && r.statusCode != "401") {
                                    Log::Error("[RX] backend login failed: " + r.Describe());
                                    _backendLoginResponse = ServerResponse::Fail;
                                    return;
                                }
                                Log::Info("[RX] no backend account yet (" + r.statusCode + "): signing up");
                                // Guarded again, so that giving up between the login's answer and
                                // the sign-up's drops the second one too. A successful sign-up
                                // counts as the login; no further login request follows.
                                Service<IGameBackend>::Current().CustomSignUp(
                                    id, id, Guarded(_alive, [this](const BackendResult& s) {
                                        if (!s.IsSuccess()) {
                                            Log::Error("[RX] backend sign-up failed: " + s.Describe());
                                        }
                                        _backendLoginResponse =
                                            s.IsSuccess() ? ServerResponse::Success : ServerResponse::Fail;
                                    }));
                            }));
        return;
    }
    ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
    isGuest = true;
    if (!online) {
        Log::Info("[RX] guest login failed: no network");
        _backendLoginResponse = ServerResponse::Fail;
        return;
    }
    backend.GuestLogin(Guarded(_alive, [this](const BackendResult& r) {
        if (!r.IsSuccess()) {
            Log::Error("[RX] guest login failed: " + r.Describe());
        }
        _backendLoginResponse = r.IsSuccess() ? ServerResponse::Success : ServerResponse::Fail;
    }));
}

// Compares the local profile with the backend account. If neither has a name to offer, a popup is
// requested; if only the local profile exists, its name is sent to the account; if only the
// account has a name, the record takes it over. With both present the local name is left alone,
// even if the two differ.
void SignInManager::CheckAndShowNewProfilePopup(ServerResponse backendResponse, bool isGuest) {
    ZanpoGlobalValue::isDoneNicknameChecking = false;
    _profilePopup.reset();
    // Success here means that no update is running, so the paths that finish within this call do
    // not keep IsNewProfileCheckRunning true.
    _nicknameUpdate = ServerResponse::Success;
    const std::shared_ptr<UserData> record = Record();
    // A portrait index of -1 marks a record without a profile, and a missing record is treated
    // alike. Past this test, a false noProfile guarantees that record is not null.
    const bool noProfile = !record || record->portraitIndex.val == -1;
    auto popup = [&](std::string title, ProfilePopupRequest::DescType desc, ServerResponse backend) {
        _profilePopup = ProfilePopupRequest{std::move(title), desc, backend, isGuest};
    };
    // Without a backend login a local profile is enough to go on. Otherwise the popup is requested
    // with its backend check disabled.
    if (backendResponse != ServerResponse::Success) {
        if (noProfile) {
            popup("", ProfilePopupRequest::DescType::Normal, ServerResponse::Fail);
        } else {
            ZanpoGlobalValue::isDoneNicknameChecking = true;
        }
        return;
    }
    IGameBackend& backend = Service<IGameBackend>::Current();
    const std::string accountNickname = backend.Nickname();
    if (accountNickname.empty()) {
        if (noProfile) {
            popup(kNewProfileTitle, ProfilePopupRequest::DescType::Normal, ServerResponse::Success);
            return;
        }
        const std::string name(DEZoveDaz::Util::TextUtil::TrimEnd(
            DEZoveDaz::Util::TextUtil::TrimStart(record->userName.val, " \t\r\n"), " \t\r\n"));
        // Set before the request, so that an answer given during the call is not overwritten by
        // Waiting.
        _nicknameUpdate = ServerResponse::Waiting;
        backend.UpdateNickname(name, Guarded(_alive, [this, isGuest](const BackendResult& r) {
                                   if (!r.IsSuccess()) {
                                       Log::Error("[RX] nickname update failed: " + r.Describe());
                                   }
                                   EndNicknameUpdate(r.IsSuccess(), isGuest);
                               }));
        return;
    }
    if (noProfile && record) {
        record->portraitIndex.val = DEZoveDaz::Util::EngineRandom::Range(0, 5);
        record->userName.val = accountNickname;
        SaveWithCloud();
    }
    ZanpoGlobalValue::isDoneNicknameChecking = true;
}

// Closes the nickname update, from its callback or from GiveUpWaiting. On failure the step stays
// open and an error popup is left to ask for another name. Its backend field is Success because an
// update is only sent after the backend login succeeded.
void SignInManager::EndNicknameUpdate(bool ok, bool isGuest) {
    if (ok) {
        ZanpoGlobalValue::isDoneNicknameChecking = true;
    } else {
        _profilePopup = ProfilePopupRequest{kNicknameTitle, ProfilePopupRequest::DescType::Error,
                                            ServerResponse::Success, isGuest};
    }
    _nicknameUpdate = ok ? ServerResponse::Success : ServerResponse::Fail;
}

void SignInManager::GiveUpWaiting(const std::string& what) {
    Log::Error("[RX] no answer while " + what + "; taken as a failure");
    // Replacing the token makes every callback handed out so far inert, while requests made
    // afterwards get the new one and work as usual. It has to precede the changes below, or a late
    // answer could overwrite them.
    _alive = std::make_shared<char>(0);
    Unsubscribe();
    _isBackEndInit = true;
    // Here and below, only a field still at Waiting is changed; results already received are kept.
    if (_googleLoginResponse == ServerResponse::Waiting) {
        _googleLoginResponse = ServerResponse::Fail;
        if (std::shared_ptr<UserData> record = GameDataManager2::GetData<UserData>()) {
            record->isPlayServiceFailed.val = true;
            SaveWithCloud();
        }
    }
    if (_backendLoginResponse == ServerResponse::Waiting) {
        _backendLoginResponse = ServerResponse::Fail;
    }
    if (_nicknameUpdate == ServerResponse::Waiting) {
        // The isGuest passed to the check was captured by the callback just cut off, so it is
        // derived again from the login type that TryServerLogin stored.
        EndNicknameUpdate(false, ZanpoGlobalValue::loginType == Zanpo::LoginType::Guest);
    }
}

}  // namespace Splash
