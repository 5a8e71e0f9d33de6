// zanpo-savetext: the save text form by hand.
//
//   zanpo-savetext write-string       each input line a JSON string literal; prints its save-text form
//   zanpo-savetext read-string        each input line one save-text string; prints it as a JSON literal
//   zanpo-savetext roundtrip --type T reads one record text of type T (UserData or GameData) and
//                                     prints it written again
//
// A line that cannot be handled prints "error: " and the reason, and the next line is read. The exit
// status is 1 when any line failed, 2 for a wrong command line.

#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/TextUtil.h"
#include "base/Utf8.h"
#include "foundation/save/FastJson.h"
#include "tools/savetext/RecordTypes.h"

namespace {

using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::FastJsonError;
namespace Utf8 = DEZoveDaz::Util::Utf8;

constexpr const char* kUsage =
    "usage: zanpo-savetext write-string | read-string | roundtrip --type UserData|GameData\n"
    "  write-string  reads JSON string literals (UTF-8), one a line, and prints each in the save-text form\n"
    "  read-string   reads save-text strings, one a line, and prints each as a JSON string literal,\n"
    "                or a line \"error: <reader's message>\"\n"
    "  roundtrip     reads one record text from standard input and prints it written again\n";

void AppendCodePointEscape(std::string& out, unsigned unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out +=
            DEZoveDaz::Util::TextUtil::HexDigit(unit >> shift, DEZoveDaz::Util::TextUtil::HexLetters::Lower);
}

// A standard JSON string literal of a string read from save text: valid UTF-8 stays as it is, a lone
// surrogate kept by the reader becomes its \u escape, bytes that are not UTF-8 become U+FFFD.
std::string JsonLiteral(std::string_view s) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        AppendCodePointEscape(out, c);
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // Generalized UTF-8, as the save text's reader writes it: a lone surrogate is taken.
        const std::size_t len = Utf8::SequenceLength(s, i, Utf8::Surrogates::Accepted);
        const char32_t cp = Utf8::Decode(s, i, Utf8::Surrogates::Accepted);
        if (len == 0) {
            AppendCodePointEscape(out, 0xFFFD);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            AppendCodePointEscape(out, cp);
            i += len;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    out += '"';
    return out;
}

int WriteStrings() {
    int failed = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            const auto literal = nlohmann::json::parse(line);
            if (!literal.is_string())
                throw std::runtime_error("not a JSON string literal");
            std::cout << FastJson::Serialize(literal.get<std::string>()) << '\n';
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << '\n';
            failed = 1;
        }
    }
    return failed;
}

int ReadStrings() {
    int failed = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            std::cout << JsonLiteral(FastJson::Deserialize<std::string>(line)) << '\n';
        } catch (const FastJsonError& e) {
            std::cout << "error: " << e.what() << '\n';
            failed = 1;
        }
    }
    return failed;
}

int RoundTrip(std::string_view type) {
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    try {
        std::string written;
        if (!SaveTextTool::RoundTripRecord(type, text, written)) {
            std::cerr << kUsage;
            return 2;
        }
        std::cout << written << '\n';
        return 0;
    } catch (const FastJsonError& e) {
        std::cout << "error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "write-string" && argc == 2)
        return WriteStrings();
    if (mode == "read-string" && argc == 2)
        return ReadStrings();
    if (mode == "roundtrip" && argc == 4 && std::string_view(argv[2]) == "--type")
        return RoundTrip(argv[3]);
    if (mode == "--help" || mode == "-h") {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}
