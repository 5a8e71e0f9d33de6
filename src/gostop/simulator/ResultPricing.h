#pragma once

#include "gostop/engine/IMissionMultiplySource.h"
#include "gostop/engine/Player.h"
#include "records/BettingInfo.h"
#include "records/Money.h"

namespace Zanpo::Ingame {

// out = lhs x factor, the same value as `lhs * factor`, written into out's own storage (no allocation once
// out has held an amount that large).
void AssignProduct(Data::Money& out, const Data::Money& lhs, int factor);

// What the game's result would be worth: the settlement's price (stake per point x final score, at most
// ZanpoGlobalValue::getMaxMoney), worked out into storage kept from call to call so that pricing inside a
// simulation allocates nothing.
class ResultPricing {
public:
    // Room for amounts of this many groups (up to 10^32) without growing.
    static constexpr std::size_t MONEY_GROUPS = 8;

    ResultPricing() { total_.unitList.reserve(MONEY_GROUPS); }

    // The price of a win of winner over loser as the seats stand now (both bound to their agents); valid
    // until the next call. No stake grade prices every result at zero.
    const Data::Money& GetTotalMoney(const Network::Player& winner, const Network::Player& loser,
                                     const Network::Player& userPlayer, int nagariCount, bool isChongTong,
                                     const IMissionMultiplySource& missions,
                                     const Sdb::BettingInfo* bettingInfo);
    // The price of a final score.
    const Data::Money& PriceOfScore(int finalScore, const Sdb::BettingInfo* bettingInfo);

private:
    Data::Money total_;
};

}  // namespace Zanpo::Ingame
