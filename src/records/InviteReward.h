#pragma once

#include "records/Money.h"

// The referral amounts: paid to the inviter for each referral-gift message (2000만; the remote setting
// "InviteReward" replaces it once fetched), and once to the invited new player (300만).
class InviteReward {
public:
    static inline Data::Money inviteReward{{1}, {2000}};
    static inline const Data::Money invitedReward{{1}, {300}};
};
