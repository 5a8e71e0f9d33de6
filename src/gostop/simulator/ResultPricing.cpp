/*
 * Prices a game result as stake times final score, capped at a maximum. GetTotalMoney works out
 * the score from the seats and hands it to PriceOfScore, which multiplies through AssignProduct
 * into total_. The returned price refers to that one buffer, so the next call overwrites it.
 */
#include "gostop/simulator/ResultPricing.h"

#include <cstdint>
#include <cstdlib>

#include "gostop/engine/GameUtil.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::Ingame {

using Data::Money;

// out must be a different object from lhs, because out is cleared before the groups of lhs are
// read. Neither operand's sign survives.
void AssignProduct(Money& out, const Money& lhs, int factor) {
    // As operator*: the magnitude's groups up to the top non-zero one, each times |factor|, then carried.
    const std::int64_t f = std::llabs(static_cast<long long>(factor));
    int top = static_cast<int>(lhs.unitList.size()) - 1;
    while (top >= 0 && lhs.unitList[static_cast<std::size_t>(top)] == 0)
        --top;
    out.isMinus = false;
    out.unitList.clear();
    std::int64_t carry = 0;
    // Runs past the top group while a carry remains: 9999 x 3 is 29997, stored as 9997 with carry
    // 2, then a new group 2.
    for (int i = 0; i <= top || carry > 0; ++i) {
        const std::int64_t group =
            i <= top ? static_cast<std::int64_t>(lhs.unitList[static_cast<std::size_t>(i)]) * f : 0;
        const std::int64_t v = (group > 0 ? group : 0) + carry;
        carry = v / 10000;
        out.unitList.push_back(static_cast<int>(v % 10000));
    }
    // An lhs of zero makes no loop pass, so zero is written as one group.
    if (out.unitList.empty())
        out.unitList.push_back(0);
}

const Money& ResultPricing::GetTotalMoney(const Network::Player& winner, const Network::Player& loser,
                                          const Network::Player& userPlayer, int nagariCount,
                                          bool isChongTong, const IMissionMultiplySource& missions,
                                          const Sdb::BettingInfo* bettingInfo) {
    const UI::Popup::ResultData result =
        Util::GameUtil::GetResultData(winner, loser, userPlayer, nagariCount, isChongTong, missions);
    int totalMultiply = 0;
    return PriceOfScore(Util::GameUtil::ScorePostProcessing(result, totalMultiply), bettingInfo);
}

const Money& ResultPricing::PriceOfScore(int finalScore, const Sdb::BettingInfo* bettingInfo) {
    if (bettingInfo == nullptr) {
        total_.unitList.assign(1, 0);
        total_.isMinus = false;
        return total_;
    }
    AssignProduct(total_, bettingInfo->bettingMoney, finalScore);
    if (total_ > ZanpoGlobalValue::getMaxMoney)
        total_ = ZanpoGlobalValue::getMaxMoney;
    return total_;
}

}  // namespace Zanpo::Ingame
