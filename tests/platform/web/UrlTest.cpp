/*
 * Pins down how web addresses are split, refused and encoded, and how a locale name maps to a
 * language. The address and locale tests run through tables of cases and name the failing input in
 * the message; the encoding test checks single calls.
 */
#include <gtest/gtest.h>

#include "platform/web/AppInfo.h"
#include "platform/web/Url.h"

namespace {

using namespace Platform::Web;

// The accepted cases fix these rules: a missing port becomes 80 or 443, a missing path becomes
// "/", a fragment is dropped, and the host keeps its letter case. The Host header names the port
// only where it differs from the default, and keeps the brackets of an IPv6 address that the host
// itself loses. User info, unclosed or empty brackets, an empty or non-numeric port, one above
// 65535, raw non-ASCII bytes and control characters are refused.
TEST(UrlTest, HttpAddressesAreTakenApartOrRefusedWithAReason) {
    const struct {
        std::string url;
        bool ok;
        std::string host;
        int port;
        std::string target;
        std::string hostHeader;
    } cases[] = {
        {"http://storage.example/bucket/app_list/Zanpo/promote_list.txt?t=1", true, "storage.example", 80,
         "/bucket/app_list/Zanpo/promote_list.txt?t=1", "storage.example"},
        {"HTTP://Example.org:8080", true, "Example.org", 8080, "/", "Example.org:8080"},
        {"http://127.0.0.1:9/x?y#frag", true, "127.0.0.1", 9, "/x?y", "127.0.0.1:9"},
        {"http://h?q=1", true, "h", 80, "/?q=1", "h"},
        {"http://[::1]:8080/a", true, "::1", 8080, "/a", "[::1]:8080"},
        {"http://[::1/a", false, "", 0, "", ""},
        {"http://[]/a", false, "", 0, "", ""},
        {"http://h:/a", false, "", 0, "", ""},
        {"http://h:80x/a", false, "", 0, "", ""},
        {"http://h:65536/a", false, "", 0, "", ""},
        {"http://a@h/", false, "", 0, "", ""},
        {"http://h/%E2%9C%93", true, "h", 80, "/%E2%9C%93", "h"},
        {"http://h/\xE2\x9C\x93", false, "", 0, "", ""},
        {"http://h/a\tb", false, "", 0, "", ""},
        {"https://h/", true, "h", 443, "/", "h"},
        {"HTTPS://h:8443/a?b", true, "h", 8443, "/a?b", "h:8443"},
        {"https://u:p@h/", false, "", 0, "", ""},
        {"https:/h/", false, "", 0, "", ""},
        {"http:/h/", false, "", 0, "", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto a = ParseHttpAddress(c.url, &error);
        // Stops the test on a mismatch, since reading `a` below needs a value.
        ASSERT_EQ(a.has_value(), c.ok) << c.url << ": " << error;
        if (c.ok) {
            EXPECT_EQ(a->host, c.host) << c.url;
            EXPECT_EQ(a->port, c.port) << c.url;
            EXPECT_EQ(a->target, c.target) << c.url;
            EXPECT_EQ(a->hostHeader, c.hostHeader) << c.url;
            EXPECT_EQ(a->secure, SchemeOf(c.url) == "https") << c.url;
        } else {
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

TEST(UrlTest, PercentEncodingKeepsASegmentOneSegment) {
    EXPECT_EQ(PercentEncodeSegment("HwatuTycoon-2_x.y~"), "HwatuTycoon-2_x.y~");
    EXPECT_EQ(PercentEncodeSegment("Hwatu Tycoon"), "Hwatu%20Tycoon");
    // The dots stay but the slash becomes %2F, so the text cannot climb out of its folder in a
    // path.
    EXPECT_EQ(PercentEncodeSegment("../../etc"), "..%2F..%2Fetc");
    EXPECT_EQ(PercentEncodeSegment("a?b#c%d\r"), "a%3Fb%23c%25d%0D");
    // Each UTF-8 byte is encoded by itself: two Hangul syllables of three bytes each make six
    // escapes.
    EXPECT_EQ(PercentEncodeSegment("화투"), "%ED%99%94%ED%88%AC");
    EXPECT_EQ(SchemeOf("HTTPS://x"), "https");
    EXPECT_EQ(SchemeOf("content.png?t=1"), "");
    EXPECT_EQ(SchemeOf("c:x"), "c");
    // The cut is at the first question mark; a second one belongs to the query.
    EXPECT_EQ(WithoutQuery("http://h/a?t=1?u"), "http://h/a");
}

// The last two cases guard against matching by prefix: "kok" and "jam" begin like "ko" and "ja"
// but are other languages. Chinese without a region or script stays plain Chinese.
TEST(AppInfoTest, TheLocaleNamesTheLanguage) {
    using Platform::AppInfo;
    using Platform::SystemLanguage;
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ko", SystemLanguage::Korean},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"kok_IN", SystemLanguage::Unknown},
        {"jam", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

}  // namespace
