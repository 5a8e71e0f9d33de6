#pragma once

namespace Zanpo {

// How the player signed in.
enum class LoginType { Guest = 0, Federation = 1 };

}  // namespace Zanpo
