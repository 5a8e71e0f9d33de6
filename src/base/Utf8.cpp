/*
 * Reads, measures, cleans and writes UTF-8 by byte offset. Read is the one decoder and validator;
 * the lookups, the walking functions and Sanitize all go through it and so agree on what is
 * broken. The walkers treat a broken byte as one code point of one byte, which keeps them moving
 * through damaged text. Append is the reverse direction, from code point to bytes.
 */
#include "base/Utf8.h"

namespace DEZoveDaz::Util::Utf8 {
namespace {

struct Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: broken
};

// The lead byte gives the length and the first bits, and each continuation byte adds six more. The
// end of the text, a stray continuation byte, a cut sequence and a refused value all come back
// with length 0.
Sequence Read(std::string_view text, std::size_t i, Surrogates surrogates) {
    if (i >= text.size()) {
        return {};
    }
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80u) {
        return {c, 1};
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
        return {};
    }
    // Has to precede the loop, which would otherwise read past the end of a cut sequence.
    if (i + n > text.size()) {
        return {};
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0u) != 0x80u) {
            return {};
        }
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    // A value that fits a shorter form is refused, so C0 80 does not pass as a zero character and
    // each code point has one spelling.
    const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool half = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || cp > 0x10FFFF || (half && surrogates == Surrogates::Refused)) {
        return {};
    }
    return {cp, n};
}

}  // namespace

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t SequenceLength(std::string_view text, std::size_t i, Surrogates surrogates) {
    return Read(text, i, surrogates).length;
}

std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const std::size_t n = SequenceLength(text, i);
    // Loops add this to their offset; a 0 for a broken byte would keep them in place forever.
    return n == 0 ? 1 : n;
}

// U+FFFD can also stand in the text itself; SequenceLength tells the two cases apart.
char32_t Decode(std::string_view text, std::size_t i, Surrogates surrogates) {
    const Sequence s = Read(text, i, surrogates);
    return s.length == 0 ? 0xFFFD : s.codePoint;
}

char32_t Next(std::string_view text, std::size_t& i, Surrogates surrogates) {
    const Sequence s = Read(text, i, surrogates);
    if (s.length == 0) {
        // Steps forward even at the end of the text, so callers check i against the size before
        // calling.
        i += 1;
        return 0xFFFD;
    }
    i += s.length;
    return s.codePoint;
}

// Picks the shortest form by value, the only one Read accepts: 0x20AC is written as E2 82 AC.
void Append(std::string& out, char32_t cp) {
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
}

std::string Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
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
    // An index beyond the last code point gives the size of the text, which lets Truncate return
    // short text whole.
    return i < text.size() ? i : text.size();
}

// Walks from the start so that broken bytes are split as in the other walkers. An offset inside a
// sequence gives that sequence's start, and offset 0 gives 0.
std::size_t PreviousOffset(std::string_view text, std::size_t offset) {
    std::size_t prev = 0;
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
        const Sequence s = Read(text, i, Surrogates::Refused);
        if (s.length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Skips just the one byte, so a valid character right after it is kept.
            ++i;
            continue;
        }
        const char32_t cp = s.codePoint;
        const bool control = cp < 0x20 || cp == 0x7F;
        // A tab becomes a space and other control characters vanish. With keepLineBreaks, a
        // carriage return and line feed come out as the line feed alone.
        if (control && !(keepLineBreaks && cp == '\n')) {
            if (cp == '\t') {
                out += ' ';
            }
        } else {
            out.append(text.substr(i, s.length));
        }
        i += s.length;
    }
    return out;
}

}  // namespace DEZoveDaz::Util::Utf8
