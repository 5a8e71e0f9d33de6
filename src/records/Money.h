#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Data {

// An amount of play money of any size: little-endian base-10000 groups (index 0 ones, 1 만, 2 억,
// 3 조, ...) and a sign. After every operation each group lies in 0..9999, the list holds at least one
// group, and zero is never negative. Written in save texts and tables as
// {"unitList":[...],"isMinus":false}.
class Money {
public:
    using GroupArrays = std::pair<std::vector<int>, std::vector<int>>;  // (group indices, group values)

    std::vector<int> unitList{0};
    bool isMinus = false;

    Money() = default;
    // Zero, then moneyArr[i] added at group unitIndexArr[i]; never negative. Throws
    // std::invalid_argument when the lengths differ, std::out_of_range for a negative group index.
    Money(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr);
    // A copy of a magnitude from GetUnitAndMoneyArr (never negative), or with the given sign.
    explicit Money(const GroupArrays& tuple);
    Money(const GroupArrays& tuple, bool isMinus);

    // Indices 0..n-1 and the groups up to the top non-zero one; zero gives two empty arrays.
    GroupArrays GetUnitAndMoneyArr() const;

    // Raw magnitude operations.
    void AddMoney(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr, bool isMinusCal);
    void SubMoney(const std::vector<int>& unitIndexArr, const std::vector<int>& moneyArr, bool isMinusCal);
    static void OrganizeAddingUnitList(std::vector<int>& list);
    static void CheckValidLength(std::size_t unitIndexLen, std::size_t moneyLen);

    // Signed operations, in place.
    void AddMoney(const Money& addMoney, bool isMinusCal = false);
    void SubMoney(const Money& subMoney);
    void CompareAndSubMoney(const Money& targetMoney, bool willMinus);
    void SetAllZero();
    bool IsZero() const;

    // Inverted three-way compare: -1 when lhs > rhs, 0 when equal, +1 when lhs < rhs. With checkMinus
    // the signs count, without it only the magnitudes.
    static int Compare(const Money& lhs, const Money& rhs, bool checkMinus);

    // A new non-negative value: each group of the magnitude times the factor (64-bit), then carried.
    friend Money operator*(const Money& lhs, int multiply);
    // A new non-negative value; see the .cpp for the rounding of the ones group.
    friend Money operator*(const Money& lhs, double multiply);

    int GetLastUnit() const;
    // The amount in units of 만 (ones and sign dropped), at most the largest 32-bit value.
    int GetManUnit() const;
    std::string GetShortenMoney(bool includeSuffix, bool includeThousandShort) const;

    // Whole signed decimal numbers of any size ("-123456789012345"); nullopt for anything else.
    static std::optional<Money> FromDecimalString(std::string_view text);
    std::string ToDecimalString() const;
    static Money FromInt64(std::int64_t value);

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("unitList", self.unitList);
        v("isMinus", self.isMinus);
    }
    // Why fields read from a save, a table or the remote settings are no amount (no group at all, or a
    // group outside 0..9999); empty when they are one. The save text's reader refuses such an amount.
    static std::string CheckRead(const Money& m);

private:
    bool IsNegative() const { return isMinus && !IsZero(); }
    void ClearSignIfZero() {
        if (IsZero())
            isMinus = false;
    }
};

inline bool operator<(const Money& a, const Money& b) {
    return Money::Compare(a, b, true) == 1;
}
inline bool operator>(const Money& a, const Money& b) {
    return Money::Compare(a, b, true) == -1;
}
inline bool operator<=(const Money& a, const Money& b) {
    return Money::Compare(a, b, true) >= 0;
}
inline bool operator>=(const Money& a, const Money& b) {
    return Money::Compare(a, b, true) <= 0;
}
inline bool operator==(const Money& a, const Money& b) {
    return Money::Compare(a, b, true) == 0;
}
inline bool operator!=(const Money& a, const Money& b) {
    return !(a == b);
}
// Both absent is equal, one absent is not.
inline bool MoneyEquals(const Money* a, const Money* b) {
    return (!a || !b) ? a == b : *a == *b;
}

}  // namespace Data
