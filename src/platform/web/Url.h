#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Web {

// An http:// or https:// address taken apart for a request.
struct HttpAddress {
    bool secure = false;     // https://
    std::string host;        // a name, an IPv4 address or an IPv6 address without its brackets
    int port = 80;           // 443 for https:// without a port
    std::string target;      // path and query, as sent in the request line ("/a/b.txt?t=1")
    std::string hostHeader;  // what the Host header carries ("example.org:8080")

    // The address as it is requested: the scheme, the host header and the target.
    std::string Url() const;
};

// The address of an "http[s]://host[:port]/path?query" text, or nothing with the reason. A fragment is
// dropped. Refused: user names and passwords in the address, spaces, control characters and bytes
// outside ASCII anywhere (an address is sent as it stands, so it must already be percent-encoded),
// and ports outside 1 to 65535.
std::optional<HttpAddress> ParseHttpAddress(std::string_view url, std::string* error);

// The local file a "file:///absolute/path" address names (query and fragment dropped, percent escapes
// decoded), or nothing with the reason. Refused: any other host than none or "localhost", relative
// paths, "." and ".." segments and NUL bytes, so an address never climbs out of the folder it names.
std::optional<std::string> FilePathOfAddress(std::string_view url, std::string* error);

// The scheme in lower case ("http", "https", "file"), or empty when the text has none.
std::string SchemeOf(std::string_view url);

// The text up to its first '?' (the address without its query).
std::string_view WithoutQuery(std::string_view url);

// Percent-encodes a text as one path segment: letters, digits and "-._~" stay, every other byte
// (the '/' too) becomes %XX, so the text can neither add segments nor end the path.
std::string PercentEncodeSegment(std::string_view text);

}  // namespace Platform::Web
