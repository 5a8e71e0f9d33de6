// The remote settings applied to the loaded rules table, over the scripted remote-settings service.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/harness/Harness.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "platform/reachability/IReachability.h"
#include "platform/remotesettings/IRemoteSettings.h"
#include "playerdata/GameSetting.h"
#include "records/InviteReward.h"
#include "services/remotesettings/RemoteConfigProvider.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::NewSdb::SdbManager;
using Platform::ConfigOrigin;
using Platform::FakeRemoteSettings;
using Zanpo::RemoteConfigProvider;
using Zanpo::Ingame::AIDifficulty;
using json = nlohmann::json;

using Weights = std::map<AIDifficulty, int>;

// The provider writes into the loaded rules table and the global referral reward, both shared by
// the whole process. The fixture therefore loads the tables for each test and remembers the reward
// before anything can change it.
struct RemoteConfigProviderTest : ::testing::Test {
    FakeRemoteSettings service;
    Platform::FakeReachability reachability;
    Platform::ScopedService<Platform::IRemoteSettings> useService{service};
    Platform::ScopedService<Platform::IReachability> useReachability{reachability};
    Runtime::Harness h;
    ZanpoTest::LogCapture log;
    std::shared_ptr<Zanpo::Sdb::GameSetting> table;
    Zanpo::RemoteSettingDefaults defaults;
    Data::Money shippedReward = ::InviteReward::inviteReward;

    RemoteConfigProviderTest() {
        RemoteConfigProvider::ResetForTesting();
        // Both table types are registered before InitSdbManager loads the folder, so that the
        // lookups below can find them.
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        Velk::Sdb::VelkSetting::RegisterSdbType();
        SdbManager::InitSdbManager({"Sdb/Common"});
        table = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        auto velk = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
        // Without the hub's table the defaults stay unfilled, and the first test catches that by
        // asking for an interval above 0.
        if (velk) {
            defaults = {velk->showInterGameInterval, velk->coinEventInGameIntervalMinutesWhenAIExit};
        }
    }
    // The reward is a global and is put back by hand. The changed tables are released, so the next
    // test loads them anew.
    ~RemoteConfigProviderTest() override {
        RemoteConfigProvider::ResetForTesting();
        ::InviteReward::inviteReward = shippedReward;
        SdbManager::ReleaseAllSdb();
    }

    // Init, and the first fetch answered with these values.
    RemoteConfigProvider& Fetched(json values, ConfigOrigin origin = ConfigOrigin::Remote) {
        // The answer has to be scripted before Init, because Init itself starts the first fetch.
        // The steps afterwards give it time to arrive.
        service.Script({origin, std::move(values)});
        RemoteConfigProvider& p = RemoteConfigProvider::Instance();
        EXPECT_TRUE(p.Init(defaults));
        h.Step(3);
        return p;
    }
    // Returns a copy, so weights taken before a fetch stay as they were and can be compared with
    // those after it. A grade that is not in the table throws and fails the test.
    Weights WeightsOf(int grade) const { return table->zanpoBettingDictionary.at(grade)->aiDifficultyDic; }
    int CoinPercentOf(int grade) const { return table->zanpoBettingDictionary.at(grade)->coinEventPercent; }
};

TEST_F(RemoteConfigProviderTest, BeforeAnyAnswerTheDefaultsApply) {
    ASSERT_NE(table, nullptr);
    ASSERT_GT(defaults.showInterGameInterval, 0);
    // A silent answer is asked for but does not arrive, so the 9 must not show up anywhere.
    service.Script({ConfigOrigin::Remote, json{{"ShowInterInterval", 9}}, 2, /*silent=*/true});
    RemoteConfigProvider& p = RemoteConfigProvider::Instance();
    ASSERT_TRUE(p.Init(defaults));
    h.Step(5);
    EXPECT_EQ(p.ShowInterInterval(), defaults.showInterGameInterval);
    EXPECT_FALSE(p.IsShowingAdInGame());
    // The expected value is a plain 0 and not the field of the defaults that the next test
    // compares with after an answer.
    EXPECT_EQ(p.CoinEventInGameIntervalMinutesWhenAIExit(), 0);
    // Init has made exactly one fetch, and the missing answer did not cause another within these
    // frames.
    EXPECT_EQ(service.FetchCalls(), 1);
}

TEST_F(RemoteConfigProviderTest, TypedValuesAreTakenWithinTheirRangesAndOtherwiseAreAnErrorAndTheDefault) {
    // Each row sends one key. A -1 means that the default is expected, which leaves 0 free as a
    // real value: an interval of 0 is accepted. Refused are negative numbers, text in place of a
    // number, the fraction 2.5, and 5000000000, which is beyond the 2147483647 of a 32-bit int.
    struct Case {
        const char* key;
        json value;
        int interval;  // ShowInterInterval afterwards (-1: the default)
        int minutes;   // CoinEventInGameIntervalMinutesWhenAIExit afterwards (-1: the default)
        bool adInGame;
        bool errorLine;
    };
    // clang-format off
    const Case cases[] = {
        {"ShowInterInterval",                        7,            7, -1, false, false},
        {"ShowInterInterval",                        0,            0, -1, false, false},
        {"ShowInterInterval",                        1e300,       -1, -1, false, true},
        {"ShowInterInterval",                        -3,          -1, -1, false, true},
        {"ShowInterInterval",                        5000000000LL,-1, -1, false, true},
        {"ShowInterInterval",                        "5",         -1, -1, false, true},
        {"CoinEventInGameIntervalMinutesWhenAIExit", 45,          -1, 45, false, false},
        {"CoinEventInGameIntervalMinutesWhenAIExit", 2.5,         -1, -1, false, true},
        {"CoinEventInGameIntervalMinutesWhenAIExit", 99999999,    -1, -1, false, true},
        {"IsShowingAdInGame",                        true,        -1, -1, true,  false},
        {"IsShowingAdInGame",                        "yes",       -1, -1, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // Init has to run afresh for each row, and a value taken in an earlier row must not
        // remain.
        RemoteConfigProvider::ResetForTesting();
        log.Clear();
        RemoteConfigProvider& p = Fetched(json{{c.key, c.value}});
        // The answer counts as applied even if its value was refused, because the count is of
        // answers and not of values.
        EXPECT_EQ(p.AppliedCount(), 1);
        EXPECT_EQ(p.ShowInterInterval(), c.interval < 0 ? defaults.showInterGameInterval : c.interval);
        EXPECT_EQ(p.CoinEventInGameIntervalMinutesWhenAIExit(),
                  c.minutes < 0 ? defaults.coinEventInGameIntervalMinutesWhenAIExit : c.minutes);
        EXPECT_EQ(p.IsShowingAdInGame(), c.adInGame);
        EXPECT_EQ(log.Count("Remote settings: \"" + std::string(c.key) + "\"", false), c.errorLine ? 1 : 0);
    }
}

TEST_F(RemoteConfigProviderTest, OpponentWeightsChangeByGradeAndABadPartKeepsItsWeight) {
    // The list below has six entries, for grades 0 to 5, so a seventh grade is needed to show that
    // those past its end are left alone.
    ASSERT_GE(table->zanpoBettingDictionary.size(), 7u);
    const Weights before[] = {WeightsOf(0), WeightsOf(1), WeightsOf(2), WeightsOf(3),
                              WeightsOf(4), WeightsOf(5), WeightsOf(6)};
    // The position in the list is the grade, and the three parts are the weights for Easy, Normal
    // and Hard in that order.
    const json list = json::array({
        {{"percent", "10:20:30"}},  // all three
        {{"percent", "1:x:3"}},     // the middle is not a number
        {{"percent", "5:6"}},       // two parts: skipped
        nullptr,                    // "percentage is null"
        {{"percent", "-1:0:7"}},    // a negative weight: an error line, the others taken
        {{"percent", "0:0:0"}},     // no weight left: an error line, the grade stays
    });
    Fetched(json{{"AiPercentageList", list}});
    // Builds the expected weights from a copy of the old ones. A negative argument keeps the old
    // weight, while 0 is a real value and is set.
    auto with = [](Weights w, int easy, int normal, int hard) {
        if (easy >= 0)
            w[AIDifficulty::Easy] = easy;
        if (normal >= 0)
            w[AIDifficulty::Normal] = normal;
        if (hard >= 0)
            w[AIDifficulty::Hard] = hard;
        return w;
    };
    EXPECT_EQ(WeightsOf(0), with(before[0], 10, 20, 30));
    // From "1:x:3" Easy becomes 1 and Hard becomes 3, while Normal keeps its old weight because
    // "x" is no number.
    EXPECT_EQ(WeightsOf(1), with(before[1], 1, -1, 3));
    EXPECT_EQ(WeightsOf(2), before[2]);
    EXPECT_EQ(WeightsOf(3), before[3]);
    // From "-1:0:7" the -1 is refused and Easy stays, while Normal becomes 0 and Hard becomes 7.
    EXPECT_EQ(WeightsOf(4), with(before[4], -1, 0, 7));
    // Three zeros would leave no opponent to draw, so this entry is refused as a whole and not
    // part by part.
    EXPECT_EQ(WeightsOf(5), before[5]);
    EXPECT_EQ(WeightsOf(6), before[6]);  // beyond the list: unchanged
    EXPECT_EQ(log.Count("percentage is null", false), 1);
    EXPECT_EQ(log.Count("grade 4 weight -1 is out of range", false), 1);
    EXPECT_EQ(log.Count("grade 5 leaves no weight above 0", false), 1);
    // Later readers of the registry's table see the change.
    EXPECT_EQ(
        SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>()->zanpoBettingDictionary.at(0)->aiDifficultyDic,
        with(before[0], 10, 20, 30));
}

TEST_F(RemoteConfigProviderTest, CoinOffersAndTheReferralRewardTakeOnlyWellFormedValues) {
    const int grade0 = CoinPercentOf(0);
    const int grade2 = CoinPercentOf(2);
    struct Case {
        const char* name;
        json values;
        bool coinChanged;
        bool rewardChanged;
        int errorLines;
    };
    // Unlike the weights, a percent list is taken whole or not at all: in {7, 1e300} the good 7 is
    // dropped along with the bad value.
    const Case cases[] = {
        {"good",
         {{"CoinEventPercentList2", {{"percent", {7, 8}}}},
          {"InviteReward", {{"unitList", {0, 5000}}, {"isMinus", false}}}},
         true,
         true,
         0},
        {"a percent of 1e300", {{"CoinEventPercentList2", {{"percent", {7, 1e300}}}}}, false, false, 1},
        {"a negative percent", {{"CoinEventPercentList2", {{"percent", {-7}}}}}, false, false, 1},
        {"no list", {{"CoinEventPercentList2", {{"percents", {7}}}}}, false, false, 1},
        {"a group above 9999",
         {{"InviteReward", {{"unitList", {0, 12000}}, {"isMinus", false}}}},
         false,
         false,
         1},
        {"a negative reward", {{"InviteReward", {{"unitList", {0, 1}}, {"isMinus", true}}}}, false, false, 1},
        {"not JSON", {{"InviteReward", "{unitList"}}, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigProvider::ResetForTesting();
        // The good row changes the table, so the tables are loaded again for each row. The pointer
        // is fetched anew, so that the checks read the table the provider writes to.
        SdbManager::InitSdbManager({"Sdb/Common"});
        table = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        ::InviteReward::inviteReward = shippedReward;
        log.Clear();
        Fetched(c.values);
        EXPECT_EQ(CoinPercentOf(0), c.coinChanged ? 7 : grade0);
        // The second entry of the good list is 8. For the other rows this relies on the shipped
        // percent of grade 1 not being 8.
        EXPECT_EQ(CoinPercentOf(1) == 8, c.coinChanged);
        // The good list has two entries, so grade 2 keeps its percent in all rows.
        EXPECT_EQ(CoinPercentOf(2), grade2);
        // In {0, 5000} the position is the money group: nothing in group 0 and 5000 in group 1.
        EXPECT_EQ(::InviteReward::inviteReward, c.rewardChanged ? Data::Money({1}, {5000}) : shippedReward);
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), c.errorLines) << log.Joined();
    }
}

TEST_F(RemoteConfigProviderTest, ADefaultAnswerChangesNothingAndACachedOneApplies) {
    const Weights before = WeightsOf(0);
    // An answer of Default origin brings no fetched values, so neither the interval nor the
    // weights it carries may be taken.
    RemoteConfigProvider& p =
        Fetched(json{{"ShowInterInterval", 3}, {"AiPercentageList", json::array({{{"percent", "1:1:1"}}})}},
                ConfigOrigin::Default);
    EXPECT_EQ(p.AppliedCount(), 0);
    EXPECT_EQ(p.ShowInterInterval(), defaults.showInterGameInterval);
    EXPECT_EQ(WeightsOf(0), before);

    // The same provider fetches again without a new Init. A cached answer holds values fetched
    // earlier and is applied like a remote one.
    service.Script({ConfigOrigin::Cached, json{{"ShowInterInterval", 3}}});
    p.Fetch();
    h.Step(3);
    EXPECT_EQ(p.AppliedCount(), 1);
    EXPECT_EQ(p.ShowInterInterval(), 3);
}

TEST_F(RemoteConfigProviderTest, WithoutANetworkNothingIsFetched) {
    // Set before Init, which would otherwise start the first fetch. Init still succeeds without a
    // network, as the check in Fetched demands, and the default interval stays in force.
    reachability.Set(Platform::NetworkReachability::NotReachable);
    RemoteConfigProvider& p = Fetched(json{{"ShowInterInterval", 3}});
    EXPECT_EQ(service.FetchCalls(), 0);
    EXPECT_EQ(p.ShowInterInterval(), defaults.showInterGameInterval);
}

}  // namespace
