#pragma once

#include "records/Money.h"

namespace Zanpo {

// The referral amounts: the inviter's reward per referral-gift message (2000만; the remote setting
// "InviteReward" replaces it) and the invited player's one reward (300만).
class InviteReward {
public:
    static inline Data::Money inviteReward{{1}, {2000}};
    static inline const Data::Money invitedReward{{1}, {300}};
};

}  // namespace Zanpo
