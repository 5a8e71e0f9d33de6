#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Service.h"
#include "platform/core/ServiceEvent.h"

namespace Platform {

// What an authentication attempt of the games service ended with.
enum class AuthStatus { SignedIn, SignedOut, Canceled, Failed };
const char* AuthStatusName(AuthStatus status);

// The platform games service: the player's sign-in and identity. Sign-in answers through the
// authentication-status event, on the main thread a few frames after the request; the event carries
// the status when there is one and an error text when there is one.
class IGamesService {
public:
    virtual ~IGamesService() = default;

    // Asks to sign the local player in.
    virtual void Authenticate() = 0;
    // The local player is signed in (what the service knows now, without waiting for an answer).
    virtual bool IsAuthenticated() const = 0;
    // The signed-in player's id and shown name; empty until known.
    virtual std::string PlayerId() const = 0;
    virtual std::string DisplayName() const = 0;
    // The service exists on this device.
    virtual bool IsAvailable() const = 0;

    ServiceEvent<std::optional<AuthStatus>, std::optional<std::string>>& AuthStatusChanged() {
        return authStatusChanged_;
    }

protected:
    ServiceEvent<std::optional<AuthStatus>, std::optional<std::string>> authStatusChanged_;
};

template <>
std::unique_ptr<IGamesService> MakeDefaultService<IGamesService>();

}  // namespace Platform
