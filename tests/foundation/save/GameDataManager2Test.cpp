#include "foundation/save/GameDataManager2.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::GameDataManager;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::LogLevel;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;
using Runtime::PreferenceStore;
using Runtime::ScopedPreferenceStore;
using SaveTest::Outcome;
using SaveTest::Profile;
using SaveTest::Streak;
using ZanpoTest::LogCapture;

class SaveStore : public ::testing::Test {
protected:
    SaveStore() : store_(PreferenceStore::OpenInMemory()), useStore_(*store_), useClock_(clock_) {
        GameDataManager2::ResetForTesting();
    }
    ~SaveStore() override { GameDataManager2::ResetForTesting(); }

    // A default record whose values differ from the constructor's, so the tests can see which one a
    // field came from.
    static std::shared_ptr<Profile> Defaults() {
        auto d = std::make_shared<Profile>();
        d->isFirstAccessGame.val = false;
        d->userName.val = "guest";
        d->plainCount = 99;
        d->nextCanEarnMoneyTime = DateTime(2030, 1, 1);
        d->gameMoney->unitList = {0, 77};
        return d;
    }

    void Start(GameDataManager2::SaveCloudAction cloud = {}) {
        GameDataManager2::PreInit(Defaults(), std::make_shared<Outcome>(), std::move(cloud));
    }

    std::unique_ptr<PreferenceStore> store_;
    ScopedPreferenceStore useStore_;
    ManualWallClock clock_{DateTime(2024, 6, 1, 8, 30, 5)};
    ScopedWallClock useClock_;
};

TEST_F(SaveStore, FirstStartHoldsTheDefaultsAndStoresThem) {
    Start();
    auto profile = GameDataManager2::GetData<Profile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userName.val, "guest");
    EXPECT_EQ(store_->GetString("Profile"), FastJson::Serialize(*profile));
    EXPECT_EQ(store_->GetString("Outcome"), "{\"result\":null}");
    EXPECT_EQ(GameDataManager2::ShortTypeName<Profile>(), "Profile");
}

TEST_F(SaveStore, MissingOrNullFieldsTakeTheDefaultRecordsValue) {
    store_->SetString("Profile",
                      "{\"diamond\":{\"val\":5},\"userName\":null,\"gameMoney\":null,\"old\":[1,{\"x\":2}]}");
    Start();
    auto p = GameDataManager2::GetData<Profile>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->diamond.val, 5);                // from the text
    EXPECT_EQ(p->userName.val, "guest");         // null: the default record's wrapper
    EXPECT_EQ(p->isFirstAccessGame.val, false);  // missing wrapper: the default record's
    ASSERT_NE(p->gameMoney, nullptr);
    EXPECT_EQ(p->gameMoney->unitList, (std::vector<int>{0, 77}));
    // Plain values are never none: a missing one keeps the constructor's value.
    EXPECT_EQ(p->plainCount, 0);
    EXPECT_EQ(p->nextCanEarnMoneyTime, DateTime(2024, 1, 1, 9, 0, 0));
    // The stored text was rewritten at once in the current form, with every key.
    const std::string stored = store_->GetString("Profile");
    EXPECT_EQ(stored, FastJson::Serialize(*p));
    EXPECT_NE(stored.find("\"isFirstAccessGame\":{\"val\":false}"), std::string::npos);
    EXPECT_EQ(stored.find("\"old\""), std::string::npos);
}

TEST_F(SaveStore, LaterPreInitChangesNothing) {
    int calls = 0;
    Start();
    auto held = GameDataManager2::GetData<Profile>();
    auto other = std::make_shared<Profile>();
    other->userName.val = "other";
    GameDataManager2::PreInit(other, std::make_shared<Outcome>(),
                              [&](const std::string&, const std::string&) { ++calls; });
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), held);
    GameDataManager2::SaveData<Profile>(true);  // no cloud hand-over was kept
    EXPECT_EQ(calls, 0);
}

TEST_F(SaveStore, SaveWritesTheTextAndHandsItToTheCloudWhenAsked) {
    std::vector<std::pair<std::string, std::string>> cloud;
    Start([&](const std::string& key, const std::string& text) { cloud.emplace_back(key, text); });
    auto p = GameDataManager2::GetData<Profile>();
    p->diamond.val = 40;
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_TRUE(cloud.empty());
    EXPECT_EQ(FastJson::Deserialize<Profile>(store_->GetString("Profile")).diamond.val, 40);
    p->diamond.val = 41;
    GameDataManager2::SaveData<Profile>(true);
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].first, "Profile");
    EXPECT_EQ(cloud[0].second, store_->GetString("Profile"));
    GameDataManager2::SaveData<int>(true);  // a type that is not held: nothing
    EXPECT_EQ(cloud.size(), 1u);
}

TEST_F(SaveStore, NothingHappensBeforePreInit) {
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), nullptr);
    GameDataManager2::SaveData<Profile>(true);
    EXPECT_TRUE(store_->Keys().empty());
    EXPECT_EQ(GameDataManager::GetData<Profile>(), nullptr);  // the older store is never filled
}

TEST_F(SaveStore, SetDataReplacesTheRecordWithoutWriting) {
    Start();
    const std::string before = store_->GetString("Profile");
    auto restored = std::make_shared<Profile>();
    restored->diamond.val = 1234;
    GameDataManager2::SetData(restored, true);
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), restored);
    EXPECT_EQ(store_->GetString("Profile"), before);
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_EQ(FastJson::Deserialize<Profile>(store_->GetString("Profile")).diamond.val, 1234);
}

TEST_F(SaveStore, UnreadableTextIsKeptUnderABackupKeyAndTheDefaultIsUsed) {
    const std::string cases[] = {"",
                                 "null",
                                 "{",
                                 "garbage",
                                 "{\"diamond\":{\"val\":99999999999}}",
                                 "{\"nextCanEarnMoneyTime\":\"yesterday\"}",
                                 "{\"streak\":{\"val\":\"Bogus\"}}"};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        GameDataManager2::ResetForTesting();
        store_->DeleteAll();
        store_->SetString("Profile", text);
        LogCapture log;
        Start();
        auto p = GameDataManager2::GetData<Profile>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->userName.val, "guest");
        EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005", "<missing>"), text);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count("\"Profile.unreadable.20240601-083005\"", false), 1) << log.Joined();
        EXPECT_EQ(store_->GetString("Profile"), FastJson::Serialize(*p));
    }
}

TEST_F(SaveStore, BackupKeysNeverOverwriteEachOther) {
    store_->SetString("Profile.unreadable.20240601-083005", "older copy");
    store_->SetString("Profile", "{broken");
    Start();
    EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005"), "older copy");
    EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005-2"), "{broken");
}

}  // namespace
