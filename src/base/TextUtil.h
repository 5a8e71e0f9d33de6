#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small text helpers: hexadecimal digits, ASCII letter case and trimming. They read bytes, whatever
// the machine's locale: only the ASCII letters A-Z and a-z have a case.
namespace DEZoveDaz::Util::TextUtil {

// Which letters a hexadecimal reader takes, or a writer writes ("0-9" always).
enum class HexLetters { Any, Lower, Upper };

// The value 0..15 of a hexadecimal digit, -1 for any other character (and for a letter of the case
// that is not taken).
int HexDigitValue(char c, HexLetters taken = HexLetters::Any);
// The digit of value & 0xF; Any writes upper case.
char HexDigit(unsigned value, HexLetters letters = HexLetters::Upper);
// Two digits a byte, the high half first.
std::string HexEncode(std::string_view bytes, HexLetters letters);
// The bytes of two digits each; nullopt for an odd length or a character that is not a digit taken.
std::optional<std::string> HexDecode(std::string_view hex, HexLetters taken);

char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
bool StartsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix);

// The first `maxBytes` bytes of a text with every byte outside printable ASCII (below 0x20, from 0x7F) as
// '?': outside input as it may stand in a log line.
std::string PrintableAscii(std::string_view text, std::size_t maxBytes);

// The text without the leading (TrimStart) or trailing (TrimEnd) characters that are in `characters`.
std::string_view TrimStart(std::string_view text, std::string_view characters);
std::string_view TrimEnd(std::string_view text, std::string_view characters);

}  // namespace DEZoveDaz::Util::TextUtil
