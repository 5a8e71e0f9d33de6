#pragma once

#include "records/Money.h"

// The referral amounts: paid to the inviter for each referral-gift message (the remote setting
// "InviteReward" replaces it once fetched), and once to the invited new player.
class InviteReward {
public:
    static inline Data::Money inviteReward{{1}, {2000}};  // 2000만
    static inline Data::Money invitedReward{{1}, {300}};  // 300만
};
