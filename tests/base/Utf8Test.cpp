/*
 * Checks decoding, encoding and walking of UTF-8, with the stress on malformed bytes.
 * SequenceLength gives 0 where no well-formed sequence starts, and Decode gives U+FFFD there; the
 * walking functions still count such a byte as one step, so they move on through any input.
 * Surrogate halves are refused unless the caller passes Surrogates::Accepted.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Utf8 = DEZoveDaz::Util::Utf8;
using Utf8::Surrogates;

TEST(Utf8Test, WalksCodePointsAndCleansBrokenText) {
    const std::string s = "가a나";
    EXPECT_EQ(Utf8::CountCodePoints(s), 3u);
    // The Hangul syllables take three bytes each and the letter one, so code point 2 starts at
    // byte 3 + 1 = 4, and the one before it at byte 3.
    EXPECT_EQ(Utf8::OffsetOfCodePoint(s, 2), 4u);
    EXPECT_EQ(Utf8::PreviousOffset(s, 4), 3u);
    EXPECT_EQ(Utf8::Truncate(s, 2), "가a");
    EXPECT_EQ(Utf8::Decode(s, 0), U'가');
    EXPECT_EQ(Utf8::Encode(U'한'), "한");
    // The literal is split because a hex escape takes in all the hex digits after it, and b is
    // one. The control character and the newline vanish, and the three bad bytes each turn into
    // U+FFFD.
    EXPECT_EQ(Utf8::Sanitize("a\x01"
                             "b\nc\xff\xc0\x80",
                             false),
              "abc\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // With true the newline is kept and the tab becomes a space.
    EXPECT_EQ(Utf8::Sanitize("a\nb\tc", true), "a\nb c");
}

TEST(Utf8Test, TakesWellFormedSequencesOnlyAndHalvesOnlyWhenAsked) {
    struct Case {
        const char* bytes;
        std::size_t refusedLength;   // with Surrogates::Refused
        std::size_t acceptedLength;  // with Surrogates::Accepted
        char32_t codePoint;          // what Decode gives with Surrogates::Accepted
    };
    // clang-format off
    const Case cases[] = {
        {"A",                1, 1, U'A'},
        {"\x7F",             1, 1, 0x7F},
        {"\xC2\x80",         2, 2, 0x80},
        {"\xDF\xBF",         2, 2, 0x7FF},
        {"\xE0\xA0\x80",     3, 3, 0x800},
        {"\xED\x9F\xBF",     3, 3, 0xD7FF},
        {"\xED\xA0\x80",     0, 3, 0xD800},   // a high half
        {"\xED\xBF\xBF",     0, 3, 0xDFFF},   // a low half
        {"\xEE\x80\x80",     3, 3, 0xE000},
        {"\xEF\xBF\xBF",     3, 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 4, 0x10FFFF},
        {"\xF4\x90\x80\x80", 0, 0, 0xFFFD},   // above U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0, 0xFFFD},
        {"\xC0\x80",         0, 0, 0xFFFD},   // overlong forms
        {"\xC1\xBF",         0, 0, 0xFFFD},
        {"\xE0\x9F\xBF",     0, 0, 0xFFFD},
        {"\xF0\x8F\xBF\xBF", 0, 0, 0xFFFD},
        {"\x80",             0, 0, 0xFFFD},   // a stray continuation byte
        {"\xBF\x80",         0, 0, 0xFFFD},
        {"\xE2\x82",         0, 0, 0xFFFD},   // cut short by the end
        {"\xC3" "A",         0, 0, 0xFFFD},   // the continuation byte is missing
        {"\xE2\x28\xA1",     0, 0, 0xFFFD},
        {"\xF8\x88\x80\x80", 0, 0, 0xFFFD},   // five- and six-byte leads
        {"\xFE",             0, 0, 0xFFFD},
        {"\xFF",             0, 0, 0xFFFD},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string_view text(c.bytes);
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(Utf8::SequenceLength(text, 0), c.refusedLength);
        EXPECT_EQ(Utf8::SequenceLength(text, 0, Surrogates::Accepted), c.acceptedLength);
        EXPECT_EQ(Utf8::Decode(text, 0, Surrogates::Accepted), c.codePoint);
        // A surrogate half has a code point in the table, but without Accepted it decodes to
        // U+FFFD like broken bytes.
        EXPECT_EQ(Utf8::Decode(text, 0), c.refusedLength == 0 ? 0xFFFD : c.codePoint);
        EXPECT_EQ(Utf8::CodePointLength(text, 0), c.refusedLength == 0 ? 1u : c.refusedLength)
            << "a walk over broken bytes moves on by one";
    }
}

TEST(Utf8Test, EncodesEveryLengthAndDecodesItBack) {
    for (const char32_t cp : {0x0u, 0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xAC00u, 0xFFFDu, 0xFFFFu, 0x10000u,
                              0x1F600u, 0x10FFFFu}) {
        const std::string bytes = Utf8::Encode(cp);
        // The values sit on both sides of each length limit: 0x7F takes one byte and 0x80 two,
        // 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
        const std::size_t expected = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        EXPECT_EQ(bytes.size(), expected) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(Utf8::SequenceLength(bytes, 0), expected);
        EXPECT_EQ(Utf8::Decode(bytes, 0), cp);
    }
    std::string out = "x";
    Utf8::Append(out, 0xD83D);  // a lone half is written as its three bytes
    EXPECT_EQ(out, "x\xED\xA0\xBD");
    EXPECT_EQ(Utf8::Decode(out, 1, Surrogates::Accepted), 0xD83Du);
    // Append writes a half without complaint, so reading it back depends on the flag: the default
    // refuses these same bytes.
    EXPECT_EQ(Utf8::Decode(out, 1), 0xFFFDu);
}

TEST(Utf8Test, WalksOverBrokenBytesOneAtATime) {
    const std::string text = "a\xE2\x82\xED\xA0\x80가";  // a cut-off sequence and a half between two letters
    // The text has 9 bytes: the letter, five broken bytes that count one each, and a syllable of
    // three. That makes 1 + 5 + 1 = 7, with the syllable starting at byte 6.
    EXPECT_EQ(Utf8::CountCodePoints(text), 7u);
    EXPECT_EQ(Utf8::OffsetOfCodePoint(text, 6), 6u);
    // An index past the last code point gives the end of the text.
    EXPECT_EQ(Utf8::OffsetOfCodePoint(text, 99), text.size());
    EXPECT_EQ(Utf8::PreviousOffset(text, text.size()), 6u);
    EXPECT_EQ(Utf8::Truncate(text, 1), "a");
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD, once for every broken byte
    EXPECT_EQ(Utf8::Sanitize(text, false),
              "a" + replacement + replacement + replacement + replacement + replacement + "가");
}

}  // namespace
