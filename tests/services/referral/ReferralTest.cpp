// Naming a referrer and the referral-gift messages, between two players of the local backend (one SQLite
// "server" shared by two devices).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "platform/backend/LocalGameBackend.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/referral/ReferralManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Data::GameDataManager2;
using Platform::BackendResult;
using Platform::LocalGameBackend;
using Splash::ReferralManager;
using Zanpo::ZanpoGlobalValue;
using Check = ReferralManager::InviteCheck;

// Reads a saved record back from its JSON, so a test can check what was stored and not just the
// object in memory.
Data::UserData Parse(const std::string& text) {
    return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text);
}

// Both phones open the same server file but keep their own device file, so they act as two
// signed-in players who see each other's messages. The folder is declared first and so is removed
// last, after the backends that use its files.
struct ReferralTest : ::testing::Test {
    ZanpoTest::TempFolder folder;
    LocalGameBackend bobsPhone{{folder / "server.sqlite3", folder / "bob-device.json", 2, 1000}};
    LocalGameBackend alicesPhone{{folder / "server.sqlite3", folder / "alice-device.json", 2, 1000}};
    std::unique_ptr<Runtime::PreferenceStore> prefs = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore usePrefs{*prefs};
    Runtime::Harness h;
    ZanpoTest::LogCapture log;

    // The body runs once all members exist, which SignUp needs because it steps the harness to get
    // its answers.
    ReferralTest() {
        SignUp(bobsPhone, "bob-id", "Bob");
        SignUp(alicesPhone, "alice-id", "Alice");
        ZanpoGlobalValue::isDoneNicknameChecking = false;
    }
    // The records, the login type and the nickname flag are static and would carry over into the
    // next test.
    ~ReferralTest() override {
        GameDataManager2::ResetForTesting();
        ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
        ZanpoGlobalValue::isDoneNicknameChecking = false;
    }

    // Steps frames until the callback has set the flag. A failed ASSERT leaves this helper alone,
    // so the caller runs on with the failure recorded.
    void Answered(bool& done) {
        ASSERT_TRUE(h.StepUntil([&] { return done; }, 60));
    }
    // The requests build on one another: the backend is initialised, then the account is made,
    // then it gets its nickname, and each waits for the answer before it. A refused request leaves
    // the flag false, so it shows up as a wait that runs out.
    void SignUp(LocalGameBackend& backend, const std::string& id, const std::string& nickname) {
        bool done = false;
        backend.Initialize([&](bool ok) { done = ok; });
        Answered(done);
        done = false;
        backend.CustomSignUp(id, id, [&](const BackendResult& r) { done = r.IsSuccess(); });
        Answered(done);
        done = false;
        backend.UpdateNickname(nickname, [&](const BackendResult& r) { done = r.IsSuccess(); });
        Answered(done);
    }
    // The player of this device's record, as the start-up loaded it.
    std::shared_ptr<Data::UserData> PlayerRecord(const std::string& nickname) {
        // The old records and the saved preferences go before PreInit, so it finds nothing stored
        // and the player starts from the new, empty records.
        GameDataManager2::ResetForTesting();
        prefs->DeleteAll();
        GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
        auto record = GameDataManager2::GetData<Data::UserData>();
        // The new record has no name, so it gets the one the player signed up with.
        record->userName.val = nickname;
        return record;
    }
    Check Submit(ReferralManager& m, const std::string& input) {
        m.CheckInviteNickname(input);
        // The outcome of the wait is not checked here: if it runs out, Waiting is returned and the
        // caller's comparison fails.
        h.StepUntil([&] { return m.Result() != Check::Waiting; }, 60);
        return m.Result();
    }
    void Send(LocalGameBackend& from, const std::string& toInDate, const std::string& content) {
        bool done = false;
        from.SendMessage(toInDate, content, [&](const BackendResult& r) { done = r.IsSuccess(); });
        Answered(done);
    }
};

TEST_F(ReferralTest, NamingAnExistingReferrerMarksThePlayerInvitedAndSendsTheGift) {
    Platform::ScopedService<Platform::IGameBackend> use(alicesPhone);
    auto alice = PlayerRecord("Alice");
    ReferralManager m;
    m.CheckInviteNickname("Bob");
    // If this call were taken, the result would be NotFound instead of Invited.
    m.CheckInviteNickname("Nobody");  // submitting while a check runs does nothing
    ASSERT_TRUE(h.StepUntil([&] { return m.Result() != Check::Waiting; }, 60));
    EXPECT_EQ(m.Result(), Check::Invited);
    EXPECT_TRUE(alice->isInvitedUser.val);
    EXPECT_TRUE(ZanpoGlobalValue::isDoneNicknameChecking);
    // Read from the store and not from the record, which proves that the invitation was saved as
    // well as set.
    EXPECT_TRUE(Parse(prefs->GetString("UserData")).isInvitedUser.val);  // saved

    Platform::ScopedService<Platform::IGameBackend> useBob(bobsPhone);
    bool listed = false;
    bobsPhone.GetReceivedMessageList([&](const BackendResult& r) {
        // A failed ASSERT leaves just the callback, so the listed flag stays false and the wait
        // below fails too. One row means that the gift was sent once.
        ASSERT_EQ(r.Rows().size(), 1u);
        EXPECT_EQ(Platform::BackendRows::Text(r.Rows()[0], "content"), "Alice유저의 추천인 선물");
        EXPECT_EQ(Platform::BackendRows::Text(r.Rows()[0], "senderNickname"), "Alice");
        listed = true;
    });
    Answered(listed);
}

TEST_F(ReferralTest, AnInputThatNamesNoOtherPlayerKeepsTheInputOpenOrSkips) {
    Platform::ScopedService<Platform::IGameBackend> use(alicesPhone);
    auto alice = PlayerRecord("Alice");
    struct Case {
        const char* input;
        Check result;
        const char* toast;
        bool nicknameStepDone;
    } cases[] = {
        {"Alice", Check::OwnNickname, ReferralManager::kOwnNicknameToast, false},
        {"Nobody", Check::NotFound, ReferralManager::kNotFoundToast, false},
        {"", Check::Skipped, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The empty input sets this flag, so it is put back for each row to be judged on its own.
        ZanpoGlobalValue::isDoneNicknameChecking = false;
        // A new manager for each row, so a result left by the row before cannot end the wait
        // early.
        ReferralManager m;
        EXPECT_EQ(Submit(m, c.input), c.result);
        EXPECT_EQ(m.ErrorToast(), c.toast);
        EXPECT_EQ(ZanpoGlobalValue::isDoneNicknameChecking, c.nicknameStepDone);
        EXPECT_FALSE(alice->isInvitedUser.val);
    }
}

TEST_F(ReferralTest, UnreadGiftsReachTheHubsMessageListOnce) {
    // Messages are addressed by the account's inDate and not by the nickname.
    const std::string bobsId = bobsPhone.AccountInDate();
    Send(alicesPhone, bobsId, "Alice유저의 추천인 선물");
    Send(alicesPhone, bobsId, "hello");  // not a referral gift
    Send(alicesPhone, bobsId, "Carol유저의 추천인 선물");

    Platform::ScopedService<Platform::IGameBackend> use(bobsPhone);
    auto bob = PlayerRecord("Bob");
    // A guest is turned away before any message is looked at, as the last test shows.
    ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
    ReferralManager m;
    std::vector<std::size_t> shown;
    // Notes the length of the list at each call, so the test can tell both how often it was shown
    // and how much it held.
    auto show = [&](const std::vector<Velk::MessageInfo>& list) { shown.push_back(list.size()); };
    ASSERT_TRUE(m.CheckInviteEvent(false, {}, show));
    // Waits for the list to be shown and for Bob's queue to run empty, so no request of this round
    // is still open when the next one starts.
    ASSERT_TRUE(h.StepUntil([&] { return bobsPhone.SendQueue().Count() == 0 && !shown.empty(); }, 200));
    // Three messages were sent, but "hello" lacks the gift text, so two are kept, in the order
    // they were sent.
    ASSERT_EQ(bob->messageInfoList.size(), 2u);
    EXPECT_EQ(bob->messageInfoList[0].senderNickname, "Alice");
    EXPECT_EQ(bob->messageInfoList[1].content, "Carol유저의 추천인 선물");
    EXPECT_FALSE(bob->messageInfoList[0].inDate.empty());
    EXPECT_EQ(Parse(prefs->GetString("UserData")).messageInfoList.size(), 2u);  // saved

    // The next show of the hub finds them read: nothing is copied twice.
    ASSERT_TRUE(m.CheckInviteEvent(false, {}, show));
    ASSERT_TRUE(h.StepUntil([&] { return bobsPhone.SendQueue().Count() == 0 && shown.size() == 2; }, 200));
    EXPECT_EQ(bob->messageInfoList.size(), 2u);
    // The second show hands over the same two stored messages again, though it copied none.
    EXPECT_EQ(shown, (std::vector<std::size_t>{2, 2}));
}

TEST_F(ReferralTest, AGuestOrAPlayerInTheTutorialSeesNoRewardPopup) {
    Platform::ScopedService<Platform::IGameBackend> use(bobsPhone);
    auto bob = PlayerRecord("Bob");
    // Already invited, so what holds the popup back below is the login type or the tutorial and
    // not a missing invitation.
    bob->isInvitedUser.val = true;
    ReferralManager m;
    int invitedShown = 0;
    ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
    // A guest gets false, while a player in the tutorial gets true below and still sees no popup.
    EXPECT_FALSE(m.CheckInviteEvent(false, [&] { ++invitedShown; }, {}));
    ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
    EXPECT_TRUE(m.CheckInviteEvent(true, [&] { ++invitedShown; }, {}));
    EXPECT_EQ(invitedShown, 0);
    EXPECT_TRUE(m.CheckInviteEvent(false, [&] { ++invitedShown; }, {}));
    EXPECT_EQ(invitedShown, 1);
}

}  // namespace
