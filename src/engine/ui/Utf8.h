#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime::Utf8 {

// The byte length of the code point that starts at text[i] (1 for a stray or broken byte, so a walk
// over malformed text always moves on).
std::size_t CodePointLength(std::string_view text, std::size_t i);
// The code point at text[i] (U+FFFD for a broken sequence).
char32_t Decode(std::string_view text, std::size_t i);
std::string Encode(char32_t codePoint);
// How many code points the text has.
std::size_t CountCodePoints(std::string_view text);
// The byte offset of code point number `index` (clamped to the end).
std::size_t OffsetOfCodePoint(std::string_view text, std::size_t index);
// The byte offset of the code point before `offset` (0 at the start).
std::size_t PreviousOffset(std::string_view text, std::size_t offset);
// At most `maxCodePoints` code points of the text, never cutting one in half.
std::string Truncate(std::string_view text, std::size_t maxCodePoints);
// Replaces broken sequences and control characters (other than the line break) so that the text is
// safe to keep and to draw.
std::string Sanitize(std::string_view text, bool keepLineBreaks);

}  // namespace Runtime::Utf8
