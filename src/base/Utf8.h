#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace DEZoveDaz::Util::Utf8 {

// Which three-byte sequences of U+D800..U+DFFF (the UTF-16 halves) count as well formed. Text for the
// screen and for the outside services refuses them; the save text's reader and writer accept them, so
// that a lone half read from a \u escape is written back as itself.
enum class Surrogates { Refused, Accepted };

// A byte 10xxxxxx: the second, third or fourth byte of a sequence.
bool IsContinuationByte(char c);
// The byte length of the well-formed sequence that starts at text[i], or 0 when the bytes there are
// broken (a stray continuation byte, a lead byte without its continuation bytes, an overlong form, a
// value above U+10FFFF, or a refused half). ASCII is 1.
std::size_t SequenceLength(std::string_view text, std::size_t i, Surrogates surrogates = Surrogates::Refused);
// The byte length of the code point that starts at text[i] (1 for a stray or broken byte, so a walk
// over malformed text always moves on).
std::size_t CodePointLength(std::string_view text, std::size_t i);
// The code point at text[i] (U+FFFD for a broken sequence).
char32_t Decode(std::string_view text, std::size_t i, Surrogates surrogates = Surrogates::Refused);
// The code point at text[i] (U+FFFD for a broken sequence), and i moved past it (by one byte past a
// broken one).
char32_t Next(std::string_view text, std::size_t& i, Surrogates surrogates = Surrogates::Refused);
// Writes a code point as UTF-8 (one to four bytes; the value is not checked).
void Append(std::string& out, char32_t codePoint);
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

}  // namespace DEZoveDaz::Util::Utf8
