/*
 * Converts between bytes and hexadecimal digits, and compares, trims and masks text byte by byte.
 * The hex functions rest on the two single-digit ones, and the case-blind comparisons on the
 * one-character ToLowerAscii, so the rules for digits and letters each stand in one place.
 */
#include "base/TextUtil.h"

namespace DEZoveDaz::Util::TextUtil {

int HexDigitValue(char c, HexLetters taken) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Each letter test excludes only the opposite case, so Any passes both.
    if (taken != HexLetters::Upper && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (taken != HexLetters::Lower && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char HexDigit(unsigned value, HexLetters letters) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    return (letters == HexLetters::Lower ? kLower : kUpper)[value & 0xFu];
}

std::string HexEncode(std::string_view bytes, HexLetters letters) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Made unsigned first: a negative char would be sign-extended, and the shift would no
        // longer give the plain high half.
        const auto u = static_cast<unsigned char>(c);
        out += HexDigit(u >> 4, letters);
        // HexDigit masks to four bits, so the whole byte can be passed; 0xAF writes A, then F.
        out += HexDigit(u, letters);
    }
    return out;
}

// One bad digit rejects the whole text, while empty input gives an empty string and not nullopt.
std::optional<std::string> HexDecode(std::string_view hex, HexLetters taken) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex[i], taken);
        const int lo = HexDigitValue(hex[i + 1], taken);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For 4A this is 4 * 16 + 10 = 74, the byte J.
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ToLowerAscii(c);
    }
    return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    // Lowering ASCII letters keeps the length, so texts of different lengths cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCaseAscii(text.substr(0, prefix.size()), prefix);
}

// The result is a view into the caller's text and must not outlive it. Text made up only of
// trimmed characters gives an empty view; the same holds for TrimEnd.
std::string_view TrimStart(std::string_view text, std::string_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    return text.substr(first == std::string_view::npos ? text.size() : first);
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string PrintableAscii(std::string_view text, std::size_t maxBytes) {
    std::string out(text.substr(0, maxBytes));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Line breaks and tabs are replaced too, and a multi-byte UTF-8 character becomes one
        // question mark per byte.
        if (u < 0x20 || u >= 0x7F) {
            c = '?';
        }
    }
    return out;
}

}  // namespace DEZoveDaz::Util::TextUtil
