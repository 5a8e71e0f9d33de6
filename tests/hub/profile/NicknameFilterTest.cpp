// The nickname entry's three passes (spaces, length, allowed characters) over hostile and ordinary
// entries, with the shipped limits: six Korean characters or twelve letters (weights 1666 and 833).
#include <gtest/gtest.h>

#include <string>

#include "hub/profile/NicknameFilter.h"

namespace {

using Velk::Popup::FilterNickname;

// One entry and what must remain of it. isError is set when a character was replaced by "?", but
// not when the entry was merely shortened. The texts are std::string because one holds a NUL byte.
struct Case {
    const char* why;
    std::string entry;
    std::string kept;
    bool isError;
};

// clang-format off
const Case kCases[] = {
    {"a Korean name",                    "김철수",                 "김철수",            false},
    {"letters, digits and signs",        "Go_Stop-99",             "Go_Stop-99",        false},
    {"a sign weighs as a Korean one",    "Go_Stop-99!",            "Go_Stop-99",        false},
    {"only spaces become empty",         "   ",                    "",                  false},
    {"inner and outer spaces remain",    " 김 철 ",                " 김 철 ",           false},
    {"seven syllables keep six",         "가나다라마바사",         "가나다라마바",      false},
    {"three letters and five syllables", "abc가나다라마",          "abc가나다라",       false},
    {"thirteen letters keep twelve",     "abcdefghijklm",          "abcdefghijkl",      false},
    {"square brackets",                  "김철수[7]",              "김철수?7?",         true},
    {"straight quotes",                  "a'b\"c",                 "a?b?c",             true},
    {"curly quotes are allowed",         "a’b”",                   "a’b”",              false},
    {"SQL metacharacters",               "x';DROP-",               "x?;DROP-",          true},
    {"a backslash and a bar",            "a\\b|c",                 "a?b?c",             true},
    {"control characters",               std::string("a\x01" "b\tc\n"), "a?b?c?",      true},
    {"a NUL byte",                       std::string("ab\0c", 4),  "ab?c",              true},
    {"an emoji",                         "철수😀",                 "철수?",             true},
    {"broken UTF-8",                     "ab\xC3",                 "ab?",               true},
    {"a syllable outside KS X 1001",     "똠방",                   "?방",               true},
    {"compatibility jamo",               "ㅋㅋㅢ",                 "ㅋㅋㅢ",            false},
    {"currency signs",                   "₩¥€",                    "₩¥€",               false},
    {"another script",                   "Ωmega",                  "?mega",             true},
    {"an over-long entry is cut before", "가나다라마바[",          "가나다라마바",      false},
};
// clang-format on

TEST(NicknameFilter, EntriesAsTheRuleKeepsThem) {
    // A total weight of 9996 fits and 10829 does not. "Go_Stop-99" has eight letters and digits
    // and two signs, 8 x 833 + 2 x 1666 = 9996, so the added "!" is cut. "abc" and four syllables
    // weigh 9163, and a fifth would make 10829. Cutting comes before the character check, so a
    // bracket in seventh place is dropped without an error.
    for (const Case& c : kCases) {
        const Velk::Popup::NicknameFilterResult r = FilterNickname(c.entry, 6, 12);
        EXPECT_EQ(r.text, c.kept) << c.why;
        EXPECT_EQ(r.isError, c.isError) << c.why;
    }
}

// 10000 / 6 is 1666.67 and 10000 / 12 is 833.33, both cut to whole numbers. Rounding would give
// 1667, and six syllables would then weigh 10002 instead of 9996. Digits weigh as much as letters.
TEST(NicknameFilter, WeightsAreTruncatedSinglePrecisionShares) {
    EXPECT_EQ(Velk::Popup::NicknameCharacterWeight(U'가', 6, 12), 1666);
    EXPECT_EQ(Velk::Popup::NicknameCharacterWeight(U'a', 6, 12), 833);
    EXPECT_EQ(Velk::Popup::NicknameCharacterWeight(U'7', 6, 12), 833);
    // A limit below one (no table) counts as one character of either kind.
    EXPECT_EQ(FilterNickname("ab", 0, 0).text, "a");
}

TEST(NicknameFilter, TheAllowedSetHoldsExactlyTheStandardsSyllables) {
    int syllables = 0;
    // Walks the whole Unicode block of 11172 precomposed syllables, so the count catches both a
    // missing and a surplus entry.
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        syllables += Velk::Popup::IsKsX1001Syllable(c) ? 1 : 0;
    }
    EXPECT_EQ(syllables, 2350);
    EXPECT_TRUE(Velk::Popup::IsKsX1001Syllable(U'가'));
    EXPECT_TRUE(Velk::Popup::IsKsX1001Syllable(U'힝'));
    // The last syllable of the Unicode block is not in the standard, whose own last one is the 힝
    // checked above.
    EXPECT_FALSE(Velk::Popup::IsKsX1001Syllable(U'힣'));
}

}  // namespace
