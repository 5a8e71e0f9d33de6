// The remote settings' local stand-in (a JSON file with a cache) and the fake of the tests: a fetch
// answers a few frames later with its origin, and values are read by key with a default; a value that
// is malformed or out of the range of its type is an error line and the default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "platform/remotesettings/IRemoteSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace Platform;

// The cache answers only for the environment it was filled under, so most fetches here share this
// id and one test passes another to miss the cache.
constexpr const char* kEnvironment = "0b5f6a7e-1c2d-4e3f-8a9b-0c1d2e3f4a5b";

// The settings file and its cache lie in separate folders. Write creates the first; nothing in the
// tests creates the second, so the service has to manage that itself.
struct RemoteSettingsTest : ::testing::Test {
    Runtime::Harness h;
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    fs::path file = folder / "config" / "remote-settings.json";
    fs::path cache = folder / "data" / "remote-settings-cache.json";

    // Replaces the whole file, so a shorter text leaves no remains of a longer one.
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // A fetch of a new service (a new process) with that environment; the origins it reported.
    std::vector<ConfigOrigin> Fetch(LocalRemoteSettings& settings,
                                    const std::string& environment = kEnvironment) {
        // Collects into a list rather than a single value, so a fetch that reported twice would
        // fail the comparison with a one-element vector.
        std::vector<ConfigOrigin> origins;
        const int id = settings.FetchCompleted().Add([&](ConfigOrigin o) { origins.push_back(o); });
        // The environment is set before the fetch because it decides whether the cache may answer.
        settings.SetEnvironmentId(environment);
        settings.FetchConfigs(json::object(), json::object());
        EXPECT_TRUE(origins.empty()) << "answered inside the call";
        EXPECT_TRUE(h.StepUntil([&] { return !origins.empty(); }, 10));
        // The listener refers to the local `origins`, so it has to go before the function returns;
        // a later fetch would otherwise write into a dead vector.
        settings.FetchCompleted().Remove(id);
        return origins;
    }
};

// Three services run one after another over the same cache: one with the file, one without it, and
// one without it under another environment.
TEST_F(RemoteSettingsTest, AFetchReadsTheFileAndALaterOneWithoutItAnswersFromTheCache) {
    Write(R"({"ShowInterInterval": 4, "IsShowingAdInGame": true, "Ratio": 0.25, "Name": "봄",
              "AiPercentageList": [{"percent": "60:30:10"}], "InviteReward": "{\"unitList\":[5000]}"})");
    {
        LocalRemoteSettings settings({file, cache, 2});
        // Before any fetch the service already reports an origin, namely Default, and not an unset
        // state.
        EXPECT_EQ(settings.Origin(), ConfigOrigin::Default);
        EXPECT_EQ(Fetch(settings), std::vector<ConfigOrigin>{ConfigOrigin::Remote});
        // The defaults passed here differ from the values in the file, so a lookup that missed its
        // key could not pass by chance.
        EXPECT_EQ(settings.GetInt("ShowInterInterval", 9), 4);
        EXPECT_TRUE(settings.GetBool("IsShowingAdInGame", false));
        EXPECT_FLOAT_EQ(settings.GetFloat("Ratio", 1.0f), 0.25f);
        EXPECT_EQ(settings.GetString("Name", ""), "봄");
        // A real array comes back as compact JSON, without the space the file has after the colon.
        // InviteReward is a string that holds JSON, and its content is returned without another
        // layer of quotes.
        EXPECT_EQ(settings.GetJson("AiPercentageList"), R"([{"percent":"60:30:10"}])");
        EXPECT_EQ(settings.GetJson("InviteReward"), R"({"unitList":[5000]})") << "a text as it stands";
        EXPECT_TRUE(settings.HasKey("Ratio"));
        EXPECT_EQ(settings.GetInt("Absent", 7), 7);
        EXPECT_EQ(settings.GetJson("Absent"), "");
    }
    // With the file gone, only the cache written by the first service can supply the 4 below.
    fs::remove(file);
    LocalRemoteSettings next({file, cache, 2});
    EXPECT_EQ(Fetch(next), std::vector<ConfigOrigin>{ConfigOrigin::Cached});
    EXPECT_EQ(next.GetInt("ShowInterInterval", 9), 4);
    // The cache still exists, but it was filled under kEnvironment. Another id must not see its
    // values, so the read gives the caller's 9.
    LocalRemoteSettings otherEnvironment({file, cache, 2});
    EXPECT_EQ(Fetch(otherEnvironment, "another-environment"),
              std::vector<ConfigOrigin>{ConfigOrigin::Default});
    EXPECT_EQ(otherEnvironment.GetInt("ShowInterInterval", 9), 9);
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
}

TEST_F(RemoteSettingsTest, AFileThatIsNoJsonObjectIsNotUsedAndTheCacheAnswers) {
    Write(R"({"ShowInterInterval": 4})");
    {
        LocalRemoteSettings settings({file, cache, 2});
        // This fetch only fills the cache, so its origins are not looked at.
        Fetch(settings);
    }
    // The first text does not parse at all; the other two are valid JSON but not objects. The
    // value 4 must survive all three rounds, so an unusable file may not replace the cache either.
    for (const std::string text : {"{not json", "[1, 2]", "\"text\""}) {
        Write(text);
        log.Clear();
        LocalRemoteSettings settings({file, cache, 2});
        EXPECT_EQ(Fetch(settings), std::vector<ConfigOrigin>{ConfigOrigin::Cached}) << text;
        EXPECT_EQ(settings.GetInt("ShowInterInterval", 9), 4) << text;
        EXPECT_EQ(log.Count("is not a JSON object; it is not used", false), 1) << text << log.Joined();
    }
    // The file still holds the last bad text. Without the cache no source is left, and the fetch
    // answers Default.
    fs::remove(cache);
    LocalRemoteSettings settings({file, cache, 2});
    EXPECT_EQ(Fetch(settings), std::vector<ConfigOrigin>{ConfigOrigin::Default});
}

// One fetch serves all the cases, since reading a value changes nothing. Types are not converted
// leniently: "7" is no int, 1 is no bool and 5 is no string.
TEST_F(RemoteSettingsTest, AMalformedOrOutOfRangeValueIsAnErrorLineAndTheDefault) {
    Write(R"({"Huge": 1e300, "Tiny": -1e300, "Big": 4294967296, "Low": -2147483649, "Half": 2.5,
              "IntText": "7", "BoolText": "true", "BoolNumber": 1, "Number": 5, "Null": null,
              "List": [1], "Max": 2147483647, "Min": -2147483648, "Float": -3.4e38})");
    LocalRemoteSettings settings({file, cache, 2});
    Fetch(settings);
    log.Clear();
    // The out-of-range numbers sit beyond their types: 1e300 is far above a float's limit of about
    // 3.4e38, and -2147483649 is one below the smallest 32-bit int.
    const struct {
        std::string key;
        std::function<bool()> readsDefault;
    } cases[] = {
        {"Huge", [&] { return settings.GetFloat("Huge", 1.5f) == 1.5f; }},  // was read as infinity
        {"Tiny", [&] { return settings.GetFloat("Tiny", 1.5f) == 1.5f; }},
        {"IntText", [&] { return settings.GetFloat("IntText", 1.5f) == 1.5f; }},
        {"Big", [&] { return settings.GetInt("Big", 3) == 3; }},
        {"Low", [&] { return settings.GetInt("Low", 3) == 3; }},
        {"Half", [&] { return settings.GetInt("Half", 3) == 3; }},
        {"IntText", [&] { return settings.GetInt("IntText", 3) == 3; }},
        {"Null", [&] { return settings.GetInt("Null", 3) == 3; }},
        {"BoolText", [&] { return settings.GetBool("BoolText", false) == false; }},
        {"BoolNumber", [&] { return settings.GetBool("BoolNumber", false) == false; }},
        {"Number", [&] { return settings.GetString("Number", "d") == "d"; }},
        {"List", [&] { return settings.GetString("List", "d") == "d"; }},
    };
    for (const auto& c : cases) {
        // Clearing for each case makes the counts exact: one line that names the key, and no
        // second one from an earlier read.
        log.Clear();
        EXPECT_TRUE(c.readsDefault()) << c.key;
        EXPECT_EQ(log.Count("Remote settings: the value of \"" + c.key + "\"", false), 1)
            << c.key << log.Joined();
        EXPECT_EQ(log.Count("the default is used", false), 1) << c.key;
    }
    log.Clear();
    // The exact limits of a 32-bit int are still accepted, and so is -3.4e38, just inside a
    // float's range. A whole number such as 5 may be read as a float, though 2.5 may not be read
    // as an int.
    EXPECT_EQ(settings.GetInt("Max", 0), 2147483647);
    EXPECT_EQ(settings.GetInt("Min", 0), -2147483648);
    EXPECT_FLOAT_EQ(settings.GetFloat("Float", 0), -3.4e38f);
    EXPECT_FLOAT_EQ(settings.GetFloat("Number", 0), 5.0f);
    EXPECT_EQ(settings.GetInt("Absent", 3), 3);
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0)
        << "values in range and absent keys: no line";
}

// Script entries are used up in order, one per fetch. Each gives an origin, the values, the frames
// to wait and whether to stay silent.
TEST(FakeRemoteSettingsTest, EachFetchTakesTheNextScriptedAnswerOrStaysSilent) {
    Runtime::Harness h;
    FakeRemoteSettings settings;
    std::vector<ConfigOrigin> origins;
    settings.FetchCompleted().Add([&](ConfigOrigin o) { origins.push_back(o); });
    settings.Script({ConfigOrigin::Remote, json{{"ShowInterInterval", 0}}, 3, false});
    settings.Script({ConfigOrigin::Cached, json::object(), 2, true});
    settings.SetEnvironmentId(kEnvironment);
    settings.FetchConfigs(json::object(), json::object());
    // The first entry waits 3 frames: nothing after 2, the answer after one more.
    h.Step(2);
    EXPECT_TRUE(origins.empty());
    h.Step(1);
    EXPECT_EQ(origins, std::vector<ConfigOrigin>{ConfigOrigin::Remote});
    // The scripted value is 0 while the default is 5, so a stored zero must not be taken for a
    // missing key.
    EXPECT_EQ(settings.GetInt("ShowInterInterval", 5), 0);
    settings.FetchConfigs(json::object(), json::object());  // silent
    settings.FetchConfigs(json::object(), json::object());  // nothing scripted: Default
    // Five frames are more than the silent entry's delay of 2, so its Cached answer would have
    // arrived by now if it were going to.
    h.Step(5);
    EXPECT_EQ(origins, (std::vector<ConfigOrigin>{ConfigOrigin::Remote, ConfigOrigin::Default}));
    EXPECT_EQ(settings.GetInt("ShowInterInterval", 5), 5) << "a Default answer has no values";
    // The silent fetch counts as well, because calls are counted and not answers.
    EXPECT_EQ(settings.FetchCalls(), 3);
    EXPECT_EQ(settings.EnvironmentId(), kEnvironment);
    EXPECT_STREQ(ConfigOriginName(ConfigOrigin::Cached), "Cached");
}

}  // namespace
