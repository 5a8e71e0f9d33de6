/*
 * Takes http, https and file addresses apart by plain text checks, with no state and no network or
 * file access. ParseHttpAddress and FilePathOfAddress cut the text into views, check each piece
 * and copy the results out only as they pass; on a refusal they leave the reason through Fail and
 * return nothing. The smaller functions read the scheme, cut off the query and escape a path
 * segment.
 */
#include "platform/web/Url.h"

#include <charconv>

#include "base/TextUtil.h"

namespace Platform::Web {

namespace {

using DEZoveDaz::Util::TextUtil::HexDigit;
using DEZoveDaz::Util::TextUtil::HexDigitValue;
using DEZoveDaz::Util::TextUtil::StartsWithIgnoreCaseAscii;
using DEZoveDaz::Util::TextUtil::ToLowerAscii;

// ASCII only, whatever the machine's locale.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsAlpha(c) || IsDigit(c);
}
// A null error is allowed: the reason is then dropped and the refusal stands.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

// Letters, digits, '.' and '-': the characters of host names and IPv4 addresses.
bool IsHostNameChar(char c) {
    return IsAlnum(c) || c == '.' || c == '-';
}

bool IsIpv6Char(char c) {
    return HexDigitValue(c) >= 0 || c == ':' || c == '.';
}

}  // namespace

std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool ok = IsAlpha(c) || (i > 0 && (IsDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return {};
        }
        scheme.push_back(ToLowerAscii(c));
    }
    return scheme;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view WithoutQuery(std::string_view url) {
    const std::size_t q = url.find('?');
    return q == std::string_view::npos ? url : url.substr(0, q);
}

std::optional<HttpAddress> ParseHttpAddress(std::string_view url, std::string* error) {
    HttpAddress out;
    if (StartsWithIgnoreCaseAscii(url, "https://")) {
        out.secure = true;
        out.port = 443;
    } else if (!StartsWithIgnoreCaseAscii(url, "http://")) {
        Fail(error, "not an http:// or https:// address");
        return std::nullopt;
    }
    // Runs over the full text before anything is cut off, so a bad byte in the fragment refuses
    // the address too. The unsigned cast makes bytes from 0x80 up compare as large values even
    // where char is signed.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) {
            Fail(error, "the address holds a space, a control character or a byte outside ASCII");
            return std::nullopt;
        }
    }
    std::string_view rest = url.substr(out.secure ? 8 : 7);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    const std::size_t end = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, end);
    std::string_view target = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // Tested before the split at the colon, or "user:pw@host" would be reported as having a bad
    // port.
    if (authority.find('@') != std::string_view::npos) {
        Fail(error, "user names and passwords in the address are refused");
        return std::nullopt;
    }

    std::string_view portText;
    // The brackets keep the colons of an IPv6 address apart from the one before the port:
    // "[::1]:8080" gives host "::1" and port text "8080". A close of 1 means empty brackets.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) {
            Fail(error, "a broken IPv6 address");
            return std::nullopt;
        }
        const std::string_view host = authority.substr(1, close - 1);
        for (const char c : host) {
            if (!IsIpv6Char(c)) {
                Fail(error, "a broken IPv6 address");
                return std::nullopt;
            }
        }
        out.host = std::string(host);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Fail(error, "a broken IPv6 address");
                return std::nullopt;
            }
            portText = after.substr(1);
            if (portText.empty()) {
                Fail(error, "an empty port");
                return std::nullopt;
            }
        }
    } else {
        // Splits at the first colon, so "a:1:2" leaves the port text "1:2", which the number check
        // below refuses.
        const std::size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        for (const char c : host) {
            if (!IsHostNameChar(c)) {
                Fail(error, "the host name holds a character that no host name has");
                return std::nullopt;
            }
        }
        out.host = std::string(host);
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) {
                Fail(error, "an empty port");
                return std::nullopt;
            }
        }
    }
    if (out.host.empty()) {
        Fail(error, "the address has no host");
        return std::nullopt;
    }
    if (!portText.empty()) {
        int port = 0;
        const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // from_chars stops at the first character that is no digit, so ptr must have reached the
        // end: "80x" is refused. A number too large for int is reported in ec, and "-1" parses but
        // falls below 1.
        if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 || port > 65535) {
            Fail(error, "the port is not a number from 1 to 65535");
            return std::nullopt;
        }
        out.port = port;
    }
    out.target = target.empty() ? std::string("/") : std::string(target);
    if (out.target.front() == '?') {
        out.target.insert(out.target.begin(), '/');
    }
    // Kept as written, with brackets and an explicit port, because Url() rebuilds the address from
    // it and host has lost its brackets.
    out.hostHeader = std::string(authority);
    return out;
}

std::string HttpAddress::Url() const {
    return (secure ? "https://" : "http://") + hostHeader + target;
}

std::optional<std::string> FilePathOfAddress(std::string_view url, std::string* error) {
    if (!StartsWithIgnoreCaseAscii(url, "file://")) {
        Fail(error, "not a file:// address");
        return std::nullopt;
    }
    std::string_view rest = url.substr(7);
    // Cut before the escapes are decoded, so "%3F" and "%23" can still put a '?' or '#' into a
    // file name.
    if (const std::size_t cut = rest.find_first_of("?#"); cut != std::string_view::npos) {
        rest = rest.substr(0, cut);
    }
    if (StartsWithIgnoreCaseAscii(rest, "localhost/")) {
        rest = rest.substr(9);
    }
    if (rest.empty() || rest.front() != '/') {
        Fail(error, "a file address names an absolute path on this machine (file:///...)");
        return std::nullopt;
    }
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // An escape cut short by the end of the text, such as "%2", gives -1 here instead of a
            // read past the end.
            const int hi = i + 1 < rest.size() ? HexDigitValue(rest[i + 1]) : -1;
            const int lo = i + 2 < rest.size() ? HexDigitValue(rest[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                Fail(error, "a broken percent escape");
                return std::nullopt;
            }
            c = static_cast<char>(hi * 16 + lo);
            // Skips the two hex digits; the loop's own step passes the '%'. Decoded characters are
            // not looked at again, so "%252E" becomes the plain text "%2E" and not a dot.
            i += 2;
        }
        // Tested after decoding so that "%00" is caught; C file functions would end the path
        // there.
        if (c == '\0') {
            Fail(error, "a NUL byte in the path");
            return std::nullopt;
        }
        path.push_back(c);
    }
    // Every segment of the decoded path: "." and ".." would climb or wander.
    std::size_t start = 1;
    // Working on the decoded path catches "%2e%2e" and treats "%2F" as a separator. For "/a/" the
    // last round starts at path.size() and sees an empty segment, then slash + 1 ends the loop.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        const std::string_view segment = std::string_view(path).substr(start, slash - start);
        if (segment == "." || segment == "..") {
            Fail(error, "\".\" and \"..\" segments are refused");
            return std::nullopt;
        }
        start = slash + 1;
    }
    return path;
}

// Encode a text just once: a '%' is escaped like other reserved bytes, so "a%20b" would become
// "a%2520b".
std::string PercentEncodeSegment(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HexDigit(u >> 4));
            out.push_back(HexDigit(u));
        }
    }
    return out;
}

}  // namespace Platform::Web
