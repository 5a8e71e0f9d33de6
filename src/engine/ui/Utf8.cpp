/*
 * Decodes, encodes, counts and cleans UTF-8 by code point. One strict check of a sequence
 * underlies the reading functions, and a broken byte counts as one code point of its own, so walks
 * over bad input still advance and agree on offsets. Offsets are in bytes, indexes and counts in
 * code points.
 */
#include "engine/ui/Utf8.h"

namespace Runtime::Utf8 {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// The length of a well-formed sequence at i, or 0 when it is broken.
std::size_t WellFormedLength(std::string_view text, std::size_t i) {
    // Reads text[i] unchecked, so i must be below text.size(); the callers that loop test this
    // first.
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80u) {
        return 1;
    } else if ((c & 0xE0u) == 0xC0u) {
        n = 2;
        cp = c & 0x1Fu;
    } else if ((c & 0xF0u) == 0xE0u) {
        n = 3;
        cp = c & 0x0Fu;
    } else if ((c & 0xF8u) == 0xF0u) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    // The sequence is cut off by the end of the text; without this test the loop below would read
    // past it.
    if (i + n > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(cc)) {
            return 0;
        }
        // Each continuation byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00.
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    // A code point must use its shortest form, so C0 80, which would decode to 0, is refused.
    // Surrogates and values above 0x10FFFF are refused as well.
    const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

}  // namespace

std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const std::size_t n = WellFormedLength(text, i);
    return n == 0 ? 1 : n;
}

char32_t Decode(std::string_view text, std::size_t i) {
    const std::size_t n = WellFormedLength(text, i);
    if (n == 0) {
        return 0xFFFD;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 1) {
        return c;
    }
    // The mask strips the length marker from the lead byte; the sequence has already been checked,
    // so the continuation bytes are read without tests.
    char32_t cp = c & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < n; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    return cp;
}

// Takes the code point as given, so the caller must pass a valid one. The lead byte carries the
// top bits: 0xE9 becomes C3 A9.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) {
        ++n;
    }
    return n;
}

std::size_t OffsetOfCodePoint(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < index && i < text.size(); ++k) {
        i += CodePointLength(text, i);
    }
    // An index past the end gives the text's size.
    return i < text.size() ? i : text.size();
}

std::size_t PreviousOffset(std::string_view text, std::size_t offset) {
    std::size_t prev = 0;
    // Remembers the last start before offset, so an offset inside a code point gives that code
    // point's start, and 0 gives 0.
    for (std::size_t i = 0; i < offset && i < text.size(); i += CodePointLength(text, i)) {
        prev = i;
    }
    return prev;
}

std::string Truncate(std::string_view text, std::size_t maxCodePoints) {
    return std::string(text.substr(0, OffsetOfCodePoint(text, maxCodePoints)));
}

std::string Sanitize(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = WellFormedLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Only one byte is skipped, so each broken byte gets its own replacement mark and a
            // valid sequence right after it survives.
            ++i;
            continue;
        }
        const char32_t cp = Decode(text, i);
        const bool control = cp < 0x20 || cp == 0x7F;
        if (control && !(keepLineBreaks && cp == '\n')) {
            // A tab becomes a space so that words stay apart; other control characters vanish.
            // With line breaks kept, "a\tb\r\n" becomes "a b\n".
            if (cp == '\t') {
                out += ' ';
            }
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace Runtime::Utf8
