// Rich text and the text layout (with the built-in approximate metrics: Latin half an em, spaces 0.3 em,
// Hangul one em, lines 1.15 em), so every width below is plain arithmetic.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace Runtime;

struct ParseCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> spans;  // text, colour ("" = own colour)
};

// Gives the colour as RRGGBBAA, or an empty string for a span without a colour of its own.
// Rounding, rather than cutting off, brings a channel stored as 204 / 255 back to CC.
std::string Hex(const std::optional<Color>& c) {
    if (!c) {
        return "";
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", static_cast<int>(std::lround(c->r * 255)),
                  static_cast<int>(std::lround(c->g * 255)), static_cast<int>(std::lround(c->b * 255)),
                  static_cast<int>(std::lround(c->a * 255)));
    return buf;
}

// A closing tag returns to the enclosing colour, as "d" does after the nested "c". Unclosed, stray
// or malformed tags remain in the text and do not split the span; a named colour or five hex
// digits count as malformed. The one other sequence that is read is <lt>, which gives a plain "<".
TEST(RichTextTest, ReadsOnlyColourTagsAndLeavesEverythingElseAsItStands) {
    // clang-format off
    const ParseCase cases[] = {
        {"plain", {{"plain", ""}}},
        {"<color=#cc5200>3고</color> 하시겠습니까?", {{"3고", "CC5200FF"}, {" 하시겠습니까?", ""}}},
        {"a<color=#D32929>b<color=#00FF0080>c</color>d</color>e",
         {{"a", ""}, {"b", "D32929FF"}, {"c", "00FF0080"}, {"d", "D32929FF"}, {"e", ""}}},
        {"<color=#D32929>unclosed", {{"<color=#D32929>unclosed", ""}}},
        {"stray</color> end", {{"stray</color> end", ""}}},
        {"<b>bold</b> <color=red>x</color> <color=#12345>y</color>",
         {{"<b>bold</b> <color=red>x</color> <color=#12345>y</color>", ""}}},
        {"1 < 2 <lt>3", {{"1 < 2 <3", ""}}},
    };
    // clang-format on
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<std::string, std::string>> got;
        for (const RichText::Span& s : RichText::Parse(c.text)) {
            got.emplace_back(s.text, Hex(s.color));
        }
        EXPECT_EQ(got, c.spans);
    }
}

TEST(RichTextTest, AnEscapedPlayerTextIsNeverReadAsTags) {
    // The name holds a complete colour tag and also the escape itself. Without escaping, the tag
    // would open a span of its own and <lt> would shrink to "<".
    const std::string nickname = "<color=#FF0000>해커</color><lt>";
    const std::string shown = "<color=#cc5200>" + RichText::Escape(nickname) + "</color>님";
    const std::vector<RichText::Span> spans = RichText::Parse(shown);
    // One span for the name and one for the suffix after it: nothing inside the name opened or
    // closed a colour.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, nickname);
    EXPECT_EQ(Hex(spans[0].color), "CC5200FF");
    EXPECT_EQ(RichText::Strip(shown), nickname + "님");
}

// The upper left alignment leaves lines without an offset, and size 20 turns the em metrics into
// round numbers: Latin 10, space 6, Hangul 20, line height 23.
TextSettings Settings(std::string text, int size = 20) {
    TextSettings s;
    s.text = std::move(text);
    s.font.size = size;
    s.alignment = Text::Alignment::UpperLeft;
    return s;
}

// Takes the plain text of each line, which has no tags in it.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        out.push_back(l.plain);
    }
    return out;
}

TEST(TextLayoutTest, WrapsAtSpacesAndCutsWordsLongerThanALine) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At size 20: a Latin letter 10, a space 6, a Hangul syllable 20.
    // clang-format off
    const Case cases[] = {
        {"aaaa bbbb cccc", 100, {"aaaa bbbb", "cccc"}},   // "aaaa bbbb" is 86 wide
        {"aaaa bbbb cccc", 80, {"aaaa", "bbbb", "cccc"}},
        {"aaaaaaaaaaaa", 50, {"aaaaa", "aaaaa", "aa"}},
        {"승리 시 획득할 수 있는", 100, {"승리 시", "획득할 수", "있는"}},
        {"one\n\ntwo", 500, {"one", "", "two"}},
        {"trailing   ", 500, {"trailing"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The height of 1000 keeps truncation out of these cases. In the Korean one "승리 시" is 40 +
        // 6 + 20 = 66 wide and the next word would make it 132, so it breaks there. The space at a
        // break belongs to neither line, and an empty line between two newlines is kept.
        EXPECT_EQ(Lines(LayoutText(Settings(c.text), {c.width, 1000})), c.lines);
    }
    TextSettings overflow = Settings("aaaa bbbb cccc");
    // Without wrapping the line stays whole although it is 132 wide in a box of 50.
    overflow.wrap = false;
    EXPECT_EQ(Lines(LayoutText(overflow, {50, 1000})), std::vector<std::string>{"aaaa bbbb cccc"});
}

TEST(TextLayoutTest, AlignsLinesInTheBoxAndTruncatesLinesBelowIt) {
    TextSettings s = Settings("aaaa bbbb cccc");
    s.alignment = Text::Alignment::MiddleCenter;
    const TextLayoutResult r = LayoutText(s, {100, 100});
    // The lines are 86 and 40 wide, and the two together are 46 high. Checked with ASSERT because
    // the lines are indexed below.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lineHeight, 23.0f);
    EXPECT_FLOAT_EQ(r.lines[0].x, (100 - 86) / 2.0f);
    EXPECT_FLOAT_EQ(r.lines[1].x, (100 - 40) / 2.0f);
    // y is measured from the top of the box downwards: 27 when centred and 54 when aligned to the
    // bottom. The block of lines moves as a whole, while x is worked out for each line.
    EXPECT_FLOAT_EQ(r.lines[0].y, (100 - 46) / 2.0f);
    s.alignment = Text::Alignment::LowerRight;
    EXPECT_FLOAT_EQ(LayoutText(s, {100, 100}).lines[1].x, 60.0f);
    EXPECT_FLOAT_EQ(LayoutText(s, {100, 100}).lines[0].y, 100 - 46.0f);

    // Width 80 gives three lines, 69 high. Two take 46 of the 50, so the third is dropped and fits
    // reports the loss.
    const TextLayoutResult cut = LayoutText(Settings("aaaa bbbb cccc"), {80, 50});  // room for two lines
    EXPECT_EQ(Lines(cut), (std::vector<std::string>{"aaaa", "bbbb"}));
    EXPECT_FALSE(cut.fits);
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextSettings s = Settings("aaaa bbbb");
    s.bestFit = true;
    s.bestFitMin = 10;
    s.bestFitMax = 40;
    // One line of 8 letters and a space: 8 x 0.5 + 0.3 = 4.3 em; two lines (4 letters, 2 em) need 2.3 em.
    EXPECT_EQ(LayoutText(s, {86, 23}).fontSize, 20);  // one line at 20 fills 86 exactly
    // At 26 two lines are 59.8 high; at 27 they would be 62.1. So the search has to wrap the text
    // anew at each size rather than scale one layout.
    EXPECT_EQ(LayoutText(s, {86, 60}).fontSize, 26);  // two lines: 2 em <= 86 and 2.3 em <= 60
    // Even size 10 needs a height of 11.5, so the minimum is returned although it overflows.
    EXPECT_EQ(LayoutText(s, {10, 10}).fontSize, 10);  // nothing fits: the minimum
    EXPECT_EQ(LayoutText(s, {1000, 1000}).fontSize, 40);
}

TEST(TextLayoutTest, ColourRunsSitWhereTheirTextStarts) {
    TextSettings s = Settings("최대 <color=#D32929>35억냥</color> 입니다");
    // The half alpha shows what a tag replaces: the coloured run takes red, green and blue from
    // the tag but is still drawn at 0.5.
    s.color = {0, 0, 0, 0.5f};
    const TextLayoutResult r = LayoutText(s, {1000, 100});
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.lines[0].runs.size(), 3u);
    EXPECT_EQ(r.lines[0].plain, "최대 35억냥 입니다");
    // 20 + 20 + 6 = 46, so the space before the tag belongs to the first run. Digits are as wide
    // as Latin letters: 10 + 10 + 20 + 20 = 60.
    EXPECT_FLOAT_EQ(r.lines[0].runs[1].x, 46.0f);      // two syllables and a space
    EXPECT_FLOAT_EQ(r.lines[0].runs[1].width, 60.0f);  // two digits and two syllables
    EXPECT_EQ(r.lines[0].runs[1].color, (Color{211 / 255.0f, 41 / 255.0f, 41 / 255.0f, 0.5f}));
    EXPECT_EQ(r.lines[0].runs[0].color, s.color);

    s.richText = false;  // shown as typed
    EXPECT_EQ(LayoutText(s, {1000, 100}).lines[0].plain, s.text);
}

TEST(TextLayoutTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    const TextSettings s = Settings("aaaa bbbb cccc");
    // Three words of 40 and two spaces of 6 make 132 on one line.
    EXPECT_EQ(PreferredTextSize(s), (Vector2{132, 23}));
    // With a limit of 80 each word gets its own line. The width returned is that of the widest
    // line, 40, not the limit.
    EXPECT_EQ(PreferredTextSize(s, 80), (Vector2{40, 23 * 3}));
}

}  // namespace
