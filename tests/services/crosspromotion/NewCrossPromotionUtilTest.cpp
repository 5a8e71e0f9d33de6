/*
 * Checks the helpers that build cross-promotion addresses, load the storage settings, stamp
 * requests with the time, parse colours and name the promotion kinds. The storage groups, the
 * device language and the wall clock are installed through scoped objects, so a helper reads what
 * the test has put in place at the moment of the call. Such an object has to stay alive while the
 * helper runs, and one made later takes over from an earlier one, which the first test uses to
 * swap settings halfway. The settings loader works on files written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/WallClock.h"
#include "platform/web/AppInfo.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"
#include "support/TempFolder.h"

namespace {

using namespace NewCrossPromotion;
using NewCrossPromotion::Util::CrossPromotionStorage;
using NewCrossPromotion::Util::NewCrossPromotionUtil;
using Platform::SystemLanguage;

Platform::AppInfoValues Language(SystemLanguage language) {
    Platform::AppInfoValues v;
    v.language = language;
    return v;
}

TEST(NewCrossPromotionUtilTest, TheStorageFolderFollowsTheDevicesLanguage) {
    CrossPromotionStorage s;
    s.korean = "http://s/ko/";
    s.japanese = "http://s/ja/";
    s.chinese = "http://s/zh/";
    s.other = "http://s/global/";
    Util::ScopedCrossPromotionStorage storage(s);
    const struct {
        SystemLanguage language;
        std::string base;
    } cases[] = {
        {SystemLanguage::Korean, "http://s/ko/"},
        {SystemLanguage::Japanese, "http://s/ja/"},
        {SystemLanguage::Chinese, "http://s/zh/"},
        {SystemLanguage::ChineseSimplified, "http://s/zh/"},
        {SystemLanguage::ChineseTraditional, "http://s/zh/"},
        {SystemLanguage::English, "http://s/global/"},
        {SystemLanguage::Unknown, "http://s/global/"},
    };
    for (const auto& c : cases) {
        Platform::ScopedAppInfo app(Language(c.language));
        EXPECT_EQ(NewCrossPromotionUtil::GetCurRegionBaseURL(), c.base);
    }
    // With the Korean group empty, a Korean device has to fall back to the default group. The
    // changed settings need a new scoped storage to take effect in the checks below.
    s.korean.clear();
    Util::ScopedCrossPromotionStorage withoutKorean(s);
    Platform::ScopedAppInfo korean(Language(SystemLanguage::Korean));
    EXPECT_EQ(NewCrossPromotionUtil::GetCurRegionBaseURL(), "http://s/global/") << "a group without its own";
    // Names go into the address percent-encoded, so the space in "Zanpo 2" becomes %20.
    EXPECT_EQ(NewCrossPromotionUtil::GetPromoListURL("Zanpo 2"),
              "http://s/global/app_list/Zanpo%202/promote_list.txt");
    EXPECT_EQ(NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType::banner_video, "Poker Star"),
              "http://s/global/res/banner_video/Poker%20Star/");
    // An empty name would leave an empty path step, and "." and ".." are steps that move within a
    // path, so these names give no address at all.
    for (const char* refused : {"", ".", ".."}) {
        EXPECT_EQ(NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType::inter, refused), "")
            << refused;
    }
    // Three dots have no special meaning in a path, so this is an ordinary folder name.
    EXPECT_EQ(NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType::inter, "..."),
              "http://s/global/res/inter/.../");
}

TEST(NewCrossPromotionUtilTest, StorageSettingsAreReadFromTheirFileAndBadFilesSayWhy) {
    ZanpoTest::TempFolder folder;
    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    auto file = [&](const std::string& text) {
        std::ofstream(folder / "crosspromotion.json") << text;
        return folder / "crosspromotion.json";
    };
    std::string error;
    const auto good = CrossPromotionStorage::Load(
        file(R"({"storage": {"korean": "http://127.0.0.1:8080/ko", "default": "file:///srv/promo/"}})"),
        &error);
    ASSERT_TRUE(good) << error;
    // The input had no final slash and the loader adds it. The default address already ends in one
    // and is not given a second.
    EXPECT_EQ(good->korean, "http://127.0.0.1:8080/ko/") << "a folder ends in '/'";
    EXPECT_EQ(good->other, "file:///srv/promo/");
    EXPECT_EQ(good->japanese, "");

    const struct {
        std::string text;
        std::string error;
    } bad[] = {
        {"{\"storage\": ", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {"{}", "has no \"storage\" object"},
        {R"({"storage": {"korea": "http://x/"}})", "unknown storage group \"korea\""},
        {R"({"storage": {"korean": 5}})", "is not a text"},
        {R"({"storage": {}, "key": "secret"})", "unknown key \"key\""},
    };
    for (const auto& c : bad) {
        // Emptied for each row, so that a message left by the previous row cannot satisfy the
        // search.
        error.clear();
        EXPECT_FALSE(CrossPromotionStorage::Load(file(c.text), &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
    // The error still holds the last row's message here, but that one speaks of an unknown key, so
    // finding "cannot be read" proves that this call wrote its own.
    EXPECT_FALSE(CrossPromotionStorage::Load(folder / "missing.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(NewCrossPromotionUtilTest, TheTimeStampCountsWholeSecondsOfTheWallClock) {
    // Starting at 700 ms leaves room for 299 more: 999 ms is still the same second, so the stamp
    // must not move.
    DEZoveDaz::Util::ManualWallClock clock(DEZoveDaz::Util::DateTime(2024, 5, 1, 12, 0, 0, 700));
    DEZoveDaz::Util::ScopedWallClock installed(clock);
    const std::string first = NewCrossPromotionUtil::GetTimeStamp();
    ASSERT_EQ(first.substr(0, 3), "?t=");
    const long long t0 = std::stoll(first.substr(3));
    // Noon on 1 May 2024 in UTC is 1714564800, over 400000 seconds from both bounds, while a time
    // zone shifts it by 50400 seconds at most.
    EXPECT_GT(t0, 1714000000LL);  // 2024-04-25 in UTC, whatever the zone
    EXPECT_LT(t0, 1715000000LL);
    clock.AdvanceMilliseconds(299);
    EXPECT_EQ(NewCrossPromotionUtil::GetTimeStamp(), first) << "whole seconds";
    clock.AdvanceSeconds(90);
    // The clock now stands at 12:01:30.999, which is 90 whole seconds after the first stamp.
    EXPECT_EQ(NewCrossPromotionUtil::GetTimeStamp(), "?t=" + std::to_string(t0 + 90));
}

// Short forms double each digit: "#f36" reads as ff, 33, 66, which is 255, 51 and 102 out of 255,
// or 1, 0.2 and 0.4. Alpha is 1 when the text has none.
TEST(NewCrossPromotionUtilTest, HtmlColoursParseOrLeaveTheColourAlone) {
    const struct {
        std::string text;
        bool ok;
        Runtime::Color color;
    } cases[] = {
        {"#ff3366", true, {1.0f, 0.2f, 0.4f, 1.0f}},
        {"#FF336680", true, {1.0f, 0.2f, 0.4f, 128 / 255.0f}},
        {"#f36", true, {1.0f, 0.2f, 0.4f, 1.0f}},
        {"#f368", true, {1.0f, 0.2f, 0.4f, 0x88 / 255.0f}},
        {"red", true, {1, 0, 0, 1}},
        {"#red", false, {}},
        {"#ff3366\n", false, {}},
        {"#ff336", false, {}},
        {"#gg3366", false, {}},
        {"#", false, {}},
        {"ff3366", false, {}},
    };
    for (const auto& c : cases) {
        // A grey that no row expects, so a refused text that still wrote to the colour would show.
        Runtime::Color color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(NewCrossPromotionUtil::TryParseHtmlString(c.text, color), c.ok) << c.text;
        const Runtime::Color expected = c.ok ? c.color : Runtime::Color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_NEAR(color.r, expected.r, 1e-4) << c.text;
        EXPECT_NEAR(color.g, expected.g, 1e-4) << c.text;
        EXPECT_NEAR(color.b, expected.b, 1e-4) << c.text;
        EXPECT_NEAR(color.a, expected.a, 1e-4) << c.text;
    }
}

TEST(NewCrossPromotionUtilTest, KindsAreNamedAsTheListAndTheFoldersNameThem) {
    const struct {
        CrossPromoType type;
        const char* name;
    } cases[] = {
        {CrossPromoType::none, "none"},
        {CrossPromoType::inter, "inter"},
        {CrossPromoType::banner, "banner"},
        {CrossPromoType::banner_icon, "banner_icon"},
        {CrossPromoType::banner_video, "banner_video"},
        {CrossPromoType::video, "video"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CrossPromoTypeName(c.type), c.name);
        // "none" is a real kind with a name of its own, different from the empty result that
        // unknown text gives.
        EXPECT_EQ(CrossPromoTypeFromName(c.name), c.type);
    }
    EXPECT_EQ(static_cast<int>(CrossPromoType::video), 5);
    // Names match exactly: another case, or the carriage return left over from a Windows line
    // ending, is refused.
    EXPECT_FALSE(CrossPromoTypeFromName("Inter"));
    EXPECT_FALSE(CrossPromoTypeFromName("inter\r"));
    EXPECT_FALSE(CrossPromoTypeFromName(""));
}

}  // namespace
