#pragma once

namespace Zanpo {

// The answer of a sign-in or backend step: not yet answered, succeeded, failed.
enum class ServerResponse { Waiting = 0, Success = 1, Fail = 2 };

}  // namespace Zanpo
