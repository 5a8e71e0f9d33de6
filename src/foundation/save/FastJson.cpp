/*
 * Turns strings, date-times and floating-point numbers into text, and walks a text with a read
 * cursor to take values back. The Append functions only add to the caller's buffer; the header's
 * templates supply brackets, commas and field names. The JsonParser methods share the position
 * count_ and the nesting depth: a reader leaves count_ just behind its value, and the next call
 * goes on from there. Errors are raised through Fail, which throws, so a failed read gives no
 * value.
 */
#include "foundation/save/FastJson.h"

#include <algorithm>
#include <cmath>

#include "base/TextUtil.h"
#include "base/Utf8.h"

namespace DEZoveDaz::Data {
namespace {

namespace Utf8 = DEZoveDaz::Util::Utf8;

}  // namespace

namespace FastJsonDetail {
namespace {

using DEZoveDaz::Util::TextUtil::HexDigit;

// For a code below 0x7F: the letter written after a backslash, or 0 when the code is written as it is.
constexpr char EscapeLetter(unsigned char c) {
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 0x08:
            return 'b';
        case 0x0C:
            return 'f';
        case 0x0A:
            return 'n';
        case 0x0D:
            return 'r';
        case 0x09:
            return 't';
        default:
            return 0;
    }
}

void AppendUnitEscape(std::string& out, unsigned unit) {
    char buf[6] = {'\\', 'u', HexDigit(unit >> 12), HexDigit(unit >> 8), HexDigit(unit >> 4), HexDigit(unit)};
    out.append(buf, 6);
}

// The value of a \u escape's digit; any other character counts as 0.
int HexValue(char c) {
    return std::max(0, DEZoveDaz::Util::TextUtil::HexDigitValue(c));
}

bool IsSeparator(unsigned char c) {
    return c <= 0x20 || c == ']' || c == '}' || c == ':' || c == ',';
}

}  // namespace

// Copies runs of plain ASCII in one append and escapes the rest singly, by letter where
// EscapeLetter has one, else by code unit.
void AppendString(std::string& out, std::string_view s) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x7F) {
            std::size_t run = i;
            while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x7F &&
                   !EscapeLetter(static_cast<unsigned char>(s[run]))) {
                ++run;
            }
            if (run > i) {
                out.append(s.data() + i, run - i);
                i = run;
                continue;
            }
            if (const char letter = EscapeLetter(c)) {
                out.push_back('\\');
                out.push_back(letter);
            } else {
                out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        // Generalized UTF-8: an encoded surrogate is taken, so a lone one read earlier comes back as itself.
        const unsigned cp = c == 0x7F ? (++i, 0x7Fu) : Utf8::Next(s, i, Utf8::Surrogates::Accepted);
        // Beyond 16 bits the code point is split into a surrogate pair. U+1F600 leaves v = 0xF600;
        // its upper ten bits give 0xD83D and its lower ten give 0xDE00.
        if (cp >= 0x10000) {
            const unsigned v = cp - 0x10000;
            AppendUnitEscape(out, 0xD800 + (v >> 10));
            AppendUnitEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnitEscape(out, cp);
        }
    }
    out.push_back('"');
}

void AppendDateTime(std::string& out, DEZoveDaz::Util::DateTime t) {
    out.push_back('"');
    out.append(t.ToString());
    out.push_back('"');
}

// Without a precision, to_chars gives the shortest digits that read back as the same double,
// whatever the locale.
void AppendDouble(std::string& out, double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// Needs its own to_chars call: 0.1f comes out as 0.1, while widened to double it would be
// 0.10000000149011612.
void AppendFloat(std::string& out, float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

}  // namespace FastJsonDetail

// The excerpt is up to ten bytes, starting five before the read position: in a longer text
// position 8 shows bytes 3 to 12, and position 2 starts at 0. The clamping keeps substr from
// throwing near the end.
void JsonParser::Fail(FastJsonError::Kind kind, std::string_view prefix) const {
    const std::size_t start = count_ >= 5 ? count_ - 5 : 0;
    const std::size_t length =
        std::min<std::size_t>(10, jsonText_.size() - std::min(start, jsonText_.size()));
    std::string message(prefix);
    message += "index = ";
    message += std::to_string(count_);
    message += " text = \"";
    message.append(jsonText_.substr(std::min(start, jsonText_.size()), length));
    message += '"';
    throw FastJsonError(kind, std::move(message), count_);
}

void JsonParser::FailEnd() const {
    Fail(FastJsonError::Kind::EndOfText, "unexpected end of text. ");
}

void JsonParser::Enter() {
    // Counts before comparing, so level 64 passes and level 65 fails.
    if (++depth_ > kMaxDepth)
        Fail(FastJsonError::Kind::TooDeep, "nested deeper than 64 levels. ");
}

bool JsonParser::ReadNullToken() {
    // Only four characters are compared, so from nullx the x is left for the caller.
    if (jsonText_.substr(count_, 4) == "null") {
        count_ += 4;
        return true;
    }
    return false;
}

char JsonParser::Peek() {
    if (count_ >= jsonText_.size())
        FailEnd();
    return jsonText_[count_];
}

char JsonParser::Next() {
    if (count_ >= jsonText_.size())
        FailEnd();
    return jsonText_[count_++];
}

void JsonParser::Expect(char c) {
    if (Next() != c) {
        std::string prefix = "failed read char '";
        prefix += c;
        prefix += "'. ";
        Fail(FastJsonError::Kind::Format, prefix);
    }
}

// An escaped surrogate pair arrives as two units, so the first half waits in pendingHigh until the
// next piece shows whether it is completed. The builder is reused between calls and copied out.
std::optional<std::string> JsonParser::ReadString() {
    SkipWhiteSpace();
    if (ReadNullToken())
        return std::nullopt;
    Expect('"');
    subStringBuilder_.clear();
    unsigned pendingHigh = 0;  // a high surrogate waiting for its low half
    // Each branch that adds other text or ends the string calls this first, otherwise a waiting
    // half would be lost or land out of order.
    auto flush = [&] {
        if (pendingHigh)
            Utf8::Append(subStringBuilder_, pendingHigh);
        pendingHigh = 0;
    };
    const std::size_t size = jsonText_.size();
    while (true) {
        if (count_ >= size)
            FailEnd();
        const char c = jsonText_[count_++];
        if (c == '"') {
            flush();
            break;
        }
        if (c != '\\') {
            flush();
            // Take the whole run up to the next quotation mark or backslash at once.
            const std::size_t runEnd = jsonText_.find_first_of("\"\\", count_);
            const std::size_t end = runEnd == std::string_view::npos ? size : runEnd;
            subStringBuilder_.append(jsonText_.data() + count_ - 1, end - count_ + 1);
            count_ = end;
            continue;
        }
        if (count_ >= size)
            FailEnd();
        const auto e = static_cast<unsigned char>(jsonText_[count_++]);
        if (e == 'u') {
            if (size - count_ < 4) {
                // Too short for an escape: the string ends here with what was read.
                flush();
                count_ = size;
                break;
            }
            unsigned unit = 0;
            // Four characters are taken whatever they are, even a quotation mark. SkipString steps
            // over four likewise, so both end a string at the same place.
            for (int k = 0; k < 4; ++k)
                unit = unit * 16 + FastJsonDetail::HexValue(jsonText_[count_++]);
            if (pendingHigh && unit >= 0xDC00 && unit <= 0xDFFF) {
                // 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                Utf8::Append(subStringBuilder_, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                continue;
            }
            // After D83D, D83D, DE00 the first half goes out alone here and the second waits to
            // join DE00.
            flush();
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                pendingHigh = unit;
            } else {
                Utf8::Append(subStringBuilder_, unit);
            }
            continue;
        }
        flush();
        switch (e) {
            case '"':
                subStringBuilder_.push_back('"');
                break;
            case '\\':
                subStringBuilder_.push_back('\\');
                break;
            case '/':
                subStringBuilder_.push_back('/');
                break;
            case 'b':
                subStringBuilder_.push_back('\b');
                break;
            case 'f':
                subStringBuilder_.push_back('\f');
                break;
            case 'n':
                subStringBuilder_.push_back('\n');
                break;
            case 'r':
                subStringBuilder_.push_back('\r');
                break;
            case 't':
                subStringBuilder_.push_back('\t');
                break;
            default:
                // An unknown escape below u, such as \a, becomes a NUL character; an ASCII one
                // above it, such as \x, adds nothing.
                if (e < 'u') {
                    subStringBuilder_.push_back('\0');
                } else if (e >= 0x80) {
                    // A character above u gives nothing: drop the whole multi-byte character.
                    while (count_ < size && Utf8::IsContinuationByte(jsonText_[count_])) {
                        ++count_;
                    }
                }
                break;
        }
    }
    return subStringBuilder_;
}

// Takes the same bytes as ReadString without building text. It must start on the quotation mark,
// as it skips no white space and knows no null.
void JsonParser::SkipString() {
    Expect('"');
    const std::size_t size = jsonText_.size();
    while (true) {
        if (count_ >= size)
            FailEnd();
        const char c = jsonText_[count_++];
        if (c == '"')
            return;
        if (c != '\\')
            continue;
        if (count_ >= size)
            FailEnd();
        if (jsonText_[count_++] == 'u') {
            if (size - count_ < 4) {
                count_ = size;
                return;
            }
            count_ += 4;
        }
    }
}

std::string_view JsonParser::ReadBareToken() {
    const std::size_t start = count_;
    while (count_ < jsonText_.size() &&
           !FastJsonDetail::IsSeparator(static_cast<unsigned char>(jsonText_[count_]))) {
        ++count_;
    }
    return jsonText_.substr(start, count_ - start);
}

// Reads the digits unsigned and hands the sign back apart, because the lowest signed value has a
// magnitude one above the highest. A large uint64_t looks negative in the result until ReadInteger
// casts it back.
std::int64_t JsonParser::ReadSignedMagnitude(std::uint64_t positiveLimit, std::uint64_t negativeLimit,
                                             bool& negative) {
    SkipWhiteSpace();
    char c = Next();
    negative = false;
    if (c == '-') {
        negative = true;
        c = Next();
    } else if (c == '+') {
        c = Next();
    }
    if (c < '0' || c > '9')
        Fail(FastJsonError::Kind::Format);
    // For 007 this returns 0 and leaves 07 unread, which a surrounding list or record then refuses
    // as a missing separator.
    if (c == '0')
        return 0;  // a leading zero ends the number
    const std::uint64_t limit = negative ? negativeLimit : positiveLimit;
    std::uint64_t v = static_cast<std::uint64_t>(c - '0');
    // For unsigned types the negative limit is 0, so -5 fails here.
    if (v > limit)
        Fail(FastJsonError::Kind::Overflow);
    while (count_ < jsonText_.size() && jsonText_[count_] >= '0' && jsonText_[count_] <= '9') {
        const auto d = static_cast<std::uint64_t>(jsonText_[count_++] - '0');
        // Tests v * 10 + d > limit without overflowing. With limit 127 and v = 12, d = 7 gives 120
        // / 10 = 12 and passes, while d = 8 gives 119 / 10 = 11 and fails.
        if (v > (limit - d) / 10)
            Fail(FastJsonError::Kind::Overflow);
        v = v * 10 + d;
    }
    return static_cast<std::int64_t>(v);
}

bool JsonParser::ReadBool() {
    SkipWhiteSpace();
    const std::string_view rest = jsonText_.substr(count_);
    if (rest.substr(0, 4) == "true") {
        count_ += 4;
        return true;
    }
    if (rest.substr(0, 5) == "false") {
        count_ += 5;
        return false;
    }
    // A text cut off inside the word, such as tr, counts as ended early, not as malformed.
    if (rest.empty() || std::string_view("true").starts_with(rest) ||
        std::string_view("false").starts_with(rest)) {
        count_ = jsonText_.size();
        FailEnd();
    }
    ++count_;
    Fail(FastJsonError::Kind::Format);
}

double JsonParser::ReadDouble() {
    SkipWhiteSpace();
    if (count_ >= jsonText_.size())
        FailEnd();
    std::string_view token = ReadBareToken();
    if (token.empty()) {
        ++count_;
        Fail(FastJsonError::Kind::Format);
    }
    // from_chars refuses a leading plus, so one is dropped. Before a minus it stays, so +-1 fails
    // instead of reading as -1.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    // The whole token must be used up, so 1.5x fails. A number out of range, such as 1e999, is a
    // Format error too, not Overflow.
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        Fail(FastJsonError::Kind::Format);
    return v;
}

float JsonParser::ReadFloat() {
    SkipWhiteSpace();
    if (count_ >= jsonText_.size())
        FailEnd();
    std::string_view token = ReadBareToken();
    if (token.empty()) {
        ++count_;
        Fail(FastJsonError::Kind::Format);
    }
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    float v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        Fail(FastJsonError::Kind::Format);
    return v;
}

DEZoveDaz::Util::DateTime JsonParser::ReadDateTime() {
    SkipWhiteSpace();
    if (ReadNullToken())
        Fail(FastJsonError::Kind::Null, "null where a date-time is needed. ");
    const std::string text = *ReadString();
    if (auto t = DEZoveDaz::Util::DateTime::ParseExact(text))
        return *t;
    Fail(FastJsonError::Kind::DateFormat,
         "'" + text + "' is not a date-time of the form yyyy-MM-dd HH:mm:ss. ");
}

// Calls itself for nested values; Enter bounds the recursion, counting on from the depth already
// reached. Bare tokens are not checked for meaning.
void JsonParser::SkipValue() {
    SkipWhiteSpace();
    const char c = Peek();
    if (c == '"') {
        SkipString();
        return;
    }
    if (c == '{' || c == '[') {
        const char close = c == '{' ? '}' : ']';
        Next();
        Enter();
        while (true) {
            SkipWhiteSpace();
            // Tested before each item, so an empty object or list and a comma before the closing
            // bracket are both accepted.
            if (Peek() == close) {
                Next();
                break;
            }
            // In an object this is the key, which may have any form, since maps write keys in
            // their own type's form, as in {1:2}.
            SkipValue();
            if (close == '}') {
                SkipWhiteSpace();
                Expect(':');
                SkipValue();
            }
            SkipWhiteSpace();
            const char sep = Next();
            if (sep == close)
                break;
            if (sep != ',')
                Fail(FastJsonError::Kind::Format);
        }
        Leave();
        return;
    }
    if (ReadBareToken().empty()) {
        ++count_;
        Fail(FastJsonError::Kind::Format);
    }
}

}  // namespace DEZoveDaz::Data
