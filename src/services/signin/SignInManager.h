#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/games/IGamesService.h"

namespace Splash {

// The state of one asynchronous server request, polled once a frame by the waiting code.
enum class ServerResponse { Waiting = 0, Success = 1, Fail = 2 };
const char* ServerResponseName(ServerResponse response);

// The profile popup the new-profile check asks the start-up screen to show (as a new user). The popup
// sets ZanpoGlobalValue::isDoneNicknameChecking when the player's nickname is accepted.
struct ProfilePopupRequest {
    enum class DescType { Normal = 0, Error = 1 };
    std::string title;  // empty: the popup's own title
    DescType descType = DescType::Normal;
    ServerResponse backendEnable =
        ServerResponse::Fail;  // Success: the popup checks the nickname with the backend
    bool isGuest = true;
};

// The start-up's sign-in, in the order the start-up screen calls it:
//
//     InitBackend();                    wait while !IsBackEndInit()
//     if (!userData.isPlayServiceFailed) { TryGoogleLogin(); wait while GoogleLoginResponse() == Waiting }
//     if (NeedsLoginChoice()) { the login choice: ChoosePlatformLogin() / ChooseGuestLogin() }
//     bool isGuest = true; TryServerLogin(GoogleLoginResponse(), isGuest);
//                                       wait while BackendLoginResponse() == Waiting
//     CheckAndShowNewProfilePopup(BackendLoginResponse(), isGuest);
//                                       wait while IsNewProfileCheckRunning()
//     if (ProfilePopup()) show it;      wait while !ZanpoGlobalValue::isDoneNicknameChecking
//
// Every request ends in Success or Fail; a failure never stops the start-up (the game runs on its local
// record). Without a network (IReachability, the service setting forceOffline) no service is asked: the
// backend's start answers as failed, the platform sign-in and the backend login fail at once. Each
// failure is logged with the service's status code, error code and message ("[RX] ..."). Main thread
// only; the services answer on the main thread.
class SignInManager {
public:
    SignInManager() = default;
    ~SignInManager();
    SignInManager(const SignInManager&) = delete;
    SignInManager& operator=(const SignInManager&) = delete;

    // Starts the backend client; IsBackEndInit() once it answered, success or not.
    void InitBackend();
    bool IsBackEndInit() const { return _isBackEndInit; }

    // The platform games-service sign-in: saves isPlayServiceFailed (with the cloud copy); on success
    // starts the cloud store forced.
    void TryGoogleLogin();
    void OnAuthStatusChange(const std::optional<Platform::AuthStatus>& result,
                            const std::optional<std::string>& error);
    ServerResponse GoogleLoginResponse() const { return _googleLoginResponse; }

    // The login choice is due: the last platform sign-in failed and the player never answered the choice.
    bool NeedsLoginChoice() const;
    // The choice's platform button: signs in at once (without waiting for the status event). Success
    // marks the choice answered and starts the cloud store forced; Fail leaves the choice open.
    ServerResponse ChoosePlatformLogin();
    // The choice's guest button: the choice is answered.
    void ChooseGuestLogin();

    // The backend login: with the platform identity when the platform sign-in succeeded (a sign-up on
    // "400" or "401"), else as a guest. Sets isGuest and ZanpoGlobalValue::loginType at once.
    void TryServerLogin(ServerResponse googleLoginResponse, bool& isGuest);
    ServerResponse BackendLoginResponse() const { return _backendLoginResponse; }

    // The nickname check against the backend's account (clears isDoneNicknameChecking first). When it
    // ends it has either set isDoneNicknameChecking or left a ProfilePopup() to show.
    void CheckAndShowNewProfilePopup(ServerResponse backendResponse, bool isGuest);
    bool IsNewProfileCheckRunning() const { return _nicknameUpdate == ServerResponse::Waiting; }
    const std::optional<ProfilePopupRequest>& ProfilePopup() const { return _profilePopup; }

    // Ends every request still waiting as Fail (a service that never answers); answers arriving later
    // are dropped. `what` names the wait in the error line.
    void GiveUpWaiting(const std::string& what);

    static constexpr const char* kNewProfileTitle = "프로필 입력";
    static constexpr const char* kNicknameTitle = "닉네임 입력";

private:
    void Unsubscribe();
    void EndNicknameUpdate(bool ok, bool isGuest);

    bool _isBackEndInit = false;
    bool _isAuthDone = false;
    ServerResponse _googleLoginResponse = ServerResponse::Waiting;
    ServerResponse _backendLoginResponse = ServerResponse::Waiting;
    ServerResponse _nicknameUpdate = ServerResponse::Success;  // Waiting while the check's update runs
    std::optional<ProfilePopupRequest> _profilePopup;
    Platform::IGamesService* _authService = nullptr;
    int _authHandler = 0;
    // Answers arriving after the manager is gone are dropped.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace Splash
