#pragma once

#include "records/BettingInfo.h"
#include "records/Money.h"

namespace Zanpo::Ingame {

// The bankrolls of computer opponents. Every draw comes from the engine's shared random source.
class ZanpoUtil {
public:
    // The bankroll of a new opponent at a stake grade: from 200억 of the user's money on, the user's money
    // times a random factor; at the grades 초월신, 신3 and 신2 a band of their own; otherwise GetMoneyNormal.
    static Data::Money GetMoneyByGrade(const Sdb::BettingInfo& bettingInfo, const Data::Money& userMoney);
    // 100억 to 399억 in four bands of falling chance.
    static Data::Money GetMoneyGod4();
    // Four times in five a bankroll within the grade (at least 10만), else one within the next grade of the
    // rules table (the grade itself at the top). userMoney is not used.
    static Data::Money GetMoneyNormal(const Sdb::BettingInfo& curInfo, const Data::Money& userMoney);
    // A random amount shaped like minMoney: the top group between both tops, the groups below it random,
    // the ones group a whole thousand. It may fall slightly outside the range. Both amounts must have the
    // same number of groups; otherwise (and when minMoney is above maxMoney) minMoney comes back.
    static Data::Money GetMoneyRandomRange(const Data::Money& minMoney, const Data::Money& maxMoney);
};

}  // namespace Zanpo::Ingame
