/*
 * Checks the byte-level text helpers: hex in both directions, ASCII case, trimming and masking for
 * log lines. They work on single bytes and take no account of locale or UTF-8, so many cases use
 * bytes above 0x7F or characters just outside a range. Decoding reports bad input as an empty
 * optional, which is distinct from an empty string.
 */
#include "base/TextUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace TextUtil = DEZoveDaz::Util::TextUtil;
using TextUtil::HexLetters;

TEST(TextUtilTest, ReadsHexDigitsOfTheCasesTaken) {
    struct Case {
        char c;
        // Expected values by the letter cases accepted; -1 means the character is refused. Digits
        // are valid under all three.
        int any, lower, upper;
    };
    // clang-format off
    const Case cases[] = {
        {'0', 0, 0, 0},    {'9', 9, 9, 9},
        {'a', 10, 10, -1}, {'f', 15, 15, -1},
        {'A', 10, -1, 10}, {'F', 15, -1, 15},
        {'g', -1, -1, -1}, {'G', -1, -1, -1},
        {'/', -1, -1, -1}, {':', -1, -1, -1},  // the neighbours of '0' and '9'
        {'@', -1, -1, -1}, {'`', -1, -1, -1},  // the neighbours of 'A' and 'a'
        {' ', -1, -1, -1}, {'\0', -1, -1, -1}, {'\xC1', -1, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        EXPECT_EQ(TextUtil::HexDigitValue(c.c), c.any);
        EXPECT_EQ(TextUtil::HexDigitValue(c.c, HexLetters::Lower), c.lower);
        EXPECT_EQ(TextUtil::HexDigitValue(c.c, HexLetters::Upper), c.upper);
    }
    EXPECT_EQ(TextUtil::HexDigit(0xA), 'A');
    EXPECT_EQ(TextUtil::HexDigit(0xA, HexLetters::Lower), 'a');
    // 0x1F & 0xF is 0xF, so larger values cannot index past the digits.
    EXPECT_EQ(TextUtil::HexDigit(0x1F), 'F') << "only the low four bits count";
}

TEST(TextUtilTest, EncodesAndDecodesEveryByte) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string lower = TextUtil::HexEncode(all, HexLetters::Lower);
    const std::string upper = TextUtil::HexEncode(all, HexLetters::Upper);
    EXPECT_EQ(lower.substr(0, 6), "000102");
    EXPECT_EQ(lower.substr(lower.size() - 6), "fdfeff");
    EXPECT_EQ(upper.substr(upper.size() - 6), "FDFEFF");
    EXPECT_EQ(TextUtil::HexDecode(lower, HexLetters::Lower), all);
    EXPECT_EQ(TextUtil::HexDecode(upper, HexLetters::Upper), all);
    EXPECT_EQ(TextUtil::HexDecode(upper, HexLetters::Any), all);
    // No digits is valid input and gives an empty string, not nullopt.
    EXPECT_EQ(TextUtil::HexDecode("", HexLetters::Any), "");
}

TEST(TextUtilTest, RefusesOddOrForeignHex) {
    EXPECT_EQ(TextUtil::HexDecode("abc", HexLetters::Any), std::nullopt) << "an odd length";
    EXPECT_EQ(TextUtil::HexDecode("0", HexLetters::Any), std::nullopt);
    EXPECT_EQ(TextUtil::HexDecode("0g", HexLetters::Any), std::nullopt);
    EXPECT_EQ(TextUtil::HexDecode(" 0", HexLetters::Any), std::nullopt);
    // The first digit is fine here and only the second is refused; one bad digit voids the whole
    // result.
    EXPECT_EQ(TextUtil::HexDecode("aB", HexLetters::Lower), std::nullopt) << "a letter of the other case";
    EXPECT_EQ(TextUtil::HexDecode("aB", HexLetters::Upper), std::nullopt);
    EXPECT_EQ(TextUtil::HexDecode("aB", HexLetters::Any), "\xAB");
}

TEST(TextUtilTest, ChangesTheCaseOfAsciiLettersOnly) {
    // The signs @, [, ` and { stand directly beside the letter ranges, where a bound that is off
    // by one would show.
    EXPECT_EQ(TextUtil::ToLowerAscii("AZaz09-@[`{_"), "azaz09-@[`{_");
    EXPECT_EQ(TextUtil::ToLowerAscii("\xC3\x80 가 ÄÖ"), "\xC3\x80 가 ÄÖ") << "bytes above 0x7F stay";
    EXPECT_EQ(TextUtil::ToLowerAscii('Q'), 'q');
    EXPECT_EQ(TextUtil::ToLowerAscii('\xC0'), '\xC0');

    EXPECT_TRUE(TextUtil::EqualsIgnoreCaseAscii("Content-Length", "content-LENGTH"));
    EXPECT_TRUE(TextUtil::EqualsIgnoreCaseAscii("", ""));
    EXPECT_FALSE(TextUtil::EqualsIgnoreCaseAscii("chunked", "chunked "));
    EXPECT_FALSE(TextUtil::EqualsIgnoreCaseAscii("\xC3\x80", "\xC3\xA0")) << "À and à differ";
    // These two differ only in bit 0x20, just as 'A' and 'a' do, so a comparison that merely
    // ignores that bit would call them equal.
    EXPECT_FALSE(TextUtil::EqualsIgnoreCaseAscii("@", "`")) << "0x40 and 0x60 are no letters";

    EXPECT_TRUE(TextUtil::StartsWithIgnoreCaseAscii("FILE:///tmp", "file://"));
    EXPECT_TRUE(TextUtil::StartsWithIgnoreCaseAscii("file://", "FILE://"));
    // An empty prefix matches any text, while a prefix longer than the text never does.
    EXPECT_TRUE(TextUtil::StartsWithIgnoreCaseAscii("x", ""));
    EXPECT_FALSE(TextUtil::StartsWithIgnoreCaseAscii("fil", "file"));
    EXPECT_FALSE(TextUtil::StartsWithIgnoreCaseAscii("http:/", "https:/"));
}

TEST(TextUtilTest, TrimsOnlyTheCharactersNamedAtTheirEnd) {
    EXPECT_EQ(TextUtil::TrimStart(" \t a b \t", " \t"), "a b \t");
    EXPECT_EQ(TextUtil::TrimEnd(" \t a b \t", " \t"), " \t a b");
    // Trimming stops at the first character not in the set. The last \r goes, the \n is not named
    // and stays, and so does the \r before it.
    EXPECT_EQ(TextUtil::TrimEnd("value \r\n\r", " \t\r"), "value \r\n");
    EXPECT_EQ(TextUtil::TrimStart("\rvalue", " \t"), "\rvalue");
    EXPECT_EQ(TextUtil::TrimStart(" \t \t", " \t"), "");
    EXPECT_EQ(TextUtil::TrimEnd(" \t \t", " \t"), "");
    EXPECT_EQ(TextUtil::TrimStart("", " \t"), "");
    // These three bytes are the ideographic space U+3000, which counts as space in Unicode but is
    // not in the set.
    EXPECT_EQ(TextUtil::TrimStart("\xE3\x80\x80x", " \t"), "\xE3\x80\x80x") << "only the bytes named";
}

TEST(TextUtilTest, PrintableAsciiCutsAndMasksWhatALogLineMustNotHold) {
    EXPECT_EQ(TextUtil::PrintableAscii("text/plain; x=1", 80), "text/plain; x=1");
    // Newline, tab and DEL each become one question mark, so the text stays on one line and keeps
    // its length.
    EXPECT_EQ(TextUtil::PrintableAscii("a\nb\tc\x7F", 80), "a?b?c?");
    EXPECT_EQ(TextUtil::PrintableAscii("\xED\x95\x9C", 80), "???") << "each byte outside ASCII";
    EXPECT_EQ(TextUtil::PrintableAscii("abcdef", 3), "abc");
}

}  // namespace
