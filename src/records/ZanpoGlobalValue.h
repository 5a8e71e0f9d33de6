#pragma once

#include <memory>

#include "records/AIDifficulty.h"
#include "records/BettingInfo.h"
#include "records/LoginType.h"
#include "records/Money.h"

namespace Zanpo {

// The card game's process-wide values: the stake grade of the current visit, the money constants of
// the settlement rules, and a few flags. Main thread only.
class ZanpoGlobalValue {
public:
    // The stake grade the stake list chose for this visit to the card table. The match driver copies it
    // into the match context it owns (gostop/simulator/MatchContext.h); the rules, the brains and the
    // simulator read only that context.
    static inline std::shared_ptr<Zanpo::Sdb::BettingInfo> curBettingInfo;
    static inline int autoPutCardCount = 0;
    static inline bool isAutoPlaying = false;
    static inline const Data::Money getMaxMoney{{2}, {35}};     // 35억, most one game is worth
    static inline const Data::Money limitMoney70{{2}, {70}};    // 70억, the lower daily loss limit
    static inline const Data::Money limitMoney350{{2}, {350}};  // 350억, the higher one (the default)
    static inline const Data::Money limitMinusMoney350{Data::Money::GroupArrays{{2}, {350}}, true};  // -350억
    static inline const Data::Money checkMoney50{{2}, {50}};                                         // 50억
    static inline const Data::Money checkMoney300{{2}, {300}};                                       // 300억
    static inline const int addMaxMoneyLimitHour = 6;
    static inline LoginType loginType = LoginType::Guest;
    // True in this build too: the desktop build takes the signed-in platform path (sign-in, referrals, the
    // invitation page) on the local stand-ins of the platform services.
    static inline bool IsAndroidOrEditor = true;
    static inline bool isShowAiCards = false;
    static inline Zanpo::Ingame::AIDifficulty curTestAiDifficulty = Zanpo::Ingame::AIDifficulty::Easy;
    static inline bool isSelectedAiDifficulty = false;
    static inline bool isDoneNicknameChecking = false;
    static inline bool isFirstAccess = true;
};

}  // namespace Zanpo
