// The analytics stand-ins: the local one appends one JSON line per event, the fake keeps them in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/WallClock.h"
#include "platform/analytics/LocalAnalytics.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using DEZoveDaz::Util::DateTime;
using namespace Platform;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LocalAnalyticsTest, EveryEventIsOneLineWithItsTimeNameAndValues) {
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    DEZoveDaz::Util::ManualWallClock clock(DateTime(2024, 1, 1, 12, 0, 0));
    // Declared after the clock it installs, so it is undone first and the clock is never left in
    // use after its end.
    DEZoveDaz::Util::ScopedWallClock scoped(clock);
    // The data folder does not exist yet; the first event has to create it.
    const fs::path file = folder / "data" / "analytics.jsonl";
    LocalAnalytics analytics(file);
    analytics.CustomEvent("UserMoney", {{"UserMoney", std::int64_t{30}}});
    clock.Set(DateTime(2024, 1, 1, 12, 0, 5));
    analytics.CustomEvent("Mixed", {{"ratio", 0.5}, {"ok", true}, {"who", std::string("잔포")}});
    // A second object on the same file adds to it and does not start it afresh.
    LocalAnalytics(file).CustomEvent("MatchCount", {{"MatchCount", std::int64_t{-2}}});
    // The parameters come out sorted by name, whatever the order of the call: ratio, ok, who is
    // written as ok, ratio, who.
    EXPECT_EQ(
        Read(file),
        "{\"event\":\"UserMoney\",\"parameters\":{\"UserMoney\":30},\"time\":\"2024-01-01 12:00:00\"}\n"
        "{\"event\":\"Mixed\",\"parameters\":{\"ok\":true,\"ratio\":0.5,\"who\":\"잔포\"},"
        "\"time\":\"2024-01-01 12:00:05\"}\n"
        "{\"event\":\"MatchCount\",\"parameters\":{\"MatchCount\":-2},\"time\":\"2024-01-01 12:00:05\"}\n");
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
}

TEST(LocalAnalyticsTest, AnEventThatCannotBeWrittenIsAnErrorLineAndTheFileKeepsItsLines) {
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    const fs::path file = folder / "analytics.jsonl";
    LocalAnalytics analytics(file);
    analytics.CustomEvent("First", {});
    // JSON text must be valid Unicode, so this event is refused as a whole and no half-written
    // line reaches the file.
    analytics.CustomEvent("Bad", {{"who", std::string("\xff\xfe")}});  // not UTF-8
    EXPECT_EQ(log.Count("Analytics: the event \"Bad\" is not sent", false), 1) << log.Joined();

    fs::create_directories(folder / "blocked.jsonl");  // a folder in the file's place
    LocalAnalytics(folder / "blocked.jsonl").CustomEvent("Lost", {});
    EXPECT_EQ(log.Count("Analytics: the event \"Lost\" is not kept: cannot open", false), 1) << log.Joined();

    // The link points at the real log. Had it been followed, the event would appear there as a
    // second line, which the count below would show.
    fs::create_symlink(file, folder / "link.jsonl");
    LocalAnalytics(folder / "link.jsonl").CustomEvent("Through", {});
    EXPECT_EQ(log.Count("Analytics: the event \"Through\" is not kept", false), 1)
        << "a link is not followed";
    const std::string kept = Read(file);
    // One line end means that First alone was written: neither Bad nor Through left anything
    // behind.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1);
    EXPECT_NE(kept.find("\"First\""), std::string::npos);
}

TEST(FakeAnalyticsTest, KeepsTheEventsInOrderAndShowsThemAsLines) {
    FakeAnalytics analytics;
    analytics.CustomEvent("BuildingProgress", {{"BuildingCount", std::int64_t{2}}});
    analytics.CustomEvent("Mixed", {{"a", 1.5}, {"b", false}, {"c", std::string("x")}});
    analytics.CustomEvent("Empty", {});
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[0].name, "BuildingProgress");
    // Numbers and booleans stand bare and strings in quotes, and an event without values keeps its
    // empty brackets.
    EXPECT_EQ(analytics.Lines(), (std::vector<std::string>{"BuildingProgress(BuildingCount=2)",
                                                           "Mixed(a=1.5,b=false,c=\"x\")", "Empty()"}));
    analytics.Clear();
    EXPECT_TRUE(analytics.Lines().empty());
}

}  // namespace
