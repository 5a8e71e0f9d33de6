/*
 * Checks the money type, which keeps an amount of unlimited size as groups of four decimal digits,
 * lowest group first, with a separate minus flag. Most tests are tables of decimal texts: the text
 * is turned into an amount, worked on, and turned back for the comparison, so they all depend on
 * those two conversions. Where the groups themselves matter, such as carries, borrows and leftover
 * zero groups, unitList is compared directly. The last tests cover the JSON form used for saving.
 */
#include "records/Money.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/FastJson.h"

namespace {

using Data::Money;

// Bad text throws, so a typing error in a table stops the test with the text in the message
// instead of comparing a wrong amount.
Money M(const std::string& decimal) {
    auto m = Money::FromDecimalString(decimal);
    if (!m)
        throw std::invalid_argument("bad test amount " + decimal);
    return *m;
}

// The first value that needs a sixth group: five groups of zeros and a 1. The tables below keep
// pointers into this string, which stay valid because it lives for the whole run and is not
// changed.
const std::string k1e20 = "100000000000000000000";

TEST(Money, ConstructionFromGroupsCarriesAndIsNeverNegative) {
    // The first list holds group positions, the second the amounts for them: 35 in group 2 is 35 x
    // 10^8.
    EXPECT_EQ(Money({2, 1, 0}, {35, 0, 0}).ToDecimalString(), "3500000000");
    // 12345 does not fit into one group; 2345 stays and 1 is carried into the next.
    EXPECT_EQ(Money({0}, {12345}).unitList, (std::vector<int>{2345, 1}));
    EXPECT_EQ(Money({3}, {1}).ToDecimalString(), "1000000000000");
    const Money copy(Money::GroupArrays{{0, 1}, {5, 3}}, true);
    EXPECT_TRUE(copy.isMinus);
    EXPECT_FALSE(Money(Money::GroupArrays{{}, {}}, true).isMinus);  // zero stays non-negative
    try {
        // The lists are read in pairs, so different lengths are refused, with both lengths in the
        // message.
        Money({0, 1}, {5});
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UnitArr len and MoneyArr len is not same!! unitLen: 2, moneyLen:1");
    }
    EXPECT_THROW(Money({-1}, {5}), std::out_of_range);
    // 120000005 is 1 x 10^8 + 2000 x 10^4 + 5, so the reverse direction gives positions 0, 1, 2
    // with 5, 2000, 1.
    const auto arrays = M("120000005").GetUnitAndMoneyArr();
    EXPECT_EQ(arrays.first, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(arrays.second, (std::vector<int>{5, 2000, 1}));
    EXPECT_TRUE(Money().GetUnitAndMoneyArr().first.empty());
}

TEST(Money, SignedAddAndSubtract) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        std::string result;
    };
    // The signs are mixed on purpose: depending on them, an addition has to subtract the sizes,
    // and the sign follows the larger one. For example, -3 - (-5) is 2, while -5 - (-3) is -2.
    // Cases with 9999 or 1e20 send a carry or a borrow through several groups.
    const Case cases[] = {
        {"100000000", '-', "5000", "99995000"},  // the borrow passes through the zero 만 group
        {"300000000", '-', "350000000", "-50000000"},
        {"-50000000", '+', "300000000", "250000000"},
        {"5", '-', "5", "0"},
        {"-5", '+', "5", "0"},
        {"9999", '+', "1", "10000"},
        {"99999999999999999999", '+', "1", k1e20},
        {k1e20.c_str(), '-', "1", "99999999999999999999"},
        {"-3", '-', "-5", "2"},
        {"-5", '-', "-3", "-2"},
        {"3", '-', "5", "-2"},
        {"-3", '-', "5", "-8"},
        {"3", '-', "-5", "8"},
        {"0", '-', "5", "-5"},
        {"0", '-', "-5", "5"},
        {"-7", '+', "-8", "-15"},
        {"7", '+', "-8", "-1"},
        {"123456789012345678901234567890", '+', "876543210987654321098765432110",
         "1000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        Money a = M(c.a);
        if (c.op == '+') {
            a.AddMoney(M(c.b), false);
        } else {
            a.SubMoney(M(c.b));
        }
        EXPECT_EQ(a.ToDecimalString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_FALSE(a.IsZero() && a.isMinus) << "zero must not be negative";
        // A group outside 0..9999 would mean a carry or borrow that was not finished, even if the
        // decimal text happened to look right.
        for (int g : a.unitList)
            EXPECT_TRUE(g >= 0 && g <= 9999) << g;
    }
    Money m = M("100000000");
    m.SubMoney(M("5000"));
    // The top group gave its 1 to the borrow and stays as a 0. Subtraction does not trim it, so
    // code that compares amounts must not go by the number of groups.
    EXPECT_EQ(m.unitList, (std::vector<int>{5000, 9999, 0}));
}

TEST(Money, RawSubtractionOfMoreThanThereIsGivesZero) {
    // Taking 10^12 from 50000 ends at zero. The overload that takes groups stops there, while the
    // one that takes an amount, tested above, goes below zero.
    Money a = M("50000");
    a.SubMoney({3}, {1}, true);  // a group above the value's groups
    EXPECT_TRUE(a.IsZero());
    EXPECT_FALSE(a.isMinus);
    Money b = M("10000");
    b.SubMoney({0}, {1}, false);
    EXPECT_EQ(b.ToDecimalString(), "9999");
    // The subtrahend is 9999, exactly what is left, so zero is reached without the stop.
    b.SubMoney({0}, {10000 - 1}, false);
    EXPECT_TRUE(b.IsZero());
    Money c = M("5");
    c.SubMoney({0}, {6}, false);  // a borrow that finds nothing
    EXPECT_TRUE(c.IsZero());
}

TEST(Money, CompareIsInverted) {
    struct Case {
        const char* a;
        const char* b;
        bool checkMinus;
        int result;
    };
    // The result is 1 when the first amount is smaller and -1 when it is larger, the reverse of
    // the usual order. With checkMinus false the signs are ignored: -5 against -3 is then 5
    // against 3 and gives -1, and -1 equals 1.
    const Case cases[] = {
        {"300000", "3500000000", true, 1},
        {"-1", "0", true, 1},
        {"-1", "0", false, -1},
        {"-5", "-3", true, 1},
        {"-5", "-3", false, -1},
        {"5", "5", true, 0},
        {k1e20.c_str(), "99999999999999999999", true, -1},
        {"-1", "1", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::Compare(M(c.a), M(c.b), c.checkMinus), c.result) << c.a << " vs " << c.b;
    Money padded;
    // The same value as 5 with two zero groups on top, the shape a subtraction can leave behind.
    padded.unitList = {5, 0, 0};
    EXPECT_EQ(Money::Compare(padded, M("5"), true), 0);
    // The operators have their ordinary meaning; the inversion stays inside Compare.
    EXPECT_TRUE(M("300000") < M("3500000000"));
    EXPECT_TRUE(M("3500000000") > M("-3500000000"));
    EXPECT_TRUE(M("5") <= M("5") && M("5") >= M("5") && M("5") == padded && M("5") != M("6"));
    // The helper takes pointers: two nulls are equal, a null and an amount are not.
    EXPECT_TRUE(Data::MoneyEquals(nullptr, nullptr));
    EXPECT_FALSE(Data::MoneyEquals(&padded, nullptr));
}

TEST(Money, Products) {
    struct IntCase {
        const char* a;
        int k;
        const char* result;
    };
    // 9999 x 214770 is 2147485230, just above the largest signed 32-bit value of 2147483647, so
    // the product of a group has to be formed in a wider type. Signs are dropped on both sides:
    // 12345 x -2 gives 24690.
    const IntCase ints[] = {
        {"9999", 214770, "2147485230"},  // above 32 bits inside one group
        {"99999999", 2147483647, "214748362552516353"},
        {"300000", 7, "2100000"},
        {"-300000", 3, "900000"},  // the product is never negative
        {"12345", 0, "0"},
        {"12345", -2, "24690"},
    };
    for (const auto& c : ints)
        EXPECT_EQ((M(c.a) * c.k).ToDecimalString(), c.result) << c.a << " x " << c.k;
    EXPECT_FALSE((M("-300000") * 3).isMinus);
    struct RealCase {
        const char* a;
        double m;
        const char* result;
    };
    // 12345 x 1.1 is 13579.5 and comes out as 14000. Because of this rounding even a factor of 1.0
    // can change an amount, as 7 becoming 1000 shows; a zero ones group stays zero.
    const RealCase reals[] = {
        {"300000", 1.5, "450000"},
        {"12345", 1.1, "14000"},
        {"100000000", 0.5, "50000000"},
        {"7", 1.0, "1000"},  // the ones group goes up to a whole thousand
        {"250000000000", 2.0, "500000000000"},
        {"0", 3.5, "0"},
    };
    for (const auto& c : reals)
        EXPECT_EQ((M(c.a) * c.m).ToDecimalString(), c.result) << c.a << " x " << c.m;
}

TEST(Money, UnitReaders) {
    // The value of the highest group, here 35 x 10^8.
    EXPECT_EQ(M("3500000000").GetLastUnit(), 35);
    EXPECT_EQ(Money().GetLastUnit(), 0);
    // The ones group is cut off, not rounded: 12345.6789 gives 12345. The sign is dropped as well,
    // as the next amount shows.
    EXPECT_EQ(M("123456789").GetManUnit(), 12345);
    EXPECT_EQ(M("-300000").GetManUnit(), 30);
    EXPECT_EQ(M("21474836470000").GetManUnit(), INT_MAX);  // exactly the largest 32-bit count of 만
    EXPECT_EQ(M("21474836480000").GetManUnit(), INT_MAX);  // 2^31 만: stops at the largest value
    EXPECT_EQ(M(k1e20 + "00000000").GetManUnit(), INT_MAX);
}

TEST(Money, ShortText) {
    struct Case {
        const char* value;
        bool suffix;
        bool thousand;
        const char* text;
    };
    // The text shows the highest group and the one directly below it, and leaves out the rest:
    // 100005000 is just 1억, since its middle group is zero. The thousand flag cuts the ones group
    // to whole thousands, so 2345 becomes 2천. Without the suffix, 0 and a shortened 500 give an
    // empty text, which a caller has to expect.
    const Case cases[] = {
        {"3500000000", true, false, "35억냥"},
        {"300000", true, false, "30만냥"},
        {"123456789", true, false, "1억2345만냥"},
        {"100005000", true, false, "1억냥"},
        {"12345", true, false, "1만2345냥"},
        {"12345", true, true, "1만2천냥"},
        {"12000", true, true, "1만2천냥"},
        {"12345", false, false, "1만2345"},
        {"5000", false, true, "5천"},
        {"0", true, false, "0냥"},
        {"0", false, false, ""},
        {"999", true, true, "999냥"},
        {"500", false, true, ""},
        {"-50000000", true, false, "-5000만냥"},
        {"1000000000005", true, false, "1조냥"},
        {k1e20.c_str(), true, false, "1해냥"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M(c.value).GetShortenMoney(c.suffix, c.thousand), c.text)
            << c.value << ' ' << c.suffix << c.thousand;
    }
}

TEST(Money, DecimalTextAndSaveText) {
    // A refused text gives an empty result, not an amount of zero, so the two can be told apart.
    for (const char* bad : {"", "-", "12a", " 1", "1.5", "+"})
        EXPECT_FALSE(Money::FromDecimalString(bad)) << bad;
    EXPECT_EQ(M("-0").ToDecimalString(), "0");
    EXPECT_EQ(M("000123").ToDecimalString(), "123");
    // The size of this value does not fit into a signed 64-bit number, so simply negating it would
    // overflow.
    EXPECT_EQ(Money::FromInt64(INT64_MIN).ToDecimalString(), "-9223372036854775808");
    using DEZoveDaz::Data::FastJson;
    // The groups are saved lowest first: 300000 is 0 ones and 30 in the next group.
    EXPECT_EQ(FastJson::Serialize(M("300000")), "{\"unitList\":[0,30],\"isMinus\":false}");
    EXPECT_EQ(FastJson::Deserialize<Money>("{\"unitList\":[0,0,35],\"isMinus\":false}"), M("3500000000"));
}

TEST(Money, TheSaveTextReaderRefusesWhatIsNoAmount) {
    using DEZoveDaz::Data::FastJson;
    using DEZoveDaz::Data::FastJsonError;
    // Every group has to lie in 0..9999; the sign belongs in isMinus, so a negative group is
    // refused even when that flag is set. A list that is absent reads as zero, but an empty list
    // is refused.
    struct Case {
        const char* text;
        const char* amount;  // nullptr: refused
    };
    // clang-format off
    const Case cases[] = {
        {"{\"unitList\":[9999,9999],\"isMinus\":true}",  "-99999999"},
        {"{\"unitList\":[0,0,0],\"isMinus\":false}",     "0"},
        {"{\"isMinus\":false}",                          "0"},  // the fresh amount's one group
        {"{\"unitList\":[10000],\"isMinus\":false}",     nullptr},
        {"{\"unitList\":[0,12345,1],\"isMinus\":false}", nullptr},
        {"{\"unitList\":[-1],\"isMinus\":false}",        nullptr},
        {"{\"unitList\":[5,-9999],\"isMinus\":true}",    nullptr},
        {"{\"unitList\":[],\"isMinus\":false}",          nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.amount != nullptr) {
            EXPECT_EQ(FastJson::Deserialize<Money>(c.text).ToDecimalString(), c.amount);
            // Accepted texts are finished here; what follows is for the refused ones.
            continue;
        }
        // Caught by hand and not with EXPECT_THROW, because the kind and the message of the error
        // are checked too.
        try {
            FastJson::Deserialize<Money>(c.text);
            ADD_FAILURE() << "read as an amount";
        } catch (const FastJsonError& e) {
            EXPECT_EQ(e.GetKind(), FastJsonError::Kind::Invalid) << e.what();
            EXPECT_NE(std::string(e.what()).find("amount of money"), std::string::npos) << e.what();
        }
        // Nested in a list the same.
        EXPECT_THROW(FastJson::Deserialize<std::vector<Money>>(std::string("[") + c.text + "]"),
                     FastJsonError);
    }
}

}  // namespace
