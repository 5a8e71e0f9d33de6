/*
 * Exercises a list of text lines in which a line is either fixed text or a writer function kept
 * with its numbers. The writer runs when the line is read, which the shared call counter makes
 * visible, and its reported length is cut to the line's capacity.
 */
#include "gostop/brains/ReasoningLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace {

using Zanpo::Ingame::ReasoningLines;

int writes = 0;

std::size_t WriteShare(const ReasoningLines::Numbers& numbers, char* buffer, std::size_t size) {
    ++writes;
    const int n = std::snprintf(buffer, size, "%.1f of %d%s", numbers.first, static_cast<int>(numbers.second),
                                numbers.flag ? " (go)" : "");
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

std::size_t WriteTooMuch(const ReasoningLines::Numbers&, char* buffer, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = 'x';
    // The claimed length is 100 past the buffer, so a reader that trusted it would run beyond the
    // line.
    return size + 100;
}

TEST(ReasoningLinesTest, LinesAreWrittenWhenReadNotWhenNoted) {
    writes = 0;
    ReasoningLines lines;
    lines.Add("----고 스톱 알고리즘----");
    lines.Add(WriteShare, {.first = 0.25, .second = 4, .flag = true});
    EXPECT_EQ(writes, 0) << "noting a line formats nothing";
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], "----고 스톱 알고리즘----");
    // 0.25 is exact in binary, so one decimal is a tie and rounds to the even digit: 0.2, not 0.3.
    EXPECT_EQ(lines[1], "0.2 of 4 (go)");
    EXPECT_EQ(writes, 1);
    const ReasoningLines copy = lines;
    lines.Clear();
    EXPECT_EQ(copy.ToVector(), (std::vector<std::string>{"----고 스톱 알고리즘----", "0.2 of 4 (go)"}))
        << "a copy keeps its lines after the original is cleared";
    EXPECT_TRUE(lines.empty());
}

TEST(ReasoningLinesTest, AWriterThatClaimsMoreThanTheLineGetsTheLineOnlyAndAMissingLineThrows) {
    ReasoningLines lines;
    lines.Add(WriteTooMuch, {});
    EXPECT_EQ(lines[0], std::string(ReasoningLines::LINE_BYTES, 'x'));
    EXPECT_THROW(static_cast<void>(lines[1]), std::out_of_range);
}

}  // namespace
