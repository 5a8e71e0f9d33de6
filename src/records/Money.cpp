/*
 * Does the arithmetic, comparison and text conversion of money held as base-10000 groups with a
 * sign. The array forms of AddMoney and SubMoney change the magnitude; the signed forms look at
 * both signs first and then call them, going through CompareAndSubMoney when one magnitude must be
 * taken from the other. Sums and products are built in 64-bit groups and passed through Carry,
 * which brings each group back into 0..9999. A subtraction can leave zero groups at the top of the
 * list, so comparison and decimal text start from TopIndex, not from the list's size.
 */
#include "records/Money.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "records/UnitText.h"

namespace Data {
namespace {

// Index of the top non-zero group, -1 for zero.
int TopIndex(const std::vector<int>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (list[static_cast<std::size_t>(i)] != 0)
            return i;
    }
    return -1;
}

// Carries wide groups into 0..9999 groups (negative groups count as zero).
std::vector<int> Carry(std::vector<std::int64_t> wide) {
    std::vector<int> out;
    out.reserve(wide.size() + 4);
    std::int64_t carry = 0;
    // Runs past the input while a carry is left, so the list can grow: {12345, 9999} becomes
    // {2345, 0, 1}.
    for (std::size_t i = 0; i < wide.size() || carry > 0; ++i) {
        std::int64_t v = (i < wide.size() ? std::max<std::int64_t>(wide[i], 0) : 0) + carry;
        carry = v / 10000;
        out.push_back(static_cast<int>(v % 10000));
    }
    if (out.empty())
        out.push_back(0);
    return out;
}

// -1 when |a| > |b|, 0 when equal, +1 when |a| < |b|.
int CompareMagnitude(const std::vector<int>& a, const std::vector<int>& b) {
    const int ta = TopIndex(a);
    const int tb = TopIndex(b);
    // Groups stay below 10000, so the amount with the higher top group is larger whatever lies
    // below. Zero has top -1 and ranks under every other magnitude.
    if (ta != tb)
        return ta > tb ? -1 : 1;
    for (int i = ta; i >= 0; --i) {
        const int x = a[static_cast<std::size_t>(i)];
        const int y = b[static_cast<std::size_t>(i)];
        if (x != y)
            return x > y ? -1 : 1;
    }
    return 0;
}

}  // namespace

void Money::CheckValidLength(std::size_t unitIndexLen, std::size_t moneyLen) {
    if (unitIndexLen != moneyLen) {
        throw std::invalid_argument("UnitArr len and MoneyArr len is not same!! unitLen: " +
                                    std::to_string(unitIndexLen) + ", moneyLen:" + std::to_string(moneyLen));
    }
}

Money::Money(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr) {
    // Adds onto the member default {0}, so two empty arrays give zero.
    AddMoney(unitIndexArr, moneyArr, false);
}

Money::Money(const GroupArrays& tuple) : Money(tuple.first, tuple.second) {}

Money::Money(const GroupArrays& tuple, bool minus) : Money(tuple.first, tuple.second) {
    isMinus = minus;
    // Zero built with the minus flag still comes out without a sign.
    ClearSignIfZero();
}

std::string Money::CheckRead(const Money& m) {
    if (m.unitList.empty())
        return "an amount of money needs at least one group";
    for (std::size_t i = 0; i < m.unitList.size(); ++i) {
        if (m.unitList[i] < 0 || m.unitList[i] > 9999) {
            return "group " + std::to_string(i) + " of an amount of money is " +
                   std::to_string(m.unitList[i]) + ", not in 0..9999";
        }
    }
    return {};
}

Money::GroupArrays Money::GetUnitAndMoneyArr() const {
    GroupArrays out;
    const int top = TopIndex(unitList);
    for (int i = 0; i <= top; ++i) {
        out.first.push_back(i);
        out.second.push_back(unitList[static_cast<std::size_t>(i)]);
    }
    return out;
}

void Money::OrganizeAddingUnitList(std::vector<int>& list) {
    list = Carry(std::vector<std::int64_t>(list.begin(), list.end()));
}

void Money::AddMoney(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr,
                     bool isMinusCal) {
    CheckValidLength(unitIndexArr.size(), moneyArr.size());
    // The sum grows in a 64-bit copy and is stored only after the loop, so an index that throws
    // leaves the amount as it was. An index given twice counts twice.
    std::vector<std::int64_t> wide(unitList.begin(), unitList.end());
    for (std::size_t k = 0; k < unitIndexArr.size(); ++k) {
        const int index = unitIndexArr[k];
        if (index < 0)
            throw std::out_of_range("Money group index below 0: " + std::to_string(index));
        if (wide.size() <= static_cast<std::size_t>(index))
            wide.resize(static_cast<std::size_t>(index) + 1, 0);
        wide[static_cast<std::size_t>(index)] += moneyArr[k];
    }
    unitList = Carry(std::move(wide));
    // The flag can only set the minus sign; false keeps the sign the amount already has.
    if (isMinusCal)
        isMinus = true;
    ClearSignIfZero();
}

void Money::SubMoney(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr,
                     bool isMinusCal) {
    CheckValidLength(unitIndexArr.size(), moneyArr.size());
    if (unitList.empty())
        unitList.push_back(0);
    for (std::size_t k = 0; k < unitIndexArr.size(); ++k) {
        const int index = unitIndexArr[k];
        if (index < 0)
            throw std::out_of_range("Money group index below 0: " + std::to_string(index));
        const auto i = static_cast<std::size_t>(index);
        if (moneyArr[k] == 0)
            continue;
        // Taking from a group that does not exist means taking more than the amount holds, so the
        // result stops at zero instead of turning negative. CompareAndSubMoney avoids this by
        // always taking the smaller magnitude from the larger.
        if (i >= unitList.size()) {  // more to take than there is
            SetAllZero();
            return;
        }
        std::int64_t group = static_cast<std::int64_t>(unitList[i]) - moneyArr[k];
        // Each pass borrows one unit from the nearest non-zero group above, worth 10000 here; a
        // value above 9999 may need several passes. Taking 1 from {0, 0, 1} lowers group 2 to 0,
        // fills group 1 with 9999 and leaves 9999 in group 0.
        while (group < 0) {
            std::size_t j = i + 1;
            while (j < unitList.size() && unitList[j] <= 0)
                ++j;
            if (j >= unitList.size()) {
                SetAllZero();
                return;
            }
            unitList[j] -= 1;
            for (std::size_t z = i + 1; z < j; ++z)
                unitList[z] = 9999;
            group += 10000;
        }
        unitList[i] = static_cast<int>(group);
    }
    if (isMinusCal)
        isMinus = true;
    ClearSignIfZero();
}

void Money::AddMoney(const Money& addMoney, bool isMinusCal) {
    // Equal signs add the magnitudes. Opposite signs subtract them, and the added amount's sign is
    // handed over for the case that it is the larger: -3 plus 5 gives 2. Only the first branch
    // uses isMinusCal.
    if (IsNegative() == addMoney.IsNegative() || addMoney.IsZero()) {
        const auto groups = addMoney.GetUnitAndMoneyArr();
        AddMoney(groups.first, groups.second, isMinusCal);
    } else {
        CompareAndSubMoney(addMoney, addMoney.isMinus);
    }
    ClearSignIfZero();
}

void Money::SubMoney(const Money& subMoney) {
    if (subMoney.IsZero())
        return;
    // Opposite signs add the magnitudes and keep this amount's sign: -3 minus 5 is -8. From zero
    // the result is the other amount with its sign turned. Equal signs subtract, and the sign
    // flips if the other magnitude is larger: 3 minus 5 is -2.
    if (IsNegative() != subMoney.IsNegative() && !IsZero()) {
        const bool sign = isMinus;
        const auto groups = subMoney.GetUnitAndMoneyArr();
        AddMoney(groups.first, groups.second, false);
        isMinus = sign;
    } else if (IsZero()) {
        *this = Money(subMoney.GetUnitAndMoneyArr(), !subMoney.IsNegative());
    } else {
        CompareAndSubMoney(subMoney, !isMinus);
    }
    ClearSignIfZero();
}

void Money::CompareAndSubMoney(const Money& targetMoney, bool willMinus) {
    if (CompareMagnitude(unitList, targetMoney.unitList) <= 0) {  // |self| >= |target|
        const auto groups = targetMoney.GetUnitAndMoneyArr();
        const bool sign = isMinus;
        SubMoney(groups.first, groups.second, false);
        isMinus = sign;
    } else {
        // The target is larger, so the subtraction runs the other way round on a copy of it;
        // taking it from this amount would stop at zero. The caller's willMinus gives the sign of
        // the rest.
        Money rest(targetMoney.GetUnitAndMoneyArr());
        const auto groups = GetUnitAndMoneyArr();
        rest.SubMoney(groups.first, groups.second, false);
        unitList = std::move(rest.unitList);
        isMinus = willMinus;
    }
    ClearSignIfZero();
}

void Money::SetAllZero() {
    if (unitList.empty())
        unitList.push_back(0);
    // Clears the groups but keeps their number.
    std::fill(unitList.begin(), unitList.end(), 0);
    isMinus = false;
}

bool Money::IsZero() const {
    // An empty list counts as zero too.
    return std::all_of(unitList.begin(), unitList.end(), [](int g) { return g == 0; });
}

int Money::Compare(const Money& lhs, const Money& rhs, bool checkMinus) {
    const int magnitude = CompareMagnitude(lhs.unitList, rhs.unitList);
    if (!checkMinus)
        return magnitude;
    const bool ln = lhs.IsNegative();
    const bool rn = rhs.IsNegative();
    if (ln != rn)
        return ln ? 1 : -1;
    // Between two negative amounts the larger magnitude is the smaller value, so the answer turns
    // round: for -5 and -3 the magnitudes give -1 and the result is 1.
    return ln ? -magnitude : magnitude;
}

Money operator*(const Money& lhs, int multiply) {
    // A negative factor multiplies the magnitude by its size: the product is never negative.
    const std::int64_t factor = std::llabs(static_cast<long long>(multiply));
    std::vector<std::int64_t> wide;
    const int top = TopIndex(lhs.unitList);
    for (int i = 0; i <= top; ++i)
        wide.push_back(static_cast<std::int64_t>(lhs.unitList[static_cast<std::size_t>(i)]) * factor);
    Money out;
    // For a zero amount wide is empty, and Carry turns it into a single zero group.
    out.unitList = Carry(std::move(wide));
    return out;
}

Money operator*(const Money& lhs, double multiply) {
    // A negative factor scales the magnitude by its size; a factor that is not a number gives zero.
    const double m = std::isnan(multiply) ? 0.0 : std::fabs(multiply);
    auto whole = [](double x) -> std::int64_t {
        const double t = std::trunc(x);
        // Capped because converting a double beyond the 64-bit range to an integer is undefined.
        return t >= 9.0e18 ? static_cast<std::int64_t>(9.0e18) : static_cast<std::int64_t>(t);
    };
    const int top = TopIndex(lhs.unitList);
    std::vector<std::int64_t> groups(static_cast<std::size_t>(std::max(top + 1, 1)), 0);
    for (int i = 0; i <= top; ++i) {
        const double value = lhs.unitList[static_cast<std::size_t>(i)];
        const double p = value * m;
        // The fraction of a group moves down as ten-thousandths: 3만 times 0.5 is 1.5, so group 1
        // gets 1 and group 0 gains 5000. The loop must go upward, because the assignment below
        // would wipe out a share added earlier.
        if (i > 0)
            groups[static_cast<std::size_t>(i) - 1] += whole((p - std::trunc(p)) * 10000.0);
        groups[static_cast<std::size_t>(i)] = whole(p);
    }
    // The ones group goes up to the next whole thousand.
    if (groups[0] % 1000 != 0)
        groups[0] = groups[0] - groups[0] % 1000 + 1000;
    Money out;
    // Rounding can lift the ones group to 10000, which carries here: 9500 becomes 0 with one more
    // 만.
    out.unitList = Carry(std::move(groups));
    return out;
}

int Money::GetLastUnit() const {
    const int top = TopIndex(unitList);
    // Gives the value of the top non-zero group without its unit: 12 for 12억 3400만.
    return top < 0 ? 0 : unitList[static_cast<std::size_t>(top)];
}

int Money::GetManUnit() const {
    const int top = TopIndex(unitList);
    std::int64_t sum = 0;
    std::int64_t weight = 1;
    for (int i = 1; i <= top; ++i) {
        // Also stops before weight itself could overflow. Below the limit, 12억 5000만 gives 5000 +
        // 12 * 10000 = 125000.
        if (weight > INT_MAX)
            return INT_MAX;  // a non-zero group this high is beyond 32 bits
        sum += unitList[static_cast<std::size_t>(i)] * weight;
        if (sum > INT_MAX)
            return INT_MAX;
        weight *= 10000;
    }
    return static_cast<int>(sum);
}

std::string Money::GetShortenMoney(bool includeSuffix, bool includeThousandShort) const {
    std::string text = IsNegative() ? "-" : "";
    const bool empty = unitList.empty();
    const int ones = empty ? 0 : unitList[0];
    int slots = 0;
    bool started = false;
    for (int i = static_cast<int>(unitList.size()) - 1; i >= 0; --i) {
        if (includeThousandShort && i == 0)
            break;
        const int group = unitList[static_cast<std::size_t>(i)];
        if (!started) {
            if (group == 0)
                continue;
            started = true;
        }
        if (slots == 2)
            break;
        // A zero group after the first uses up a slot though it prints nothing, so 1조 5000만
        // shortens to 1조.
        ++slots;
        if (group > 0) {
            text += std::to_string(group);
            if (i > 0 && static_cast<std::size_t>(i) < UnitText::unitTexts.size()) {
                text += UnitText::unitTexts[static_cast<std::size_t>(i)];
            }
        }
    }
    // The thousands come on top of the two slots, and the rest of the ones is dropped: 12억 3400만
    // 5600 ends in 5천.
    if (includeThousandShort && ones >= 1000) {
        text += std::to_string(ones / 1000);
        text += UnitText::unitTexts[0];
        if (includeSuffix)
            text += UnitText::lastUnit;
        return text;
    }
    // No group was written, so the plain ones stand in: zero reads 0냥, and 500 in the thousand
    // form reads 500냥.
    if (text.empty() && includeSuffix)
        text = std::to_string(ones);
    if (includeSuffix)
        text += UnitText::lastUnit;
    return text;
}

std::optional<Money> Money::FromDecimalString(std::string_view text) {
    bool minus = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        minus = text[0] == '-';
        text.remove_prefix(1);
    }
    // Refuses a lone sign as well, since the sign has already been cut off.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    Money out;
    out.unitList.clear();
    // Cuts four digits at a time from the end, so "1234567" gives the groups 4567 and 123. Four
    // digits always fit the int that stoi returns.
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t begin = end >= 4 ? end - 4 : 0;
        out.unitList.push_back(std::stoi(std::string(text.substr(begin, end - begin))));
        end = begin;
    }
    out.isMinus = minus;
    out.ClearSignIfZero();
    return out;
}

std::string Money::ToDecimalString() const {
    const int top = TopIndex(unitList);
    if (top < 0)
        return "0";
    std::string out = IsNegative() ? "-" : "";
    out += std::to_string(unitList[static_cast<std::size_t>(top)]);
    for (int i = top - 1; i >= 0; --i) {
        const std::string g = std::to_string(unitList[static_cast<std::size_t>(i)]);
        // Groups below the top need their leading zeros: {5, 1} is 10005, not 15.
        if (g.size() < 4)
            out.append(4 - g.size(), '0');
        out += g;
    }
    return out;
}

Money Money::FromInt64(std::int64_t value) {
    const bool minus = value < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose size does not fit the
    // signed type.
    std::uint64_t magnitude =
        minus ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    Money out;
    out.unitList.clear();
    // The body runs once even for zero, so the list gets its one group.
    do {
        out.unitList.push_back(static_cast<int>(magnitude % 10000));
        magnitude /= 10000;
    } while (magnitude > 0);
    out.isMinus = minus;
    return out;
}

}  // namespace Data
